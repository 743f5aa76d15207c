/*
 * Keeps loose flags and values in one object that lasts until the process ends, so they outlive
 * scene changes but not a restart.
 */
#pragma once
// A process-wide holder of a few values, made on first use.
#include "host/core/Math.h"

namespace game {

class GameManager {
public:
    static GameManager& Instance() {
        // Constructed once even when threads race to the first call; the fields have no lock.
        static GameManager instance;
        return instance;
    }

    bool check = false;
    int i_is_getInt = 0;
    bool b_tab_1 = false, b_tab_2 = false, b_tab_3 = false, b_tab_4 = false, b_tab_5 = false;
    bool b_gift_p_1 = false, b_gift_p_2 = false, b_gift_p_3 = false, b_gift_p_4 = false, b_gift_p_5 = false,
         b_gift_p_6 = false, b_gift_p_7 = false, b_gift_p_8 = false, b_gift_p_9 = false;
    host::Vec3 is_old_position;
    bool b_is_tf = false;
    float f_is_scaling = 0;

private:
    GameManager() = default;
};

}  // namespace game
