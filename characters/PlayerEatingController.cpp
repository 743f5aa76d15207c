/*
 * Turns contacts at the face into eating, drinking or wearing, chosen by the tag of the touching
 * object and by what the hand carries. Accessories go through putOn, then one of the three
 * activate methods, then wear, which passes the images of both poses to takeIntoPoses. The two
 * mouths change together through showMouth, used by the chewing routine and by the exit handler.
 * onStart looks up the hand; without one carried() gives null, so food and drink do nothing while
 * accessories are still put on.
 */
#include "characters/PlayerEatingController.h"

#include "characters/ChewingMouth.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerSittingController.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

// A cup or glass shows its drunk picture. The kitchen's cup script is reached
// by its registered name and method, so rooms without cups need nothing of it.
void showCupDrunk(host::Object& cup) { callScript(cup, calls::CupDrunk, host::CallArg{2}); }

}  // namespace

// ------------------------------------------------------------- life ---

void PlayerEatingController::onStart() {
    // The search runs only when Instance() gives null. If it finds nothing either, TmpDrag stays
    // empty, which its users test for.
    DragAndDropOrlo* hand = DragAndDropOrlo::Instance();
    TmpDrag.reset(hand ? hand : engine().findObjectOfType<DragAndDropOrlo>());
    cloneScript = std::make_unique<GenerateClone>();
}

// Both contact handlers call this before they change anything, so a face outside a character fails
// with nothing half done.
PlayerSittingController& PlayerEatingController::character() const {
    return need(object().getInParent<PlayerSittingController>(), "PlayerSittingController of the character");
}

// Null means either no hand or an empty hand, so callers need only one test.
host::Object* PlayerEatingController::carried() const {
    DragAndDropOrlo* hand = TmpDrag.get();
    return hand ? hand->draggedObject.get() : nullptr;
}

// --------------------------------------------------------- contacts ---
// The contact handlers end at a failing step and write its message to the log,
// at info level.

void PlayerEatingController::onTriggerEnter(host::Collider2D& other) {
    logFailures(
        [&] {
            host::Object& o = other.object();
            PlayerSittingController& who = character();
            host::Object* held = carried();
            // A character in the panel neither eats, drinks nor dresses, whatever touches it.
            if (who.inPanel) return;
            if (o.tag == "CanEat") {
                // Only the tags are compared: while the hand holds some food, the food touching
                // the mouth is the one animated, even if it is another piece.
                if (held && held->tag == "CanEat") eat(o);
            } else if (o.tag == "Drink") {
                if (held && held->tag == "Drink") drink(o);
            } else if (held != &who.object()) {
                // Reached unless the hand carries this very character, so carrying it past a hat
                // does not dress it. An empty hand passes as well: an accessory need not be held
                // to be put on.
                if (o.tag == "Glasses")
                    putOn(o, &PlayerEatingController::GlassesActivate);
                else if (o.tag == "Hats")
                    putOn(o, &PlayerEatingController::HatsActivate);
                else if (o.tag == "Mask")
                    putOn(o, &PlayerEatingController::MaskActivate);
            }
        },
        host::LogLevel::Info);
}

void PlayerEatingController::onTriggerExit(host::Collider2D& other) {
    logFailures(
        [&] {
            host::Object& o = other.object();
            if (o.tag != "CanEat" || character().inPanel) return;
            host::Object* held = carried();
            // Chewing is broken off only while food is still in the hand. Once the food is let go
            // the hand is empty, and a bite already begun runs on.
            if (!held || held == &object() || held->tag != "CanEat") return;
            need(o.get<host::Animator>(), "Animator of the food").setEnabled(false);  // pauses where it is
            // A stop in the middle of a bite can leave the open mouth showing, so the closed one
            // is set explicitly, after the stop so that no later chewing step replaces it.
            stopRoutine("EatingAnim");
            showMouth(Normal);
            stopSound();
        },
        host::LogLevel::Info);
}

void PlayerEatingController::eat(host::Object& food) {
    playObjectSound(ObjectSound::Eat);
    need(food.get<host::Animator>(), "Animator of the food").setEnabled(true);  // goes on from where it paused
    restartChewing();
}

// Nothing here remembers that a cup was drunk: each new contact plays the sound and makes the call
// again.
void PlayerEatingController::drink(host::Object& cup) {
    playObjectSound(ObjectSound::Drink);
    showCupDrunk(cup);
}

// The accessory is worn, leaves the hand (only when it is the thing carried:
// anything else stays in the hand) and the item itself goes away. An item that
// cannot be worn stays in the hand.
void PlayerEatingController::putOn(host::Object& item, void (PlayerEatingController::*activate)(host::Object*)) {
    (this->*activate)(&item);
    // Runs after activate, so a failure there leaves both the hand and the item as they were.
    if (DragAndDropOrlo* hand = TmpDrag.get(); hand && hand->draggedObject.get() == &item) hand->draggedObject.reset();
    engine().destroy(&item);
}

// ------------------------------------------------------ accessories ---

