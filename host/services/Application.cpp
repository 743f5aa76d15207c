/*
 * Decides which links may leave the game, tells the listeners about them and passes them to the
 * platform's launch(). The desktop version also replaces the default device facts with those of
 * this machine.
 */
#include "host/services/Application.h"

#include <SDL.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>

#include <cctype>

namespace host {

bool Application::isOpenableUrl(const std::string& url) {
    auto lower = [](std::string s) {
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string u = lower(url.substr(0, 10));
    bool scheme = u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0 || u.rfind("market://", 0) == 0;
    if (!scheme) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

void Application::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        if (Engine* e = Engine::current())
            e->log.warning("Not opening '" + url + "': only http, https and market links are opened");
        return;
    }
    // Iterates over a copy, so a listener may register another one during the call; the new one
    // hears only later links.
    auto snapshot = listeners_;
    for (auto& l : snapshot) l(url);
    launch(url);
}

void Application::quit() { quitRequested_ = true; }

int Application::addUrlListener(std::function<void(const std::string&)> fn) {
    listeners_.push_back(std::move(fn));
    return int(listeners_.size());
}

// A fact that cannot be read keeps its default from the class.
DesktopApplication::DesktopApplication() {
    utsname u{};
    if (uname(&u) == 0) operatingSystem = std::string(u.sysname) + " " + u.release;
#ifndef __EMSCRIPTEN__  // a page is not told the device's memory
    struct sysinfo info {};
    // totalram counts units of mem_unit bytes; 8589934592 units of 1 byte give 8192 MB.
    if (sysinfo(&info) == 0) systemMemorySize = int((unsigned long long)info.totalram * info.mem_unit / (1024 * 1024));
#endif
    std::ifstream product("/sys/class/dmi/id/product_name");
    std::string model;
    if (std::getline(product, model) && !model.empty()) deviceModel = model;
}

void DesktopApplication::launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        if (Engine* e = Engine::current()) e->log.warning("Could not open " + url + ": " + SDL_GetError());
}

}  // namespace host
