// Frame times of the game window in the bedroom under random play: for N
// seconds (default 60) of wall clock, the mouse presses at a random place,
// drags a little in 8 steps and lets go, over and over (the same play the
// browser figure gives the web build, tests/web/browser.cjs figures). Prints
// the median and the worst interval between frame starts, after 10 frames.
//
//   bedroom_frames [SECONDS]        (xvfb-run -a where there is no display)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/Launch.h"

namespace {

using Clock = std::chrono::steady_clock;

void push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    auto launched = bench::launchGame("bedroom_frames", false, "");
    if (!launched) return 1;
    app::Game& game = *launched->game;
    app::Window window;
    if (!bench::openWindow("bedroom_frames", window, game)) return 1;
    window.frame();
    game.engine().scenes().loadScene("8.Bedroom");

    std::mt19937 random(1);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> frames;
    auto start = Clock::now(), last = start;  // the first interval is dropped with the first 10
    int step = 0, x = 0, y = 0, dx = 0, dy = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        // One gesture every 14 frames: down, 8 moves, up, a pause.
        switch (step) {
            case 0:
                x = int(40 + unit(random) * 1200), y = int(40 + unit(random) * 640);
                dx = int((unit(random) - 0.5) * 300), dy = int((unit(random) - 0.5) * 200);
                push(SDL_MOUSEBUTTONDOWN, x, y);
                break;
            case 9: push(SDL_MOUSEBUTTONUP, x + dx, y + dy); break;
            default:
                if (step < 9) push(SDL_MOUSEMOTION, x + dx * step / 8, y + dy * step / 8);
        }
        step = (step + 1) % 14;
        auto frameStart = Clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(frameStart - last).count());
        last = frameStart;
        if (!window.frame()) break;
        // Paced like the window's own loop: the rest of a 60 Hz frame.
        double used = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (used < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - used) * 1000));
    }
    if (frames.size() <= 10) return 1;
    frames.erase(frames.begin(), frames.begin() + 10);
    std::sort(frames.begin(), frames.end());
    std::printf("bedroom_frames: %zu frames, median %.1f ms, worst %.1f ms\n", frames.size(), frames[frames.size() / 2],
                frames.back());
    return 0;
}