void PlayerEatingController::wear(host::Object& item, const host::Ref<host::Image>& sit,
                                  const host::Ref<host::Image>& stand, host::Ref<host::Object>& oldWear,
                                  host::AssetRef<host::Sprite>& oldFace) {
    // All three images are looked up before anything changes, so a missing one fails with the worn
    // things untouched.
    host::Image& itemImage = need(item.get<host::Image>(), "Image of the accessory");
    host::Image& sitImage = need(sit, "worn image of the sitting pose");
    host::Image& standImage = need(stand, "worn image of the standing pose");
    // Something of this kind is worn: it drops out as a copy of the new item.
    takeIntoPoses(itemImage, sitImage, standImage, oldFace, [&] {
        // The copy has to be made here, while the item still exists: putOn destroys it once the
        // activate method returns.
        oldWear.reset(&item);
        generateClones(&item, &sitImage.object());
    });
}

// Each kind has its own pair of images and its own old-piece fields, so glasses, hat and mask can
// be worn together and each replaces only its own kind.
void PlayerEatingController::GlassesActivate(host::Object* tempGlasses) {
    wear(need(tempGlasses, "glasses"), GlassesSit, GlassesStand, oldWearGlasses, oldWearG);
}

void PlayerEatingController::HatsActivate(host::Object* tempHat) {
    wear(need(tempHat, "hat"), hatSit, hatStand, oldWearHat, oldWearH);
}

void PlayerEatingController::MaskActivate(host::Object* tempMask) {
    wear(need(tempMask, "mask"), maskSit, maskStand, oldWearMask, oldWearM);
}

// The helper is created on demand in case a call comes before onStart. Generate() takes no
// arguments, so both references must be set before it.
void PlayerEatingController::generateClones(host::Object* obj, host::Object* pos) {
    if (!cloneScript) cloneScript = std::make_unique<GenerateClone>();
    cloneScript->cloneToGenerate.reset(obj);
    cloneScript->posWhereToGenerate.reset(pos);
    cloneScript->Generate();
}

// An image that is not set is skipped here, whereas wear treats it as a failure. The sprites and
// the oldWear fields are kept.
void PlayerEatingController::DisableGlasses() {
    for (host::Ref<host::Image>* worn : {&GlassesSit, &GlassesStand, &hatSit, &hatStand, &maskSit, &maskStand})
        if (host::Image* image = worn->get()) image->setEnabled(false);
}

// ------------------------------------------------------------ mouth ---

void PlayerEatingController::showMouth(const host::AssetRef<host::Sprite>& face) {
    // Both poses get the face, whichever is visible, so a change of pose during a bite shows the
    // same mouth.
    need(StandLips, "StandLips").sprite = face;
    need(SitLips, "SitLips").sprite = face;
}

// No two chewing animations run at once: a new bite starts from the open mouth.
void PlayerEatingController::restartChewing() {
    stopRoutine("EatingAnim");
    // The name is the key that both stopRoutine calls use; if they differed, moving the food away
    // would no longer stop the chewing.
    startRoutine(EatingAnim(), "EatingAnim");
}

host::Routine PlayerEatingController::EatingAnim() {
    // With either face missing the routine lets one frame pass and ends, and both mouths keep
    // their picture.
    if (!Eating || !Normal) {
        co_await host::NextFrame();
        co_return;
    }
    co_await chewMouth([this](const host::AssetRef<host::Sprite>& face) { showMouth(face); }, Eating, Normal);
}

// ----------------------------------------------------------- fields ---

void PlayerEatingController::describe(host::ClassInfo<PlayerEatingController>& c) {
    // The strings are separate from the C++ names, so renaming a member does not rename its entry.
    // cloneScript is not listed, being made at run time.
    c.field("Normal", &PlayerEatingController::Normal)
        .field("Eating", &PlayerEatingController::Eating)
        .field("StandLips", &PlayerEatingController::StandLips)
        .field("SitLips", &PlayerEatingController::SitLips)
        .field("GlassesSit", &PlayerEatingController::GlassesSit)
        .field("GlassesStand", &PlayerEatingController::GlassesStand)
        .field("GlassesPositions", &PlayerEatingController::GlassesPositions)
        .field("hatSit", &PlayerEatingController::hatSit)
        .field("hatStand", &PlayerEatingController::hatStand)
        .field("hatPositions", &PlayerEatingController::hatPositions)
        .field("maskSit", &PlayerEatingController::maskSit)
        .field("maskStand", &PlayerEatingController::maskStand)
        .field("TmpDrag", &PlayerEatingController::TmpDrag)
        .field("oldWearGlasses", &PlayerEatingController::oldWearGlasses)
        .field("oldWearHat", &PlayerEatingController::oldWearHat)
        .field("oldWearMask", &PlayerEatingController::oldWearMask)
        .field("oldWearG", &PlayerEatingController::oldWearG)
        .field("oldWearH", &PlayerEatingController::oldWearH)
        .field("oldWearM", &PlayerEatingController::oldWearM)
        .method("GlassesActivate", &PlayerEatingController::GlassesActivate)
        .method("HatsActivate", &PlayerEatingController::HatsActivate)
        .method("MaskActivate", &PlayerEatingController::MaskActivate)
        .method("DisableGlasses", &PlayerEatingController::DisableGlasses);
}

}  // namespace game
