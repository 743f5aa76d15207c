/*
 * Answers touch and overlap questions for 2D scenes. Screen positions pass through
 * singleTouchWorld, which needs exactly one touch and a main camera; the click tests then compare
 * the collider at that point with the one asked about. The last results stay in static fields
 * shared by all callers.
 */
#include "shell/Utility.h"

#include "host/core/Camera.h"
#include "host/physics/PhysicsSystem.h"

namespace game {

bool Utility::status = false;
host::TouchPhase Utility::touchPhase = host::TouchPhase::Began;
host::Vec2 Utility::vector2D_getPositonVector2{0, 0};

namespace {
// The world point under the single touch, if there is exactly one.
bool singleTouchWorld(host::Vec2& world, const host::Touch** touch = nullptr) {
    auto& input = host::engine().input;
    // Two fingers count as no touch. The outputs are written only after both checks pass, so a
    // false result leaves them as they were.
    if (input.touchCount() != 1) return false;
    host::Camera* cam = host::Camera::main();
    if (!cam) return false;
    const host::Touch& t = input.touches()[0];
    if (touch) *touch = &t;
    host::Vec3 w = cam->screenToWorldPoint({t.position.x, t.position.y, 0});
    world = {w.x, w.y};
    return true;
}

bool clicked(const host::Collider2D* collider, int layerMask) {
    // Cleared first, so a click doesn't carry over into a later call, unlike the position and the
    // phase. Only a touch in its Began phase can set it, so holding a finger down doesn't click
    // again.
    Utility::status = false;
    host::Vec2 world;
    const host::Touch* touch = nullptr;
    if (singleTouchWorld(world, &touch) && touch->phase == host::TouchPhase::Began)
        Utility::status = host::physics::overlapPoint(world, layerMask) == collider;
    return Utility::status;
}
}  // namespace

bool Utility::isClicked_2D(const host::Collider2D* collider2D) { return clicked(collider2D, host::kAllLayers); }

bool Utility::isClicked_2Dlayer(const host::Collider2D* collider2D, int layer) { return clicked(collider2D, layer); }

bool Utility::isTouched() { return host::engine().input.touchCount() == 1; }

host::Vec2 Utility::getPositionVector2() {
    host::Vec2 world;
    // Before the first single touch the answer is (0, 0).
    if (singleTouchWorld(world)) vector2D_getPositonVector2 = world;
    return vector2D_getPositonVector2;
}

host::TouchPhase Utility::getTouched_Phase2D(int touchedIndex) {
    if (const host::Touch* t = host::engine().input.touch(touchedIndex)) touchPhase = t->phase;
    return touchPhase;
}

host::Collider2D* Utility::getCollider2DFromOverlapArea(const host::Collider2D* pCollider2D, int layerToDetect) {
    if (!pCollider2D) return nullptr;
    host::Vec3 p = pCollider2D->object().position();
    host::Rect b = pCollider2D->bounds();
    // Half the size on each side of the object's position: at (5, 3) with bounds 2 wide and 4
    // high, e is (1, 2) and the area runs from (4, 1) to (6, 5).
    host::Vec2 e{b.w / 2, b.h / 2};
    return host::physics::overlapArea({p.x - e.x, p.y - e.y}, {p.x + e.x, p.y + e.y}, layerToDetect);
}

}  // namespace game
