// A play through every room twice: each room is entered from the room choice
// the way its loading screen enters it (an asynchronous load held at its gate
// for a second, then let through), stayed in for a second and left back to the
// room choice. Prints, for each visit, the longest frame after the gate opened and
// the resident memory, the peak so far and the pictures the display holds, then
// the peak resident memory of the whole process.
//
//   room_tour [--window | --draw] [--panel] [--share] [--hold SECONDS] [--stay SECONDS] [--content DIR]
//
// Headless, each room is drawn once after its stay (as a scenario's screenshot
// would draw it) and the frames are the engine's alone; --draw draws every
// frame into the offscreen picture (SDL's software renderer: its frames are
// slow whatever is decoded); --window opens the game's window (xvfb-run -a
// works where there is no display). --panel taps the room's character panel
// button just after the gate opens, so the stay is timed with the panel open.
// --share takes the share button's picture at the end of each stay and prints
// the longest of the frames until the share sheet opens.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Targets.h"
#include "bench/Launch.h"
#include "host/core/SceneManager.h"
#include "host/render/RenderSystem.h"
#include "shell/GeneralScript.h"

namespace {

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n + 1));
    return -1;
}

double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

int main(int argc, char** argv) {
    bool window = false, draw = false, panel = false, share = false;
    double hold = 1.0, stay = 2.0;
    std::string content;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--window")
            window = true;
        else if (a == "--draw")
            draw = true;
        else if (a == "--panel")
            panel = true;
        else if (a == "--share")
            share = true;
        else if (a == "--hold" && i + 1 < argc)
            hold = std::stod(argv[++i]);
        else if (a == "--stay" && i + 1 < argc)
            stay = std::stod(argv[++i]);
        else if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else {
            std::fprintf(
                stderr,
                "usage: room_tour [--window | --draw] [--panel] [--hold SECONDS] [--stay SECONDS] [--content DIR]\n");
            return 2;
        }
    }
    auto launched = bench::launchGame("room_tour", !window, content);
    if (!launched) return 1;
    app::Game& game = *launched->game;
    game.prefs().setInt("PrivacyPolicy", 1);
    auto* render = game.engine().system<host::RenderSystem>();
    app::Window win;
    host::OffscreenDisplay offscreen;
    if (window) {
        if (!bench::openWindow("room_tour", win, game)) return 1;
    } else if (draw) {
        render->setDisplay(&offscreen);
    }
    std::vector<std::pair<int, host::Vec2>> fingers;
    auto frame = [&] {
        if (window) win.pumpEvents();
        if (panel) game.engine().input.setFingers(fingers);
        double t0 = now();
        game.frame(1.0 / 60.0);
        if (window) win.present();
        return now() - t0;
    };
    // The pictures the drawing display holds: decoded files, and textures made at run time.
    auto pictures = [&] {
        host::Display* d = render->display();
        if (!d && !window && !draw) d = render->offscreenDisplay();
        char text[64] = "-";
        if (d) {
            auto u = d->textures().usage();
            std::snprintf(text, sizeof text, "%3zu %5.1f MB + %3zu %4.1f MB", u.files, double(u.fileBytes) / 1048576.0,
                          u.runtime, double(u.runtimeBytes) / 1048576.0);
        }
        return std::string(text);
    };
    std::printf("%-18s %5s %12s %12s %10s %10s  %s\n", "room", "visit", "worst frame", "median", "resident", "peak",
                "pictures: files + made at run time");
    std::printf("%-18s %5s %12s %12s %7ld MB %7ld MB  %s\n", "(start)", "", "", "", statusKb("VmRSS:") / 1024,
                statusKb("VmHWM:") / 1024, pictures().c_str());
    auto& scenes = game.engine().scenes();
    double worstAll = 0;
    // The start scenes, then every room entered from the room choice and left
    // back to it, as a child goes.
    const std::string selection = "2.Selection";
    const int firstRoom = scenes.indexOf(selection) + 1;
    for (int visit = 1; visit <= 2; ++visit) {
        for (int i = visit == 1 ? 1 : firstRoom; i < scenes.sceneCountInBuild(); ++i) {
            std::string name = scenes.nameOf(i);
            auto op = scenes.loadSceneAsync(name);
            if (op->failed()) {
                std::fprintf(stderr, "room_tour: %s\n", op->error().c_str());
                return 1;
            }
            op->allowSceneActivation = false;
            for (int f = 0; f < int(hold * 60); ++f) frame();
            op->allowSceneActivation = true;
            // The frame at whose end the scene becomes active, then the stay.
            frame();
            if (panel) {
                // A tap on the panel button: down in one frame, up in the next.
                host::Object* button = game.engine().find("IconButton");
                auto at = button ? app::screenPointOf(game.engine(), *button) : std::nullopt;
                if (at) {
                    fingers = {{0, *at}};
                    frame();
                    fingers.clear();
                    frame();
                }
            }
            std::vector<double> times;
            for (int f = 0; f < int(stay * 60); ++f) times.push_back(frame());
            double worst = *std::max_element(times.begin(), times.end());
            std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
            double median = times[times.size() / 2];
            worstAll = std::max(worstAll, worst);
            // Headless, the room is drawn once, as a scenario's screenshot would.
            if (!window && !draw && !share) render->captureScreen();
            if (share && game::GeneralScript::_instance) {
                game::GeneralScript::_instance->TakeScreenShot(nullptr, nullptr);
                double worstShare = 0;
                for (int f = 0; f < game::GeneralScript::kShareWriteFrames + 4; ++f)
                    worstShare = std::max(worstShare, frame());
                std::printf("%-18s share: longest frame %.2f ms\n", name.c_str(), worstShare * 1000);
            }
            std::printf("%-18s %5d %9.2f ms %9.3f ms %7ld MB %7ld MB  %s\n", name.c_str(), visit, worst * 1000,
                        median * 1000, statusKb("VmRSS:") / 1024, statusKb("VmHWM:") / 1024, pictures().c_str());
            std::fflush(stdout);
            // Back to the room choice, as the home button goes (a plain load).
            if (i >= firstRoom) {
                scenes.loadScene(selection);
                for (int f = 0; f < 30; ++f) frame();
            }
        }
    }
    std::printf("worst frame after a gate opened: %.1f ms\n", worstAll * 1000);
    std::printf("peak resident memory: %ld MB\n", statusKb("VmHWM:") / 1024);
    render->setDisplay(nullptr);
    return 0;
}
