#pragma once
// The folders of this installation: the persistent data folder (--data-dir:
// the preference store, reminders, the analytics backlog) and the cache
// folder (--cache-dir: remote settings, the promotion cache, pictures made for
// sharing), which may be emptied at any time.
#include <functional>
#include <string>

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace host {

struct DataFolder {
    std::string path;
    std::string cache;  // empty: caches go into `path`
};

// The data folder's path; empty when the app provides none.
inline std::string persistentDataPath() {
    DataFolder* d = host::engine().service<DataFolder>();
    return d ? d->path : std::string();
}

// The cache folder's path (the data folder when no cache folder is set).
inline std::string cacheDataPath() {
    DataFolder* d = host::engine().service<DataFolder>();
    if (!d) return std::string();
    return d->cache.empty() ? d->path : d->cache;
}

// Moves the entries of `data` that are caches into `cache`, for a data folder
// that an earlier version filled with its caches: `cacheName` gives an entry's
// name in the cache folder by its name in the data folder ("" for an entry
// that stays).
// Nothing is lost: a folder is merged into the one of the same name, and a
// file whose name the cache folder already has is kept under a free name
// ("remote_settings (2).json"). A moved entry is no longer in `data`, so the
// move happens once. Returns the number of files moved; problems are logged
// and leave the entry where it was.
int moveCachesOut(const std::string& data, const std::string& cache,
                  const std::function<std::string(const std::string& name)>& cacheName, Log& log);

}  // namespace host
