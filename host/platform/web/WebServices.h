#pragma once
// The browser's side of the platform (WebAssembly build): the page's frame
// loop, downloads, the data folder kept in the browser's storage, and what the
// page learns when a scripted run ends. The page (tools/web/index.html) does
// the JavaScript half: it mounts the data folder before the program starts.
#include <functional>
#include <string>

namespace host::web {

// The data folder: kept in the browser's IndexedDB between visits.
inline constexpr const char* kDataDir = "/data";
// Where the page puts the content package.
inline constexpr const char* kContentDir = "/content";

// Runs `frame` once per display frame (the browser's animation frames) until
// it returns false. Does not return: the browser's event loop goes on.
[[noreturn]] void runFrames(std::function<bool()> frame);

// Offers `file` (in the program's file system) to the user as a download.
// False with `error` when the file cannot be read.
bool offerDownload(const std::string& file, std::string& error);

// Shows a notification through the browser when the page may; false otherwise.
bool showNotification(const std::string& title, const std::string& text);

// Copies the data folder into the browser's storage soon (several calls in
// one frame are one copy). Safe to call often.
void persistData();

// Why the browser's storage could not be read at the start (private mode, no
// quota); empty when the data folder was restored or was new.
std::string storageProblem();

// Tells the page a run ended with `status`, once the data folder is stored.
void reportExit(int status);

}  // namespace host::web
