#include "host/core/Log.h"

#include <algorithm>

namespace host {

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Debug: return "debug";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    if (!enabled || depth_ > 4) return;  // a sink that logs must not recurse forever
    ++depth_;
    std::string line(text);
    // Copy: a sink may add or remove sinks while it runs.
    auto snapshot = sinks_;
    for (auto& e : snapshot) e.sink(level, line);
    --depth_;
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace host
