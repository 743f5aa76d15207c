#pragma once
// The persistent data folder of this installation (--data-dir), where the
// preference store, caches and saved pictures live.
#include <string>

#include "host/core/Engine.h"

namespace host {

struct DataFolder {
    std::string path;
};

// The folder's path; empty when the app provides none.
inline std::string persistentDataPath() {
    DataFolder* d = host::engine().service<DataFolder>();
    return d ? d->path : std::string();
}

}  // namespace host
