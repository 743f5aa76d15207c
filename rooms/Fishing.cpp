/*
 * Casts and reels in a fishing rod, puts a random fish on its line, and lets that fish be taken
 * off and dropped in a bucket. Rod taps alternate between two timed routines, and the cast ends by
 * filling the slot on the line. The rod's fish reference marks what is on the hook, and Fish
 * clears it when the fish leaves. The departing fish leaves a hidden copy of itself as the slot
 * for the next catch.
 */
#include "rooms/Fishing.h"

#include <string>

#include "characters/DragAndDropOrlo.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

// Every turn lasts 0.5 s, a length the waits in action count on.
void turn(host::Object& o, float z, const char* ease, bool local) {
    host::tween::Args args{{"z", z}, {"easeType", ease}, {"time", 0.5f}};
    if (local) args.set("islocal", true);
    host::tween::rotateTo(o, args);
}

// The fish slot at the end of the line, when there is one.
host::Object* slotOf(host::Object& rod) {
    // Follows the first child twice: rod, line end, slot. Reordering those children would change
    // what is taken for the slot.
    if (rod.children().empty()) return nullptr;
    host::Object& end = *rod.children()[0];
    return end.children().empty() ? nullptr : end.children()[0].get();
}

}  // namespace

// -------------------------------------------------------------------- rod ---

host::Object& FishingRodController::thread() { return need(engine().find("FishingThread2"), "FishingThread2"); }

// The first tap raises count from 0 to 1 and casts. The second raises it to 2, which resets it to
// 0 and reels in.
void FishingRodController::FishingRodClicked() {
    if (count++ == 0) startRoutine(action(), "action");
    if (count == 2) {
        count = 0;
        startRoutine(action2(), "action2");
    }
    // Runs on both kinds of tap, so a fish left on the hook is hidden and can't be touched.
    if (host::Image* onHook = fish.get()) {
        onHook->setEnabled(false);
        if (auto* box = onHook->object().get<host::BoxCollider2D>()) box->setEnabled(false);
    }
}

host::Routine FishingRodController::action() {
    co_await host::Seconds(0.1f);
    turn(object(), -10, "easeInOutQuad", false);
    turn(thread(), 160 + thread().localRotation().z, "easeInOutQuad", true);
    // As long as the turn before it, so the first swing is over when the bounce begins.
    co_await host::Seconds(0.5f);
    turn(thread(), 64 + thread().localRotation().z, "easeOutBounce", true);
    // Covers the 0.5 s bounce and another second of waiting; the fish appears about 2.1 s after
    // the tap.
    co_await host::Seconds(1.5f);
    FishSpriteEnabled();
}

host::Routine FishingRodController::action2() {
    co_await host::Seconds(0.1f);
    turn(object(), 0, "easeInOutQuad", false);
    turn(thread(), 0 + thread().localRotation().z, "easeInOutQuad", true);
}

void FishingRodController::FishSpriteEnabled() {
    tempfish = engine().random.range(0, int(fishes.size()));
    // Looked up afresh for each catch, because takeOffHook leaves a new object on the line.
    if (host::Object* slot = slotOf(object())) fish.reset(slot->get<host::Image>());
    host::Image* onHook = fish.get();
    if (!onHook) return;
    onHook->sprite = entry(fishes, tempfish, "fishes");
    // Must come before rectSize is read, since the collider is fitted to the new picture: one of
    // 120 by 60 gets a box of 120 by 60.
    onHook->setNativeSize();
    onHook->setEnabled(true);
    const host::Vec2 size = onHook->object().rectSize;
    engine().log.info(std::to_string(int(size.x)) + " : " + std::to_string(int(size.y)));
    host::BoxCollider2D& box = need(onHook->object().get<host::BoxCollider2D>(), "BoxCollider2D of the fish");
    box.size = size;
    box.setEnabled(true);
}

void FishingRodController::AddDelay() { invoke("FishSpriteEnabled", 2); }

