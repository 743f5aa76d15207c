/*
 * Drives one character: blinking, eating, wearing glasses, holding items, sitting on chairs and
 * going back to the panel. Trigger contacts are sorted by the other object's tag, and inPanel
 * together with isCarried decides whether a contact counts. The hand script found in Init is
 * shared state: its draggedObject tells what is being carried, and some contacts clear it. Timed
 * work runs through named invokes for the blink and through routines for chewing and for removing
 * food.
 */
#include "characters/PlayerController.h"

#include <optional>
#include <string_view>

#include "characters/ChewingMouth.h"
#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

constexpr ObjectSound kEat = ObjectSound::Eat;
constexpr ObjectSound kDrink = ObjectSound::Drink;

// One row of the table below: index selects the picture in PickAbleItems, and an empty sound means
// the item is taken silently.
struct HeldItem {
    std::string_view name;
    int index;
    std::optional<ObjectSound> sound;
};

// Held-item faces by item name (index 3 is not used).
constexpr HeldItem kHeldItems[] = {
    {"Cash1", 0, {}},
    {"Cash2", 1, {}},
    {"Cash3", 2, {}},
    {"Bag1", 4, {}},
    {"Bag2", 5, {}},
    {"Bag3", 6, {}},
    {"Bag2_3", 6, {}},
    {"CupPencle", 7, {}},
    {"CupPencle2", 8, {}},
    {"Pencle", 8, {}},
    {"CoffeeCup", 9, kDrink},
    {"CoffeeCup2", 10, kDrink},
    {"ChipsCan", 11, kEat},
    {"ChipsCan2", 12, kEat},
    {"ChipsPacket", 13, kEat},
    {"ChipsPacket2", 14, kEat},
    {"Juice", 15, kDrink},
    {"Juice2", 16, kDrink},
    {"WaterBottel", 17, kDrink},
    {"cola", 18, kDrink},
    {"cokeBottle", 18, kDrink},
    {"cokeBottle2", 18, kDrink},
    {"cokeBottle3", 18, kDrink},
    {"ChocoMilk", 19, kDrink},
    {"ChocoMilk_4", 19, kDrink},
    {"ChocoMilk2_4", 19, kDrink},
    {"Milk", 20, kDrink},
    {"Milk_4", 20, kDrink},
    {"Milk2_4", 20, kDrink},
    {"Can1", 21, kDrink},
    {"Can3_4", 21, kDrink},
    {"Can4_4", 21, kDrink},
    {"Ticket", 21, kDrink},
    {"Can2", 22, kDrink},
    {"Can1_4", 22, kDrink},
    {"Can2_4", 22, kDrink},
    {"JuiceGlass", 23, kDrink},
    {"JuiceGlass2", 24, kDrink},
    {"Bag4", 25, {}},
    {"Bag_3", 25, {}},
    {"Bag5", 26, {}},
    {"Bag1_3", 26, {}},
    {"Bag3_3", 27, {}},
};

// Exact, case-sensitive match on the object's name; null means the item has no held picture.
const HeldItem* heldItemNamed(std::string_view name) {
    for (const HeldItem& h : kHeldItems)
        if (h.name == name) return &h;
    return nullptr;
}

bool isFoodTag(std::string_view tag) {
    return tag == "Eatable2Parts" || tag == "Eatable3Parts" || tag == "Eatable5Parts";
}

struct PanelStrip {
    std::string_view name;
    int xFrom, xTo;  // upper bound excluded
    float y;
};
// For "Baby" a returning character gets a whole-number x from -350 to 327 and y -26. An empty y,
// as for "Adults", is 0.
constexpr PanelStrip kStrips[] = {{"Baby", -350, 328, -26}, {"Adults", -386, 320, {}}, {"Parents", -396, 409, 36}};

