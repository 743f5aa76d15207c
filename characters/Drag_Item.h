#pragma once
// An entry of a scrolling panel from which a swipe pulls out a new item: the
// copy follows the finger and, let go inside the target area, is put on the
// target (replacing what it held); anywhere else it is thrown away.
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace host {
class ParticleSystem;
class ScrollRect;
}  // namespace host

namespace game {

class Drag_Item : public host::Script {
public:
    host::Vec2 firstPressPos, secondPressPos, currentSwip;
    host::Ref<host::ScrollRect> srct;
    host::Ref<host::Object> templateInst;
    host::Ref<host::Object> move;  // the pulled copy
    bool objDrag = false, inst = false, objGen = false;
    bool up = false, down = false, left = false, right = false;
    host::Vec3 pos, scl;
    host::Ref<host::Object> obj;
    float xG = 0, xL = 0, yG = 0, yL = 0;
    host::Ref<host::ParticleSystem> particl;
    int i_layer = 0;

    enum class Swipe { None, Down, Up, Left, Right };
    // The direction whose test the swipe `delta` (screen pixels) passes on a
    // screen of `screen` pixels, among the flags set (the first set flag of
    // down, up, left, right is tested alone).
    static Swipe swipe(host::Vec2 delta, host::Vec2 screen, bool down, bool up, bool left, bool right);

    void onStart() override;
    void onUpdate() override;
    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerUp(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<Drag_Item>& c);

private:
    bool held_ = false;  // the pointer was held last frame
    void swipeTest();
    void carry();
    void dropTest();
    void setScrolling(bool on);
};

}  // namespace game
