#pragma once
// The date and time of day. The system clock reads the computer's local time;
// the stepping clock starts at a given time and advances with a counter of
// seconds (the engine's simulated real time), so scripted runs see a fixed,
// repeatable clock.
#include <cstdint>
#include <functional>
#include <string>

#include "host/core/Engine.h"

namespace host {

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Seconds since 1970 (for due times that outlive the run).
    virtual int64_t epochSeconds() const = 0;
};

class SystemClock : public Clock {
public:
    LocalTime now() const override;
    int64_t epochSeconds() const override;
};

class SteppingClock : public Clock {
public:
    SteppingClock(LocalTime start, std::function<double()> elapsed);
    LocalTime now() const override;
    int64_t epochSeconds() const override;

private:
    int64_t start_;  // seconds since 1970 of `start`, read as UTC
    std::function<double()> elapsed_;
};

// Reads "YYYY-MM-DDTHH:MM:SS" (or with a space). False when it is not a real date and time.
bool parseLocalTime(const std::string& text, LocalTime& out);

inline Clock* clock() { return host::engine().service<Clock>(); }

}  // namespace host
