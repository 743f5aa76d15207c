#pragma once
// The one way the host and the game replace a file on disk.
#include <string>
#include <string_view>

namespace host {

// Replaces `file` with `bytes` so that a crash or a power cut leaves either
// the old file or the new one, whole: the bytes go to FILE.tmp, which is
// fsynced, renamed over `file`, and then the folder is fsynced so the rename
// itself is on disk. False with `error` ("cannot write 'FILE.tmp': No space
// left on device") when any step fails; the temporary file is removed then
// and `file` is as it was.
bool writeFileDurably(const std::string& file, std::string_view bytes, std::string& error);

}  // namespace host
