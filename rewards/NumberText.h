#pragma once
// Numbers as the achievement texts show them: up to 7 significant digits,
// no trailing zeros (50 shows as "50", 2.5 as "2.5").
#include <cstdio>
#include <string>

namespace game {

inline std::string numberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

}  // namespace game
