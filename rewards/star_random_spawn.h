#pragma once
// Puts the room's two stars on spots drawn at random: the first on one of
// `poses1`, the second on one of `poses2`.
#include <vector>

#include "host/routine/Script.h"

namespace game {

class star_random_spawn : public host::Script {
public:
    std::vector<host::Ref<host::Object>> poses1, poses2;
    std::vector<host::Ref<host::Object>> stars;  // the two stars
    int random = 0, random2 = 0;                 // the spots drawn last

    void onStart() override { change_pos(); }
    void change_pos();

    static void describe(host::ClassInfo<star_random_spawn>& c);
};

}  // namespace game
