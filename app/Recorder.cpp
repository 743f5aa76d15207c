/*
 * Turns a play session into scenario commands by comparing the first finger after a frame with
 * where it was before. open writes the heading, startingPrefs the stored values, focus collects
 * changes during a frame, and afterFrame writes them ahead of that frame's own command. Frames
 * without a change are only counted in idle_, and a command flushes that count first, or the
 * replay would run it too early.
 */
#include "app/Recorder.h"

#include <cstdio>
#include <filesystem>

namespace app {

namespace {

// Nine significant digits are enough to read a float back unchanged.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
    return buffer;
}

// The inverse of the scenario's reference-to-screen mapping.
std::string referencePoint(host::Engine& engine, host::Vec2 screen) {
    host::Vec2 s = engine.input.screenSize;
    // On a 960 by 540 screen the point 480,135 becomes 960,810: both axes grow by two and y is
    // turned over.
    return number(screen.x * 1920.0f / s.x) + "," + number(1080.0f - screen.y * 1080.0f / s.y);
}

}  // namespace

bool Recorder::open(const std::string& file, const std::string& replayOptions, std::string& error) {
    std::error_code ec;
    // An existing file passes only with the heading as its first line, so even an empty one is
    // left alone.
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        std::string first;
        if (!std::filesystem::is_regular_file(file, ec) || !std::getline(in, first) || first != kHeading) {
            error = "--record: " + file + " exists and is not a recording; not replacing it";
            return false;
        }
    }
    out_.open(file, std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write " + file;
        return false;
    }
    file_ = file;
    line(kHeading);
    line("# replay: pretendplay --headless --script " + file + (replayOptions.empty() ? "" : " " + replayOptions));
    return true;
}

void Recorder::line(const std::string& text) {
    if (!out_.is_open()) return;
    out_ << text << "\n";
    out_.flush();
}

void Recorder::startingPrefs(host::PrefStore& prefs) {
    for (auto& e : prefs.entries()) {
        if (e.key.find('"') != std::string::npos || e.valueText.find('"') != std::string::npos ||
            e.key.find('\n') != std::string::npos || e.valueText.find('\n') != std::string::npos) {
            line("# not recorded (a quote or a line break in it): the preference " + std::string(e.type));
            continue;
        }
        line(std::string("set pref ") + e.type + " \"" + e.key + "\" \"" + e.valueText + "\"");
    }
}

void Recorder::flushIdle() {
    if (idle_ > 0) line("frames " + std::to_string(idle_));
    idle_ = 0;
}

void Recorder::focus(bool focused) { focusInFrame_.push_back(focused); }

void Recorder::afterFrame(host::Engine& engine) {
    // The frame's focus changes are fed without a frame of their own, so the
    // line written next for this frame (or the `frames` it starts) runs it.
    if (!focusInFrame_.empty()) {
        flushIdle();
        for (bool focused : focusInFrame_) line(focused ? "focus gained with-next" : "focus lost with-next");
        focusInFrame_.clear();
    }
    // The `key back` already written covers this frame. finger_ stays as it was, so a finger that
    // moved meanwhile is written in the next frame.
    if (skipNext_) {
        skipNext_ = false;
        return;
    }
    std::optional<host::Vec2> now;
    for (auto& t : engine.input.touches())
        if (t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled) {
            now = t.position;
            break;
        }
    if (engine.input.backPressed()) {
        flushIdle();
        // `key back` runs this frame and the next with the finger as it is.
        line("key back");
        skipNext_ = true;
    } else if (now && !finger_) {
        flushIdle();
        line("press " + referencePoint(engine, *now));
    } else if (now && finger_ && (now->x != finger_->x || now->y != finger_->y)) {
        flushIdle();
        line("move " + referencePoint(engine, *now));
    } else if (!now && finger_) {
        flushIdle();
        line("release");
    } else {
        ++idle_;
    }
    finger_ = now;
}

void Recorder::finish() {
    // A second call finds the file closed and does nothing, so the destructor may follow an
    // explicit finish.
    if (!out_.is_open()) return;
    flushIdle();
    out_.close();
}

}  // namespace app