// Another figure of the kind in the strip (or in its scrolling content).
const host::Object* stripFigure(const host::Object& strip, const host::Object& self) {
    // Depth-first search. The character itself is skipped along with its children, because
    // backToPanel has already put it into the strip when it asks for a figure to compare with.
    for (auto& child : strip.children()) {
        if (child.get() == &self) continue;
        if (child->getByClassName("PlayerController")) return child.get();
        if (const host::Object* deeper = stripFigure(*child, self)) return deeper;
    }
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------- life ---

void PlayerController::Init() {
    // Finds the hand first, since the contact handlers consult it, then starts the blink with open
    // eyes. Running it again does not start a second blink, because scheduling cancels the pending
    // step.
    TmpDrag.reset(engine().findObjectOfType<DragAndDropOrlo>());
    OpenEyes();
}

// Without a hand in the scene this is false, so the character counts as put down.
bool PlayerController::isCarried() const {
    DragAndDropOrlo* hand = TmpDrag.get();
    return hand && hand->draggedObject.get() == &object();
}

// The game:: qualifier is needed: a plain setPose would find this member instead of the free
// function.
void PlayerController::setPose(bool sitting) { game::setPose(object(), sitting); }

// ------------------------------------------------------------ blink ---

void PlayerController::showClosedEyes(bool shown) {
    // Both poses' closed eyes are switched together, so a change of pose in mid-blink shows the
    // same state.
    need(Eyes, "Eyes").setEnabled(shown);
    need(SittingEyes, "SittingEyes").setEnabled(shown);
}

// Cancels both steps before scheduling one, so at most one blink step is pending even when a step
// is called from elsewhere.
void PlayerController::scheduleBlink(const char* step, float delay) {
    cancelInvoke("OpenEyes");
    cancelInvoke("CloseEyes");
    invoke(step, delay);
}

// Open for 1 s, then CloseEyes shuts them for 0.4 s and calls back here: a full cycle of 1.4 s.
void PlayerController::OpenEyes() {
    showClosedEyes(false);
    scheduleBlink("CloseEyes", 1.0f);
}

void PlayerController::CloseEyes() {
    showClosedEyes(true);
    scheduleBlink("OpenEyes", 0.4f);
}

// ---------------------------------------------------------- contacts ---

void PlayerController::onTriggerEnter(host::Collider2D& other) {
    host::Object& o = other.object();
    // Food is eaten only when the hand is carrying something with the same food tag, so food
    // merely lying against the character is left alone.
    if (isFoodTag(o.tag) && !isCarried() && !inPanel) {
        host::Object* carried = TmpDrag ? TmpDrag->draggedObject.get() : nullptr;
        if (carried && carried->tag.str() == o.tag.str()) eat(o);
    }
    if (o.tag == "Glasses" && !isCarried() && !inPanel) wearGlasses(o);
    // The one contact here that needs the character to be carried; the others need it put down and
    // out of the panel.
    if (o.tag == "CharacterPanel" && isCarried()) backToPanel(other);
    // The item is put away before its name is looked up, so it disappears even when no held
    // picture matches. A character named "EntryWomen" takes no items.
    if ((o.tag == "PickAbleItems" || o.tag == "Bag") && !isCarried() && !inPanel && object().name != "EntryWomen") {
        o.setActive(false);
        PickAbleItemsActivated(o.name);
    }
}

void PlayerController::onTriggerStay(host::Collider2D& other) {
    host::Object& o = other.object();
    engine().log.debug(o.name + " : " + o.tag);  // every step of every touch
    // Tested on every step of the contact, so a character carried over a chair sits down on the
    // first step after it is let go.
    if (o.tag != "Chair" || isCarried() || inPanel) return;
    engine().log.info("Hello");
    TempChair.reset(&o);
    // Also keeps later steps from seating the character again. ChairColliderOn enables the
    // collider once the character is carried away, which is why the chair is kept in TempChair.
    other.setEnabled(false);  // the chair is taken
    if (DragAndDropOrlo* hand = TmpDrag.get()) hand->IsSitOnChair = true;
    setPose(true);
    object().setPosition(o.position() + host::Vec3{0, 0.7f, {}});
    host::Rigidbody2D& rb = need(object().get<host::Rigidbody2D>(), "Rigidbody2D of the character");
    // With gravity off and the velocity cleared, the character stays at the seat height of 0.7
    // above the chair's position instead of falling.
    rb.gravityScale = 0;
    rb.setVelocity({0, {}});
}

// Collider and body go first, so the food cannot touch anything or fall while its animation plays.
// The food's tag doubles as the name passed to the animator. Both routines run side by side: one
// removes the food, the other moves the mouth.
void PlayerController::eat(host::Object& food) {
    if (auto* collider = food.get<host::BoxCollider2D>()) collider->setEnabled(false);
    if (auto* body = food.get<host::Rigidbody2D>()) engine().destroy(body);
    host::Animator& animator = need(food.get<host::Animator>(), "Animator of the food");
    animator.play(food.tag);
    startRoutine(DisableAnimator(&animator));
    startRoutine(EatingAnim());
}

// The pair brought is worn and put away, so it is not seen twice (on the face
// and as an item); a pair worn before comes back as itself, put down at one of
// the glasses spots. Glasses the character wore from the start have no item:
// then the pair brought is the one put down.
void PlayerController::wearGlasses(host::Object& glasses) {
    RandPosForGlasses = engine().random.range(0, int(GlassesPositions.size()));
    // Looked up before anything changes, so a missing spot leaves the hand and both pairs as they
    // were.
    host::Object& place =
        need(entry(GlassesPositions, RandPosForGlasses, "GlassesPositions"), "GlassesPositions entry");
    // The hand must let go, or it would still hold a pair that is being put away or moved to a
    // spot.
    if (DragAndDropOrlo* hand = TmpDrag.get(); hand && hand->draggedObject.get() == &glasses)
        hand->draggedObject.reset();
    // Read before GlassesActivate, which enables the glasses pictures and would make every
    // character look as if it had worn a pair already.
    bool woreGlasses = need(GlassesStand, "GlassesStand").enabled();
    host::Object* old = woreGlasses ? wornGlasses_.get() : nullptr;
    host::Object& putDown = old ? *old : glasses;
    need(putDown.get<host::BoxCollider2D>(), "BoxCollider2D of the glasses").isTrigger = false;
    host::Rigidbody2D& rb = need(putDown.get<host::Rigidbody2D>(), "Rigidbody2D of the glasses");
    // Physics is off while the pair is activated and moved, and comes back on once it is in place.
    rb.simulated = false;
    putDown.setActive(true);
    putDown.setPosition(place.position());
    GlassesActivate(glasses.name);
    rb.simulated = true;
    // Bare face: the new pair is hidden and remembered. Remembered pair on the face: the old one
    // is put down, the new one hidden and remembered. Glasses worn from the start: the new item
    // stays visible at the spot and wornGlasses_ stays empty.
    if (old || !woreGlasses) {
        glasses.setActive(false);
        wornGlasses_.reset(&glasses);
    }
}

void PlayerController::backToPanel(host::Collider2D& panel) {
    // Leaving the hand and setting inPanel come first: from then on the contact handlers ignore
    // food, glasses, items and chairs for this character.
    need(TmpDrag, "TmpDrag").draggedObject.reset();
    inPanel = true;
    host::Rigidbody2D& rb = need(object().get<host::Rigidbody2D>(), "Rigidbody2D of the character");
    rb.gravityScale = 0;
    rb.setVelocity({0, {}});
    // As a trigger the character no longer pushes against solid bodies while it is in the strip.
    need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the character").isTrigger = true;
    host::Object& strip = need(panel.object().parent(), "parent of the panel collider");
    float z = object().position().z;
    object().setParent(&strip, true);
    // It takes the size of the strip's figures (a character that started in the
    // room would otherwise hang room-sized over the panel).
    if (const host::Object* figure = stripFigure(strip, object())) {
        // Dividing by the strip's own scale turns a world size into a local one: a figure of world
        // scale 0.5 under a strip of scale 2 gives 0.25.
        host::Vec3 size = figure->lossyScale(), under = strip.lossyScale();
        object().localScale = {size.x / under.x, size.y / under.y, size.z / under.z};
    }
    // In a strip whose name is not in the table, the character keeps its place and its pose.
    for (const PanelStrip& s : kStrips) {
        if (s.name != strip.name) continue;
        object().localPosition = {float(engine().random.range(s.xFrom, s.xTo)), s.y, z};
        setPose(false);
    }
}

// ----------------------------------------------------------- glasses ---

void PlayerController::GlassesActivate(const std::string& GlassesName) {
    static constexpr std::string_view kNames[] = {"GLasses1", "GLasses2", "GLasses3", "GLasses4",
                                                  "GLasses5", "GLasses6", "GLasses7", "GLasses8"};
    host::Image& sit = need(GlassesSit, "GlassesSit");
    host::Image& stand = need(GlassesStand, "GlassesStand");
    // "GLasses3" gives index 2. A name that matches nothing leaves the pictures unchanged, but
    // they are still shown.
    int found = -1;
    for (int i = 0; i < 8; ++i)
        if (GlassesName == kNames[i]) found = i;
    if (found < 0) {
        engine().log.info("Glasses Not Matched");
    } else {
        const auto& face = entry(Glasses, found, "Glasses");
        sit.sprite = face;
        stand.sprite = face;
    }
    sit.setEnabled(true);
    stand.setEnabled(true);
}

// ------------------------------------------------------------- items ---

void PlayerController::PickAbleItemsActivated(const std::string& Name) {
    host::Image& normal = need(NormalPos, "NormalPos");
    host::Image& picking = need(PickingPos, "PickingPos");
    // The arms change to the holding pose before the name is looked up, and change back if the
    // item is unknown.
    normal.setEnabled(false);
    picking.setEnabled(true);
    const HeldItem* item = heldItemNamed(Name);
    if (!item) {
        picking.setEnabled(false);
        normal.setEnabled(true);
        return;
    }
    host::Image& sit = need(SitPicker, "SitPicker");
    host::Image& stand = need(StandPicker, "StandPicker");
    // Fetched before the sound and the pickers, so one picture serves both poses.
    const auto& face = entry(PickAbleItems, item->index, "PickAbleItems");
    if (item->sound) playObjectSound(*item->sound);
    for (host::Image* picker : {&sit, &stand}) {
        picker->sprite = face;
        if (Name == "Pencle")
            picker->object().setActive(true);
        else
            picker->setEnabled(true);
        // The pictures differ in size, so the picker is resized after its sprite has changed.
        picker->setNativeSize();
    }
}

void PlayerController::ChairColliderOn() {
    // Undoes the sitting started in onTriggerStay. It acts only while the character is carried,
    // because one put down would be seated again by the enabled chair. Clearing TempChair makes
    // further calls do nothing.
    host::Object* chair = TempChair.get();
    if (!chair || inPanel || !isCarried()) return;
    engine().log.info("Exit Chair : " + chair->name);
    need(chair->get<host::BoxCollider2D>(), "BoxCollider2D of the chair").setEnabled(true);
    TempChair.reset();
    setPose(false);
}

void PlayerController::EntryAnimDestroy() {
    if (auto* animator = object().get<host::Animator>()) engine().destroy(animator);
}

// ---------------------------------------------------------- routines ---

void PlayerController::showMouth(const host::AssetRef<host::Sprite>& face) {
    // Standing and sitting lips change together, so chewing looks right in either pose.
    need(StandLips, "StandLips").sprite = face;
    need(SitLips, "SitLips").sprite = face;
}

// The chewing sequence is left to chewMouth, which gets the two faces and a callback that shows a
// face on both poses.
host::Routine PlayerController::EatingAnim() {
    co_await chewMouth([this](const host::AssetRef<host::Sprite>& face) { showMouth(face); }, Eating, Normal);
}

// Takes a reference and looks at it again after the 0.99 s wait, because the food may have been
// destroyed in the meantime.
host::Routine PlayerController::DisableAnimator(host::Ref<host::Animator> TempObj) {
    co_await host::Seconds(0.99f);
    if (host::Animator* animator = TempObj.get()) {
        animator->setEnabled(false);
        animator->object().setActive(false);
    }
}

// ------------------------------------------------------------ fields ---

void PlayerController::describe(host::ClassInfo<PlayerController>& c) {
    // The blink steps are also named as strings in scheduleBlink, so a renamed step must be
    // changed in both places.
    c.field("Eyes", &PlayerController::Eyes)
        .field("SittingEyes", &PlayerController::SittingEyes)
        .field("TmpDrag", &PlayerController::TmpDrag)
        .field("CurrentSceneScript", &PlayerController::CurrentSceneScript)
        .field("inPanel", &PlayerController::inPanel)
        .field("Glasses", &PlayerController::Glasses)
        .field("GlassesSit", &PlayerController::GlassesSit)
        .field("GlassesStand", &PlayerController::GlassesStand)
        .field("GlassesPositions", &PlayerController::GlassesPositions)
        .field("PickAbleItems", &PlayerController::PickAbleItems)
        .field("SitPicker", &PlayerController::SitPicker)
        .field("StandPicker", &PlayerController::StandPicker)
        .field("NormalPos", &PlayerController::NormalPos)
        .field("PickingPos", &PlayerController::PickingPos)
        .field("StandLips", &PlayerController::StandLips)
        .field("SitLips", &PlayerController::SitLips)
        .field("Normal", &PlayerController::Normal)
        .field("Eating", &PlayerController::Eating)
        .field("RandPosForGlasses", &PlayerController::RandPosForGlasses)
        .field("TempChair", &PlayerController::TempChair)
        .field("tempGlasses", &PlayerController::tempGlasses)
        .method("Init", &PlayerController::Init)
        .method("OpenEyes", &PlayerController::OpenEyes)
        .method("CloseEyes", &PlayerController::CloseEyes)
        .method("GlassesActivate", &PlayerController::GlassesActivate)
        .method("PickAbleItemsActivated", &PlayerController::PickAbleItemsActivated)
        .method("ChairColliderOn", &PlayerController::ChairColliderOn)
        .method("EntryAnimDestroy", &PlayerController::EntryAnimDestroy);
}

}  // namespace game
