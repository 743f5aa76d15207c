#pragma once
// A kitchen's scene script: reports the start of the kitchen level, drives a
// second sink (a tap animation with water and bubbles whose level rises while
// the tap runs and falls when it is off) and switches the fridge's colliders.
#include "host/routine/Script.h"

namespace host {
class Animation;
class Image;
}  // namespace host

namespace game {

class KitchenScene : public host::Script {
public:
    // Set in the scene. The animation's object carries a water image and its
    // first child a second one.
    host::Ref<host::Animation> tapWaterAnimation;
    host::Ref<host::Image> sinkWater, sinkBubbles;  // shown through their alpha
    host::Ref<host::Object> frigBase;               // the fridge

    void onStart() override;

    void SinkOnClicked();
    void SinkOffClicked();
    void FrigItemCollider(bool status);

    // Moves the level a tenth every 0.1 s toward full (true) or empty (false).
    host::Routine WaterColorOn(bool status);

    static void describe(host::ClassInfo<KitchenScene>& c);

private:
    void setTapImages(bool enabled);
    void restartLevel(bool fill);
    host::RoutineHandle level_;  // the one level routine
};

}  // namespace game
