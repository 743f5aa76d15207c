/*
 * Supplies calendar time from the computer or from a fixed start plus a counter of elapsed
 * seconds, and parses written times strictly. Both clocks turn seconds since 1970 into LocalTime
 * through fromTm, but the system clock uses the local time zone and the stepping clock uses UTC
 * throughout.
 */
#include "host/services/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace host {

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2.
LocalTime fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::tm toTm(const LocalTime& l) {
    std::tm t{};
    t.tm_year = l.year - 1900;
    t.tm_mon = l.month - 1;
    t.tm_mday = l.day;
    t.tm_hour = l.hour;
    t.tm_min = l.minute;
    t.tm_sec = l.second;
    return t;
}

}  // namespace

LocalTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return fromTm(local);
}

int64_t SystemClock::epochSeconds() const { return int64_t(std::time(nullptr)); }

SteppingClock::SteppingClock(LocalTime start, std::function<double()> elapsed) : elapsed_(std::move(elapsed)) {
    std::tm t = toTm(start);
    start_ = int64_t(timegm(&t));
}

int64_t SteppingClock::epochSeconds() const {
    double e = elapsed_ ? elapsed_() : 0;
    // A missing, negative or non-finite counter counts as 0, so time never falls before the start.
    // Fractions are dropped: 59.9 adds 59 seconds.
    return start_ + (std::isfinite(e) && e > 0 ? int64_t(e) : 0);
}

LocalTime SteppingClock::now() const {
    std::time_t t = std::time_t(epochSeconds());
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fromTm(utc);
}

bool parseLocalTime(const std::string& text, LocalTime& out) {
    LocalTime l;
    char sep = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &l.year, &l.month, &l.day, &sep, &l.hour, &l.minute,
                    &l.second, &used) != 7 ||
        size_t(used) != text.size() || (sep != 'T' && sep != ' '))
        return false;
    if (l.year < 1970 || l.year > 9999 || l.hour > 23 || l.minute > 59 || l.second > 59 || l.hour < 0 || l.minute < 0 ||
        l.second < 0)
        return false;
    // Round trip through the calendar: the 31st of April is not a date.
    std::tm t = toTm(l);
    // timegm normalises impossible dates instead of failing: 31 April becomes 1 May, which then
    // differs from the input.
    std::time_t s = timegm(&t);
    std::tm back{};
    gmtime_r(&s, &back);
    if (fromTm(back) != l) return false;
    out = l;
    return true;
}

}  // namespace host
