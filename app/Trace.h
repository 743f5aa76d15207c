#pragma once
// The trace: one JSON line per observable event, with the simulated time.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

class Trace {
public:
    bool open(const std::string& file);
    bool isOpen() const { return out_.is_open(); }
    // Adds "t" (seconds of real time) and "frame" to `event` and writes it.
    void write(nlohmann::json event, double time, long frame);

private:
    std::ofstream out_;
};

}  // namespace app
