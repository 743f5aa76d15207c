/*
 * Bridges the C++ program to its web page: small JavaScript functions start downloads, show
 * notifications and call hooks on the page's Module object, and the host::web functions wrap them.
 * The frame callback is stored once and run by the browser's loop until it returns false, which
 * stops the loop and asks the page to persist the data. The Module hooks are optional: one the
 * page has not set is skipped.
 */
#include "host/platform/web/WebServices.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

// clang-format off
EM_JS(void, pp_web_download, (const char* name, const void* data, int size), {
    const bytes = HEAPU8.slice(data, data + size);
    const blob = new Blob([bytes], {type: "image/png"});
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
});

// Gives 0 when the browser lacks notifications, permission is not already granted (it is not
// requested here), or the constructor throws.
EM_JS(int, pp_web_notify, (const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try { new Notification(UTF8ToString(title), {body: UTF8ToString(text)}); return 1; } catch (e) { return 0; }
});

EM_JS(void, pp_web_persist, (), {
    if (Module.ppPersist) Module.ppPersist();
});

// The string is allocated on the C heap, so the caller must free it.
EM_JS(char*, pp_web_storage_problem, (), {
    return allocateUTF8(Module.ppStorageProblem || "");
});

EM_JS(void, pp_web_first_frame, (), {
    if (Module.ppFirstFrame) Module.ppFirstFrame();
});

EM_JS(void, pp_web_exit, (int status), {
    if (Module.ppExit) Module.ppExit(status);
});
// clang-format on

extern "C" void pp_web_keep_sdl_helpers();  // host/platform/web/library.js

namespace host::web {

namespace {

// Emscripten's loop takes a plain function pointer, so the callable lives in a static that
// runFrame can reach.
std::function<bool()>& frameFunction() {
    static std::function<bool()> f;
    return f;
}

void runFrame() {
    static bool first = true;
    bool more = frameFunction()();
    if (first) {
        first = false;
        pp_web_first_frame();  // the page takes its loading screen away
    }
    if (!more) {
        emscripten_cancel_main_loop();
        persistData();
    }
}

}  // namespace

void runFrames(std::function<bool()> frame) {
    pp_web_keep_sdl_helpers();
    // Must be stored before the loop is set, since that call does not return.
    frameFunction() = std::move(frame);
    // 0 frames a second: the browser's animation frames set the pace. The
    // caller's stack stays as it is (its objects live on while frames run).
    emscripten_set_main_loop(&runFrame, 0, true);
    std::abort();  // not reached: the call above does not return
}

bool offerDownload(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "/data/a.png" gives "a.png"; without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    std::string name = file.substr(file.find_last_of('/') + 1);
    // The script copies the bytes out of the heap before returning, so the vector may go
    // afterwards.
    pp_web_download(name.c_str(), bytes.data(), int(bytes.size()));
    return true;
}

bool showNotification(const std::string& title, const std::string& text) {
    return pp_web_notify(title.c_str(), text.c_str()) != 0;
}

void persistData() { pp_web_persist(); }

std::string storageProblem() {
    char* text = pp_web_storage_problem();
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

void reportExit(int status) { pp_web_exit(status); }

}  // namespace host::web