void FishingRodController::describe(host::ClassInfo<FishingRodController>& c) {
    c.field("fish", &FishingRodController::fish)
        .field("fishes", &FishingRodController::fishes)
        .field("count", &FishingRodController::count)
        .field("tempfish", &FishingRodController::tempfish)
        .method("FishingRodClicked", &FishingRodController::FishingRodClicked)
        .method("FishSpriteEnabled", &FishingRodController::FishSpriteEnabled)
        .method("AddDelay", &FishingRodController::AddDelay);
}

// ------------------------------------------------------------------- fish ---

void Fish::onStart() {
    tempScript.reset(engine().findObjectOfType<FishingRodController>());
    // Line and slot placement are noted while the fish still hangs there, because takeOffHook
    // needs them after it may have moved.
    line_.reset(object().parent());
    slotPosition_ = object().localPosition;
    slotRotation_ = object().localRotationZ;
    slotScale_ = object().localScale;
}

bool Fish::onHook() const {
    FishingRodController* rod = tempScript.get();
    // The check that the rod has a fish keeps two null images from counting as a match.
    return rod && rod->fish && rod->fish.get() == object().get<host::Image>();
}

// Only the fish on the hook leaves a fresh, empty slot behind on the line; the
// hand then carries the fish like any item.
void Fish::onPointerDown(const host::PointerEvent&) {
    if (onHook()) takeOffHook();
}

// A finger that slid onto the hooked fish took it without a press on it: it is
// taken off the hook all the same, so the rod never switches off a fish that
// is no longer on its line.
void Fish::onUpdate() {
    if (onHook() && object().parent() != line_.get()) takeOffHook();
}

void Fish::takeOffHook() {
    // Cleared first, so onHook is false from here on and this fish doesn't leave a second slot
    // behind.
    need(tempScript, "tempScript").fish.reset();
    // The remembered line is preferred, because a fish that slid into the hand already has another
    // parent.
    host::Object* line = line_ ? line_.get() : object().parent();
    host::Object* slot = engine().instantiate(object(), line, false);
    slot->name = object().name;
    // The copy is made from a fish that may have moved, so it is put back to the noted placement.
    slot->localPosition = slotPosition_;
    slot->localRotationZ = slotRotation_;
    slot->localScale = slotScale_;
    // Collider and image stay off until FishSpriteEnabled fills the slot with the next catch.
    if (auto* box = slot->get<host::BoxCollider2D>()) box->setEnabled(false);
    if (auto* image = slot->get<host::Image>()) image->setEnabled(false);
    if (auto* body = slot->get<host::Rigidbody2D>()) {
        body->gravityScale = 0;
        body->setVelocity({0, 0});
    }
    tempFish.reset(slot);
}

void Fish::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag != "Bucket") return;
    DragAndDropOrlo::letGo(object());  // only this fish leaves the hand, not whatever else is carried
    // With its collider off, the fish in the bucket can't set off this trigger again.
    need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the fish").setEnabled(false);
    host::Rigidbody2D& body = need(object().get<host::Rigidbody2D>(), "Rigidbody2D of the fish");
    body.gravityScale = 0;
    body.setVelocity({0, 0});
    // Parented before the placement below, which is in the bucket's own coordinates.
    object().setParent(&other.object(), true);
    object().setAsFirstSibling();
    // The random x spreads several fish across the bucket instead of stacking them on one spot.
    object().localPosition = {float(engine().random.range(-40, 40)), 80, 0};
    object().localRotationZ = -90;
    object().localScale = {0.7f, 0.7f, 0};
}

void Fish::describe(host::ClassInfo<Fish>& c) {
    c.field("tempScript", &Fish::tempScript).field("tempFish", &Fish::tempFish);
}

// ------------------------------------------------------------- fish layer ---

void FishLayerController::LayerPositive() { need(object().get<host::Canvas>(), "Canvas").order = 1; }

// The order is set outright, not lowered step by step, so repeated calls change nothing more.
void FishLayerController::LayerNegitive() { need(object().get<host::Canvas>(), "Canvas").order = -5; }

void FishLayerController::describe(host::ClassInfo<FishLayerController>& c) {
    c.method("LayerPositive", &FishLayerController::LayerPositive)
        .method("LayerNegitive", &FishLayerController::LayerNegitive);
}

}  // namespace game
