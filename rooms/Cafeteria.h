#pragma once
// The cafeteria: a main door, an oven that bakes the food put into it, a
// coffee machine and a juicer whose jug turns the fruit put in it into juice.
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class Animator;
class AudioSource;
class Image;
}  // namespace host

namespace game {

class Cafeteria : public host::Script {
public:
    static host::Ref<Cafeteria> _instance;  // read by the oven's inner area
    static constexpr const char* kFirstTimeKey = "IsFirstTimeClicked";

    // --- set in the scene ---
    host::Ref<host::Animation> MainDoor;  // a button sits among its object's children
    host::Ref<host::Image> OvenDooropen, OvenDoorClose;
    host::Ref<host::Image> OvenLight;
    host::Ref<host::Image> OvenIndicator;      // hint at the oven
    host::Ref<host::Image> OvenitemIndicator;  // hint at the food to put in
    host::Ref<host::Image> CoffeeLayer;        // two levels below the coffee machine's button
    host::Ref<host::Animator> JuicerBtn;       // integer "Click": 1 runs, 2 stops
    host::Ref<host::Image> Juice;              // its parent is the jug
    std::vector<host::AssetRef<host::Sprite>> DiffertJuice;
    host::Ref<host::AudioSource> JuicerSound;

    // --- state ---
    bool juicerPlay = false;
    int _tempjuice = 0;
    host::Ref<host::Object> _Jug;

    void onStart() override;

    void MainDoorClicked();
    void DoorBtnEnabled();
    void OvenBtnController();
    void CoffeeMachineClicked();
    void CoffeeMachineBtnEnabled();
    void JuicerBtnCliked();

    static void describe(host::ClassInfo<Cafeteria>& c);

private:
    host::Routine JuiceRotate();
};

// The oven's inner area: food tagged "OvenItem" dropped in while the door is
// open bakes for 5 s and comes back out baked, in front of the open oven.
class OvenItemController : public host::Script {
public:
    static constexpr float kBakeSeconds = 5;
    static constexpr const char* kBakedTag = "CanEat";

    host::AssetRef<host::Sprite> bakeItem;  // the baked look of the food

    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<OvenItemController>& c);

private:
    host::Routine Baked(host::Ref<host::Object> item);
};

// On the jug (a trigger area without a body of its own): fruit tagged "Fruit"
// dropped on it goes into the jug.
class JugColliderController : public host::Script {
public:
    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<JugColliderController>& c);
};

}  // namespace game
