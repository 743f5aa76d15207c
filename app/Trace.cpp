/*
 * Writes events as JSON lines, flushed one by one so that the file can be followed during a run;
 * without an open file, write() does nothing.
 */
#include "app/Trace.h"

#include <cmath>

namespace app {

bool Trace::open(const std::string& file) {
    out_.open(file, std::ios::out | std::ios::trunc);
    return out_.is_open();
}

void Trace::write(nlohmann::json event, double time, long frame) {
    if (!out_.is_open()) return;
    // The ordered type keeps "t" and "frame" in front, with the time rounded to four decimals.
    nlohmann::ordered_json line = {{"t", std::round(time * 1e4) / 1e4}, {"frame", frame}};
    for (auto& [k, v] : event.items()) line[k] = v;
    // Invalid UTF-8 is replaced, where the default handler would throw.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace app
