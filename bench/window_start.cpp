// Time from the start of the program to the first presented frame of the game
// window: boot (content, scripts, the start scene), the window and its
// renderer, then one frame drawn and presented. Prints each part.
//
//   window_start [--content DIR]        (xvfb-run -a where there is no display)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/Launch.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();
double ms() { return std::chrono::duration<double, std::milli>(Clock::now() - kStart).count(); }
}  // namespace

int main(int argc, char** argv) {
    std::string content;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else {
            std::fprintf(stderr, "usage: window_start [--content DIR]\n");
            return 2;
        }
    }
    auto launched = bench::launchGame("window_start", false, content);
    if (!launched) return 1;
    double booted = ms();
    app::Window window;
    if (!bench::openWindow("window_start", window, *launched->game)) return 1;
    double opened = ms();
    window.frame();
    double first = ms();
    std::printf("boot %.0f ms, window %.0f ms, first frame %.0f ms\n", booted, opened - booted, first - opened);
    std::printf("first presented frame at %.0f ms\n", first);
    return 0;
}
