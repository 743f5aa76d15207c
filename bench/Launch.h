#pragma once
// The shared start of the benchmarks that run the whole game: options as a
// plain run has them (log echo off, a fresh temporary data folder), the
// services and the boot, and the window when one is wanted. Failures print
// "NAME: what" to stderr.
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Window.h"
#include "host/testing/World.h"

namespace bench {

struct Launched {
    host::testing::TempDir data;  // removed at the end
    std::unique_ptr<app::Game> game;
};

// The booted game, or null. `content` empty: the usual content folder.
std::unique_ptr<Launched> launchGame(const char* name, bool headless, const std::string& content);
// Opens the game's window; false (with the reason printed) when it cannot.
bool openWindow(const char* name, app::Window& window, app::Game& game);

}  // namespace bench
