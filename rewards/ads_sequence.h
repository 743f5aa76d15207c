#pragma once
// Counts the scene changes made by scene buttons and asks for an interstitial
// on every second one, in a cycle of six.
#include "host/routine/Script.h"

namespace game {

class ads_sequence : public host::Script {
public:
    int ads_counter = 0;

    void onEnable() override;
    void checking_counter();

    static void describe(host::ClassInfo<ads_sequence>& c);
};

}  // namespace game
