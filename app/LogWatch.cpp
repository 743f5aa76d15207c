/*
 * Searches arriving lines for the watched texts not yet seen, and answers the later questions from
 * those marks alone.
 */
#include "app/LogWatch.h"

namespace app {

void LogWatch::hear(host::LogLevel level, const std::string& line) {
    if (level == host::LogLevel::Error && !firstError_) firstError_ = line;
    for (auto& [text, seen] : seen_)
        if (!seen && line.find(text) != std::string::npos) seen = true;
}

bool LogWatch::seen(const std::string& text) const {
    auto it = seen_.find(text);
    return it != seen_.end() && it->second;
}

}  // namespace app
