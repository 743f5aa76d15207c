#pragma once
// The kitchen's props: two cupboard doors, two carpets and two flower pots
// whose pictures cycle, a wall picture, a rocking horse, a wind-up toy, a toy
// car that drives for 5 s with turning tyres, a sink whose water level rises
// while the tap runs and falls when it is off, a fridge whose closed door
// holds the food inside where it is, a milk machine that pours into its cup,
// and a bread board that holds one slice at a time.
//
// The tap handlers (all but CarClicked) write a failure's message to the log
// and end there.
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class BoxCollider2D;
class Image;
class Rigidbody2D;
}  // namespace host

namespace game {

class Kitchen : public host::Script {
public:
    // The kitchen's shared instance: the first one started that still lives.
    static host::Ref<Kitchen> Instance;

    using Sprites = std::vector<host::AssetRef<host::Sprite>>;

    // --- set in the scene ---
    host::Ref<host::Object> leftOpen, leftClose, RightOpen, RightClose;  // cupboard doors
    Sprites Carpets;                                                     // shared by both carpets
    host::Ref<host::Image> Carpet, Carpet2;
    Sprites Plants;  // shared by both flower pots
    host::Ref<host::Image> Flower, Flower2;
    host::Ref<host::Animation> Horse, Toy, Car;  // the car's object carries its button
    host::Ref<host::Object> Tyre1, Tyre2;
    host::Ref<host::Object> BreadSliceTemplates;  // one bread slice
    host::Ref<host::Object> BreadPosition;        // where the slice lies
    host::Ref<host::Image> WaterFromTap;          // carries the running-water audio source
    host::Ref<host::Image> SinkWater, Bubbles;    // shown through their alpha
    host::Ref<host::Image> Pic;
    Sprites _pics;
    host::Ref<host::Object> frigItemsContainer;         // parent of everything in the fridge
    host::Ref<host::Object> DoorOpen, DoorClose;        // fridge door
    host::Ref<host::Image> Falling, Falling_Colliding;  // milk stream and splash; Falling's parent carries the button
    host::Ref<host::Image> Cup;
    host::AssetRef<host::Sprite> FullCup;

    // --- state ---
    bool CarMoveTyre = false;
    int _tempCarpetIndex = 0, _tempCarpetIndex2 = 0;  // the next picture to show
    int _tempFlowerIndex = 0, _tempFlowerIndex2 = 0;
    int _tempPicIndex = 0;
    bool _Start = false, _Stop = false;               // the sink fills / drains
    float waterLayerColor = 0;                        // the sink's level, 0 empty .. 1 full
    std::vector<host::Ref<host::BoxCollider2D>> bxc;  // the fridge contents, gathered at each fridge tap
    std::vector<host::Ref<host::Rigidbody2D>> rb;

    void onStart() override;
    void onUpdate() override;

    // Tap handlers.
    void DoorClicked(int _temp);          // 1 left cupboard, 2 right
    void CarpetClicked(int _tempCarpet);  // 1, 2
    void PlantClicked(int _tempPot);      // 1, 2
    void PicClicked();
    void HorseClicked();
    void ToyClicked();
    void CarClicked();
    void CarStop();
    void SinkController(int _IsOn);  // 1 on, 2 off
    void FrigDoorClicked();
    void MilkMachineClicked();
    void MachineOn();
    void BreadClicked();

    // The sink's level routine: fills while `_Start` holds, then drains while `_Stop` holds.
    host::Routine WaterFallStart();

    static void describe(host::ClassInfo<Kitchen>& c);
};

}  // namespace game
