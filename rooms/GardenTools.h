#pragma once
// What the hand carries in the garden: seed packets that plant an empty bed
// they are let go on, the water cannon that waters a bed one stage on, and
// the net that holds a bee for 5 s.
#include <vector>

#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class ParticleSystem;
}

namespace game {

class PlantGrowController;

class SeedsController : public host::Script {
public:
    int myFlowerNumber = 0;  // the seed number, set in the scene
    bool isMouseDown = false;
    std::vector<host::Ref<PlantGrowController>> PlantController;
    host::Vec3 myPosition;
    host::Ref<host::Object> myParent;
    host::Ref<PlantGrowController> tempPlant;  // the bed whose area it entered last

    void onStart() override;
    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerUp(const host::PointerEvent& e) override;
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerStay(host::Collider2D& other) override;
    void SetScale();

    static void describe(host::ClassInfo<SeedsController>& c);

private:
    void showPreviews(bool status);
};

class WaterCannon : public host::Script {
public:
    host::Ref<host::ParticleSystem> waterParticle;
    host::Ref<PlantGrowController> tempPlant;  // the bed last touched

    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerUp(const host::PointerEvent& e) override;
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerExit(host::Collider2D& other) override;

    static void describe(host::ClassInfo<WaterCannon>& c);
};

class BeeNet : public host::Script {
public:
    host::Ref<host::Object> netBee;  // the bee shown in the net; inactive at start

    void onTriggerEnter(host::Collider2D& other) override;
    host::Routine ReleaseBee(host::Ref<host::Object> bee);

    static void describe(host::ClassInfo<BeeNet>& c);
};

}  // namespace game
