#pragma once
// The fishing pier: the first tap on the rod casts the line and a random fish
// bites 2.1 s later; the child takes it off the hook and drags it into the
// bucket, where it lies among the catches. The second tap reels the line in
// and a fish still on the hook is lost.
//
// The rod's first child is the end of the line ("FishingThread2" turns it);
// that child's first child is the fish slot: a fish image with a box collider,
// a 2D body without gravity and a Fish script.
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}

namespace game {

class FishingRodController : public host::Script {
public:
    host::Ref<host::Image> fish;                       // the fish on the hook, if any
    std::vector<host::AssetRef<host::Sprite>> fishes;  // what can bite
    int count = 0;                                     // 0 line in, 1 line out
    int tempfish = 0;                                  // the last picture chosen

    void FishingRodClicked();
    void FishSpriteEnabled();
    void AddDelay();
    host::Routine action();   // cast
    host::Routine action2();  // reel in

    static void describe(host::ClassInfo<FishingRodController>& c);

private:
    host::Object& thread();
};

class Fish : public host::Script {
public:
    host::Ref<FishingRodController> tempScript;
    host::Ref<host::Object> tempFish;  // the empty slot left on the hook when this fish was taken

    void onStart() override;
    void onPointerDown(const host::PointerEvent& e) override;
    void onUpdate() override;
    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<Fish>& c);

private:
    bool onHook() const;
    void takeOffHook();
    host::Ref<host::Object> line_;  // the end of the line it hangs from
    host::Vec3 slotPosition_, slotScale_{1, 1, 1};
    float slotRotation_ = 0;
};

class FishLayerController : public host::Script {
public:
    void LayerPositive();  // in front of the water
    void LayerNegitive();  // behind it

    static void describe(host::ClassInfo<FishLayerController>& c);
};

}  // namespace game
