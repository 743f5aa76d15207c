#pragma once
// The coffee machine: a tap pours for 1 s (its button is off meanwhile) and
// then fills the last cup that touched the machine, wherever that cup is now.
#include "host/routine/Script.h"

namespace host {
class Image;
}

namespace game {

class CoffeeCups_WaterGlass;

class CoffeeMachine : public host::Script {
public:
    host::Ref<host::Image> coffeeLayer;        // the coffee stream, set in the scene
    host::Ref<CoffeeCups_WaterGlass> tempCup;  // the last cup that touched the machine

    void CoffeeMachineClicked();
    void CoffeeLayerOff();

    void onCollisionEnter(const host::Collision2D& collision) override;

    static void describe(host::ClassInfo<CoffeeMachine>& c);
};

}  // namespace game
