#pragma once
// The end of a food, for the animation events of its eaten-away animation:
// End removes the food (a finished chicken piece counts for the "chicken"
// achievement); ChangeFriesTag makes an empty fries box rubbish for the bin.
#include "host/routine/Script.h"

namespace game {

class DestroyEatable : public host::Script {
public:
    void End();
    void ChangeFriesTag();

    static void describe(host::ClassInfo<DestroyEatable>& c);
};

}  // namespace game
