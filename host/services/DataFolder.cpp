/*
 * Moves cache entries out of the data folder into a separate cache folder. moveCachesOut() picks
 * the entries and their new names, moveEntry() moves each one, going down into folders where it
 * must, and moveFile() handles single files. Names already taken get a number through freeName(),
 * so files in the cache folder are kept.
 */
#include "host/services/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

// `wanted`, or "stem (2).ext", "stem (3).ext" ... when that name is taken.
fs::path freeName(const fs::path& wanted) {
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // "a.txt" taken, the first candidate is "a (2).txt".
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(wanted, ec))) return wanted;
    for (int n = 2;; ++n) {
        fs::path candidate = wanted.parent_path() /
                             (wanted.stem().string() + " (" + std::to_string(n) + ")" + wanted.extension().string());
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Moves one file (renamed, or copied and removed across file systems).
bool moveFile(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // A rename replaces an existing file, which is why callers pass a name from freeName().
    fs::rename(from, to, ec);
    if (!ec) return true;
    fs::copy_file(from, to, ec);
    if (ec) {
        fs::remove(to, ec);
        error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
    }
    fs::remove(from, ec);
    return true;
}

// Moves `from` (a file or a folder) to `to`, merging into a folder there.
int moveEntry(const fs::path& from, const fs::path& to, Log& log) {
    std::error_code ec;
    std::string error;
    // A link to a folder is moved as a single entry; its contents are not walked.
    if (!fs::is_directory(fs::symlink_status(from, ec))) {
        if (moveFile(from, freeName(to), error)) return 1;
        log.warning("Cache folder: " + error);
        return 0;
    }
    // With nothing at the destination the whole folder is renamed at once, and the files are
    // counted afterwards for the return value. If the rename fails, as it does across file
    // systems, the entries are moved one by one below.
    if (!fs::exists(fs::symlink_status(to, ec))) {
        fs::rename(from, to, ec);
        if (!ec) {
            int files = 0;
            for (auto it = fs::recursive_directory_iterator(to, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec))
                if (!it->is_directory(ec)) ++files;
            return files;
        }
    }
    // An existing folder is merged into; if a file holds the name, the folder becomes "name (2)".
    fs::path target = fs::is_directory(to, ec) ? to : freeName(to);
    fs::create_directories(target, ec);
    if (ec) {
        log.warning("Cache folder: cannot make " + target.string() + ": " + ec.message());
        return 0;
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(from, ec))
        files += moveEntry(entry.path(), target / entry.path().filename(), log);
    fs::remove(from, ec);  // only when it is empty now
    return files;
}

}  // namespace

int moveCachesOut(const std::string& data, const std::string& cache,
                  const std::function<std::string(const std::string& name)>& cacheName, Log& log) {
    std::error_code ec;
    if (data.empty() || cache.empty() || !fs::is_directory(data, ec)) return 0;
    // When both paths lead to the same folder there is nothing to move.
    if (fs::exists(cache, ec) && fs::equivalent(data, cache, ec)) return 0;
    // Entries are collected before the first move, so the data folder does not change while it is
    // being listed, and no cache folder is made when nothing qualifies.
    std::vector<std::pair<fs::path, std::string>> found;
    // The cache folder may be inside the data folder (DATA/cache): it stays.
    fs::path cacheAt = fs::weakly_canonical(cache, ec);
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        std::string name = cacheName(entry.path().filename().string());
        fs::path at = fs::weakly_canonical(entry.path(), ec);
        // True when the entry's path is a leading part of the cache path, or equal to it. For a
        // cache at DATA/a/b, the entry DATA/a stays while DATA/c may move.
        bool holdsCache = std::mismatch(at.begin(), at.end(), cacheAt.begin(), cacheAt.end()).first == at.end();
        if (!name.empty() && !holdsCache) found.emplace_back(entry.path(), name);
    }
    if (found.empty()) return 0;
    fs::create_directories(cache, ec);
    if (ec) {
        log.warning("Cache folder: cannot make " + cache + ": " + ec.message());
        return 0;
    }
    int files = 0;
    for (const auto& [from, name] : found) files += moveEntry(from, fs::path(cache) / name, log);
    if (files > 0) log.info("Moved " + std::to_string(files) + " cached files from " + data + " to " + cache);
    return files;
}

}  // namespace host
