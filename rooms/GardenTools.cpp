/*
 * Drives a flower bed from outside and catches bees, all through trigger contacts. A packet or the
 * cannon finds the bed from the area it touches, checks the bed's stage flags and sets the next
 * one; the cannon then starts the bed's own timed routine. The flags are set at once, before any
 * picture has changed, so repeated contacts do not repeat a stage. The net swaps a real bee for
 * the one drawn in it and swaps them back after a delay.
 */
#include "rooms/GardenTools.h"

#include "characters/DragAndDropOrlo.h"

#include "host/anim/Animation.h"
#include "host/anim/ParticleSystem.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/GardenScene.h"

namespace game {

namespace {

// The bed whose trigger area (tagged "Finish") is `area`.
PlantGrowController* bedOf(host::Collider2D& area) {
    // The area is a child of the bed object, so the script is looked for one level up; without a
    // parent or the script the result is null.
    host::Object* parent = area.object().parent();
    return parent ? parent->get<PlantGrowController>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------- seed packet ---

void SeedsController::onStart() {
    // Emptied first, since the list is also a described field and may already hold entries.
    PlantController.clear();
    for (PlantGrowController* bed : engine().findObjectsOfType<PlantGrowController>())
        PlantController.emplace_back(bed);
    // The home place, recorded together with its parent because the position is relative to it; a
    // planted packet is sent back here.
    myPosition = object().localPosition;
    myParent.reset(object().parent());
}

// Asks for the preview on each bed still there; planted beds ignore the call.
void SeedsController::showPreviews(bool status) {
    for (auto& bed : PlantController)
        if (PlantGrowController* b = bed.get()) b->ShowTempPlant(myFlowerNumber, status);
}

void SeedsController::onPointerDown(const host::PointerEvent&) {
    isMouseDown = true;
    showPreviews(true);
}

void SeedsController::onPointerUp(const host::PointerEvent&) {
    isMouseDown = false;
    showPreviews(false);
}

void SeedsController::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag != "Finish") return;
    tempPlant.reset(bedOf(other));
}

// A packet still in the hand plants nothing, also when the finger slid onto it
// (then it never saw the pointer go down).
void SeedsController::onTriggerStay(host::Collider2D& other) {
    if (other.object().tag != "Finish" || isMouseDown) return;
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance(); hand && hand->draggedObject.get() == gameObject()) return;
    PlantGrowController& bed = need(tempPlant, "tempPlant");
    // Stay contacts keep coming while the packet lies on the bed, so this check lets only the
    // first one plant.
    if (bed.planted()) return;
    host::Image& label = need(bed.seedBag, "seedBag");
    label.sprite = need(object().get<host::Image>(), "Image of the seed packet").sprite;
    label.setEnabled(true);
    bed.enterSeed = myFlowerNumber;
    if (host::Object* parent = other.object().parent())
        if (auto* planting = parent->get<host::Animation>()) planting->play();
    // Zero scale hides the packet without deactivating it, until SetScale restores it 2 s later.
    object().localScale = {0, 0, 0};
    bed.isStage1 = true;
    // The parent is restored before the position, as myPosition only makes sense relative to that
    // parent.
    object().setParent(myParent.get(), false);
    object().localPosition = myPosition;
    need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the seed packet").isTrigger = true;
    host::Rigidbody2D& body = need(object().get<host::Rigidbody2D>(), "Rigidbody2D of the seed packet");
    // Stops any fall left over from being dropped, or the packet would drift away from its home
    // place.
    body.gravityScale = 0;
    body.setVelocity({0, 0});
    invoke("SetScale", 2);
}

void SeedsController::SetScale() { object().localScale = {1, 1, 1}; }

void SeedsController::describe(host::ClassInfo<SeedsController>& c) {
    c.field("myFlowerNumber", &SeedsController::myFlowerNumber)
        .field("isMouseDown", &SeedsController::isMouseDown)
        .field("PlantController", &SeedsController::PlantController)
        .field("myPosition", &SeedsController::myPosition)
        .field("myParent", &SeedsController::myParent)
        .field("tempPlant", &SeedsController::tempPlant)
        .method("SetScale", &SeedsController::SetScale);
}

// ------------------------------------------------------------ water cannon ---

void WaterCannon::onPointerDown(const host::PointerEvent&) { need(waterParticle, "waterParticle").play(); }

void WaterCannon::onPointerUp(const host::PointerEvent&) { need(waterParticle, "waterParticle").stop(); }

// One contact moves a bed at most one stage on; the sprout must show before
// the second watering counts.
void WaterCannon::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag != "Finish") return;
    tempPlant.reset(bedOf(other));
    PlantGrowController& bed = need(tempPlant, "tempPlant");
    engine().log.info("collide : " + bed.object().name);
    // Tested before the first watering below, so the isStage2 set there cannot count as a second
    // watering in the same contact. Example: a contact at 0 s sets isStage2, one at 1 s does
    // nothing as the sprout is not up yet, and one at 2 s sets isStage3, with the grown plant
    // showing at 3.5 s.
    if (bed.isStage2 && !bed.isStage3 && bed.stick && bed.stick->activeInHierarchy()) {
        bed.isStage3 = true;
        startRoutine(bed.ShowStage2Plant());
    }
    if (bed.isStage1 && !bed.isStage2) {
        // Set before the routine starts, so another contact during its wait does not start it
        // twice.
        bed.isStage2 = true;
        startRoutine(bed.ShowStage1Plant());
    }
}

// Only logs: tempPlant stays set after the cannon leaves the bed.
void WaterCannon::onTriggerExit(host::Collider2D& other) {
    if (other.object().tag != "Finish") return;
    if (PlantGrowController* bed = tempPlant.get()) engine().log.info("Exit : " + bed->object().name);
}

void WaterCannon::describe(host::ClassInfo<WaterCannon>& c) {
    c.field("waterParticle", &WaterCannon::waterParticle).field("tempPlant", &WaterCannon::tempPlant);
}

// --------------------------------------------------------------------- net ---

// While a bee sits in the net, other bees pass through it.
void BeeNet::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag != "Bee") return;
    host::Object& shown = need(netBee, "netBee");
    // The drawn bee doubles as the net's "occupied" flag, so no separate state is kept.
    if (shown.activeInHierarchy()) return;
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add("bees", 25);
    engine().log.info("Bee Catch");
    other.object().setActive(false);
    shown.setActive(true);
    startRoutine(ReleaseBee(host::Ref<host::Object>(&other.object())), "ReleaseBee");
}

// Takes the reference by value so that the routine keeps its own copy across the wait. A bee that
// is gone by then is skipped, but the net is still emptied.
host::Routine BeeNet::ReleaseBee(host::Ref<host::Object> bee) {
    co_await host::Seconds(5);
    if (host::Object* b = bee.get()) b->setActive(true);
    if (host::Object* shown = netBee.get()) shown->setActive(false);
}

void BeeNet::describe(host::ClassInfo<BeeNet>& c) { c.field("netBee", &BeeNet::netBee); }

}  // namespace game
