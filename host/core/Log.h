#pragma once
// The engine's log: plain text lines with a level, fanned out to sinks.
// Log lines are behaviour (tests and scenarios read them), so every sink sees
// the exact text. `enabled` is the switch the game's log toggle flips.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Debug lines are chatter repeated every step (what a character touches):
// sinks hear them, the app neither echoes nor traces them.
enum class LogLevel { Info, Warning, Error, Debug };
const char* toString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink. Sinks added while a line is written see the next line.
    int addSink(Sink sink);
    void removeSink(int id);

    bool enabled = true;

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace host
