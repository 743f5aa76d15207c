#pragma once
// --record FILE: the input of a play session as a scenario script that
// `--headless --script FILE` replays frame by frame.
//
// The script starts with the stored preferences as they were before the game
// booted (`set pref` lines), then one command for each change of input, read
// from the engine after every frame: `press`, `move` and `release` for the
// first finger (the mouse, or the first touch), `frames N` for frames without
// a change, `key back` and `focus lost|gained with-next` (a focus change is
// heard in the frame of the line after it, as it was). Points are reference pixels,
// as scenarios write them. Every command is written as it happens, so a
// session that ends in a crash still leaves its script up to the crash.
// Only the first finger is recorded; a second finger's touches are left out.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/services/PrefStore.h"

namespace app {

class Recorder {
public:
    Recorder() = default;
    ~Recorder() { finish(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The first line of every recording; a file that does not start with it
    // is not replaced.
    static constexpr const char* kHeading = "# pretendplay recording";

    // Opens FILE for writing; false with `error` when it cannot be written or
    // is some other file.
    bool open(const std::string& file, const std::string& replayOptions, std::string& error);
    // The stored preferences at the start, as `set pref` lines.
    void startingPrefs(host::PrefStore& prefs);
    // A focus change heard during the current frame.
    void focus(bool focused);
    // After each frame of the session.
    void afterFrame(host::Engine& engine);
    // Writes what is still pending (the frames since the last change).
    void finish();

private:
    void line(const std::string& text);
    void flushIdle();

    std::ofstream out_;
    std::string file_;
    std::optional<host::Vec2> finger_;  // screen point of the first finger, held
    long idle_ = 0;                     // frames without a change, not yet written
    bool skipNext_ = false;             // the frame after a back press (`key back` runs two)
    std::vector<bool> focusInFrame_;    // focus changes heard in the current frame, in order
};

}  // namespace app
