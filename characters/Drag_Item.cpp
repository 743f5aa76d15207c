/*
 * Turns a swipe on a panel entry into a new object that follows the pointer until release. A press
 * arms the gesture, each held frame tests the swipe and then moves the copy, and the first frame
 * without the pointer either fixes the copy to the target or throws it off. The steps communicate
 * through shared state: objGen means a press still waits for its swipe, inst is set once a swipe
 * is accepted, and move refers to the copy. Scrolling is off while a copy is carried and on again
 * at release.
 */
#include "characters/Drag_Item.h"

#include <cmath>

#include "host/anim/ParticleSystem.h"
#include "host/core/Camera.h"
#include "host/core/PointerEvent.h"
#include "host/physics/Rigidbody.h"
#include "host/tween/Tween.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/SpriteRenderer.h"

namespace game {

Drag_Item::Swipe Drag_Item::swipe(host::Vec2 delta, host::Vec2 screen, bool down, bool up, bool left, bool right) {
    int h = int(screen.y) / 4, w = int(screen.x) / 4;
    float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // A pointer that has not moved gets a zero direction instead of a division by zero, and then
    // fails every test below, since each needs a strictly signed component.
    host::Vec2 d = length > 0 ? host::Vec2{delta.x / length, delta.y / length} : host::Vec2{0, 0};
    // For a unit vector this means within 30 degrees of vertical. With a screen 800 high, h is
    // 200, so a delta of (30, -300) has d.x near 0.1 and passes as Down.
    auto mostlyVertical = [&] { return -0.5f < d.x && d.x < 0.5f; };
    if (down) return delta.y < float(-h) && d.y < 0 && mostlyVertical() ? Swipe::Down : Swipe::None;
    if (up) return delta.y < float(h) && d.y > 0 && mostlyVertical() ? Swipe::Up : Swipe::None;
    if (left) return delta.y < float(w) && d.x < 0 && -0.5f < d.y && d.y < 0.5f ? Swipe::Left : Swipe::None;
    if (right) return delta.y > float(-w) && d.x > 0 && -1 < d.y && d.y < 1 ? Swipe::Right : Swipe::None;
    return Swipe::None;
}

void Drag_Item::onStart() {
    move.reset();
    // Keeps swipes blocked until a press on this entry clears it.
    inst = true;
}

void Drag_Item::onPointerDown(const host::PointerEvent& e) {
    firstPressPos = e.screenPosition;
    objGen = true;
    objDrag = false;
    inst = false;
}

void Drag_Item::onPointerUp(const host::PointerEvent&) { setScrolling(true); }

void Drag_Item::setScrolling(bool on) {
    if (host::ScrollRect* s = srct.get()) s->horizontal = on;
}

void Drag_Item::onUpdate() {
    auto& input = engine().input;
    if (input.pointerHeld()) {
        held_ = true;
        swipeTest();
        carry();
    } else if (held_) {
        held_ = false;
        // Must run before move is reset, because it finds the copy through that reference; held_
        // makes it run once per release.
        dropTest();
        setScrolling(true);
        objGen = false;
        move.reset();
    }
}

void Drag_Item::swipeTest() {
    if (!objGen || objDrag) return;
    auto& input = engine().input;
    secondPressPos = input.pointerPosition();
    currentSwip = secondPressPos - firstPressPos;
    if (inst) return;
    Swipe s = swipe(currentSwip, input.screenSize, down, up, left, right);
    if (s == Swipe::None) return;
    if (s == Swipe::Right) {
        engine().log.info("1");
        engine().log.info("2");
    }
    // Indexed by the Swipe value, so the order has to follow the enum.
    static const char* const kLog[] = {"", "down swipe", "up swipe", "left swipe", "right swipe"};
    engine().log.info(kLog[int(s)]);
    // One press yields at most one copy: the gesture is spent here, even when there is no template
    // to copy.
    objGen = false;
    if (s == Swipe::Left) objDrag = true;
    inst = true;
    host::Object* original = templateInst.get();
    if (!original) return;
    // The copy lives on the canvas of the panel, where it is drawn.
    host::Object* copy = engine().instantiate(*original, object().root());
    copy->setActive(true);
    // These are screen pixels; carry() runs next in the same frame and replaces them with world
    // coordinates when there is a main camera.
    copy->setPosition({secondPressPos.x, secondPressPos.y, 0});
    copy->localRotationZ = 0;
    if (s != Swipe::Right) copy->localScale = scl;
    move.reset(copy);
}

void Drag_Item::carry() {
    host::Object* item = move.get();
    host::Camera* camera = host::Camera::main();
    if (!item || !camera) return;
    host::Vec2 p = engine().input.pointerPosition();
    host::Vec3 w = camera->screenToWorldPoint({p.x, p.y, 0});
    item->setPosition({w.x, w.y, 0});
    // Reached only with a copy in hand, so a press that has not yet become a swipe can still
    // scroll the panel.
    setScrolling(false);
}

void Drag_Item::dropTest() {
    host::Object* item = move.get();
    if (!inst || !item) return;
    host::Vec3 p = item->position();
    host::Object* target = obj.get();
    // The bounds are world coordinates and exclusive: with xG -1 and xL 2, an x of 1.5 is accepted
    // and exactly 2 is not.
    if (target && item->tag == "neclas" && xG < p.x && p.x < xL && yG < p.y && p.y < yL) {
        inst = false;
        // The old children go before the copy is attached, otherwise the loop would destroy the
        // copy too.
        for (auto& child : target->children()) engine().destroy(child.get());
        item->setParent(target, true);
        if (host::ParticleSystem* fx = particl.get()) fx->play();
        item->localPosition = pos;
        if (auto* r = item->get<host::SpriteRenderer>()) r->order = i_layer;
        move.reset();
        return;
    }
    auto* body = item->add<host::Rigidbody>();
    host::Vec3 forward{0, 0, 1};  // an entry of a flat panel faces along z
    body->addForce(-forward * 10);
    body->useGravity = true;
    item->localScale = {0.3f, 0.3f, 0};
    host::tween::rotateBy(*item, {{"z", 360.0f}, {"time", 0.5f}, {"easetype", "linear"}});
    // The delayed destruction leaves the copy around to fall and spin first.
    engine().destroy(item, 1);
}

void Drag_Item::describe(host::ClassInfo<Drag_Item>& c) {
    c.field("firstPressPos", &Drag_Item::firstPressPos)
        .field("secondPressPos", &Drag_Item::secondPressPos)
        .field("currentSwip", &Drag_Item::currentSwip)
        .field("srct", &Drag_Item::srct)
        .field("templateInst", &Drag_Item::templateInst)
        .field("move", &Drag_Item::move)
        .field("objDrag", &Drag_Item::objDrag)
        .field("inst", &Drag_Item::inst)
        .field("objGen", &Drag_Item::objGen)
        .field("up", &Drag_Item::up)
        .field("down", &Drag_Item::down)
        .field("left", &Drag_Item::left)
        .field("right", &Drag_Item::right)
        .field("pos", &Drag_Item::pos)
        .field("scl", &Drag_Item::scl)
        .field("obj", &Drag_Item::obj)
        .field("xG", &Drag_Item::xG)
        .field("xL", &Drag_Item::xL)
        .field("yG", &Drag_Item::yG)
        .field("yL", &Drag_Item::yL)
        .field("particl", &Drag_Item::particl)
        .field("i_layer", &Drag_Item::i_layer);
}

}  // namespace game
