#pragma once
// Device and app facts and the few app-level actions scripts ask for: open a
// URL, quit. The desktop implementation opens http(s) and store links through
// SDL_OpenURL; the recording double (for tests and scripted runs)
// only remembers what was asked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/core/Engine.h"

namespace host {

enum class RuntimePlatform { Android, LinuxPlayer, LinuxEditor };

class Application {
public:
    virtual ~Application() = default;

    // Opens `url` outside the game. Only http, https and market links are
    // opened; anything else is refused with a warning. Listeners hear every
    // request that was accepted.
    void openURL(const std::string& url);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Full screen: the window listens through `onFullscreen` (headless only the flag changes).
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on) {
        fullscreen_ = on;
        if (onFullscreen) onFullscreen(on);
    }
    std::function<void(bool)> onFullscreen;

    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    std::string identifier = "com.pretendplay.house";  // the app's package identifier
    int systemMemorySize = 4096;                       // MB
    int sleepTimeout = -1;                             // -1: never sleep

    int addUrlListener(std::function<void(const std::string&)> fn);
    static bool isOpenableUrl(const std::string& url);

protected:
    virtual void launch(const std::string& url) = 0;

private:
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

// Opens URLs with SDL_OpenURL (the desktop's opener; the system's on Android).
// When that fails, one warning and play goes on. Its device facts are this
// machine's: the system text from uname, the memory size from sysinfo and the
// model from the firmware's product name.
class DesktopApplication : public Application {
public:
    DesktopApplication();

protected:
    void launch(const std::string& url) override;
};

// Opens nothing; remembers what it was asked to open.
class RecordingApplication : public Application {
public:
    std::vector<std::string> opened;

protected:
    void launch(const std::string& url) override { opened.push_back(url); }
};

inline Application* application() { return host::engine().service<Application>(); }

}  // namespace host
