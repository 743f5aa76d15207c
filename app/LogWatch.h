#pragma once
// What a scenario's expectations need from the log, kept as the lines arrive:
// for each watched text whether a line containing it was seen, and the first
// line logged at error level. No line is kept, so hours of play hold no more
// than the watched texts.
#include <map>
#include <optional>
#include <string>

#include "host/core/Log.h"

namespace app {

class LogWatch {
public:
    // Watch for lines containing `text` from now on.
    void watch(const std::string& text) { seen_.emplace(text, false); }
    void hear(host::LogLevel level, const std::string& line);
    // Whether a line containing the watched `text` was heard (false for a text not watched).
    bool seen(const std::string& text) const;
    const std::optional<std::string>& firstError() const { return firstError_; }

private:
    std::map<std::string, bool> seen_;
    std::optional<std::string> firstError_;
};

}  // namespace app
