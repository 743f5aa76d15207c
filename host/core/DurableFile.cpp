#include "host/core/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

// "cannot WHAT 'PATH': reason" (appended piece by piece: GCC 12 warns falsely on a chain of +).
bool failed(std::string& error, std::string_view what, const std::string& path, int err) {
    error.assign("cannot ").append(what).append(" '").append(path).append("': ").append(std::strerror(err));
    return false;
}

}  // namespace

bool writeFileDurably(const std::string& file, std::string_view bytes, std::string& error) {
    const std::string tmp = file + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(error, "write", tmp, errno);
    auto abandon = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return failed(error, what, tmp, err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("write", n < 0 ? errno : ENOSPC);
        done += size_t(n);
    }
    if (::fsync(fd) != 0) return abandon("flush", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return failed(error, "flush", tmp, err);
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return failed(error, "rename", tmp + "' to '" + file, err);
    }
    // The rename is an entry of the folder: it lasts once the folder is flushed.
    std::string folder = std::filesystem::path(file).parent_path().string();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failed(error, "flush the folder", folder, errno);
    // Some file systems cannot flush a folder (EINVAL, or no such call at all); their renames are as
    // durable as they get.
    bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
    int err = errno;
    ::close(dir);
    if (!synced) return failed(error, "flush the folder", folder, err);
    return true;
}

}  // namespace host
