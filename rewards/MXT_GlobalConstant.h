#pragma once
// Counters shared by the achievement scripts for the life of the process.

namespace game {

struct MXT_GlobalConstant {
    // Reached achievements that wait for a claim: the number on the
    // achievements button's badge.
    static int notificationCount;
};

}  // namespace game
