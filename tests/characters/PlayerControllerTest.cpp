/*
 * Drives PlayerController in a small fixture scene and checks what held items, glasses, food, a
 * chair, the parents' strip and blinking do to the character's images, children and body. SetUp
 * loads the scene and then fills the controller's sprite lists, so a test can name the expected
 * picture by its index. Some tests call the controller directly with an item name, while others
 * move objects or a simulated finger and step frames until the contact has been handled. Contacts
 * and timed changes show only after the world is stepped, so the order of moves, steps and checks
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerController.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "shell/SoundManager.h"

using game::PlayerController;
using host::Vec3;

namespace {

// 1080 canvas units span 10 world units, so 400 canvas units are about 3.7 world units.
constexpr float kWorld = 10.0f / 1080.0f;

// Committed pictures, each a distinct sprite: 28 held-item faces, 8 glasses.
const char* const kFaces[] = {
    "art/map/house_map_bg.png",    "art/map/room_bathroom.png",   "art/map/room_bedroom.png",
    "art/map/room_cafeteria.png",  "art/map/room_fishing.png",    "art/map/room_garden.png",
    "art/map/room_kitchen.png",    "art/map/room_surfing.png",    "art/map/room_toys.png",
    "art/map/room_tvlounge.png",   "art/map/room_underwater.png", "art/map/room_washroom.png",
    "art/rooms/bathroom_bg.png",   "art/rooms/bedroom_bg.png",    "art/rooms/cafeteria_bg.png",
    "art/rooms/fishing_bg.png",    "art/rooms/garden_bg.png",     "art/rooms/kitchen_bg.png",
    "art/rooms/surfing_bg.png",    "art/rooms/toys_bg.png",       "art/rooms/tvlounge_bg.png",
    "art/rooms/underwater_bg.png", "art/rooms/washroom_bg.png",   "art/shell/bar_back.png",
    "art/shell/bar_fill.png",      "art/shell/button_accept.png", "art/shell/button_close.png",
    "art/shell/button_link.png",
};
// The order matters: a name ending in digit n is expected to show entry n - 1, so "GLasses3" shows
// icon_chicken.
const char* const kGlasses[] = {"art/ui/icon_bed.png",   "art/ui/icon_bees.png", "art/ui/icon_chicken.png",
                                "art/ui/icon_clean.png", "art/ui/icon_fish.png", "art/ui/icon_flowers.png",
                                "art/ui/icon_horse.png", "art/ui/icon_radio.png"};

struct Standing : ::testing::Test {
    chartest::CharacterWorld w;
    host::Object* girl = nullptr;
    PlayerController* ctl = nullptr;
    game::DragAndDropOrlo* hand = nullptr;

    void SetUp() override {
        // A failed load leaves SetUp here and the test body is skipped, so the pointers below are
        // not looked up in a scene that did not load.
        ASSERT_TRUE(w.load("controllers/Standing"));
        girl = &w.at("Canvas/Items/Girl");
        ctl = girl->get<PlayerController>();
        hand = &w.comp<game::DragAndDropOrlo>("Hand");
        for (const char* f : kFaces) ctl->PickAbleItems.push_back(w.assets.get<host::Sprite>(f));
        for (const char* g : kGlasses) ctl->Glasses.push_back(w.assets.get<host::Sprite>(g));
        // The exact count also shows that the fixture's own list was empty. An entry already there
        // would shift every index the tests use.
        ASSERT_EQ(ctl->PickAbleItems.size(), 28u);
        // Null sprites compare equal to each other, so pictures that failed to load could let a
        // wrong index pass unnoticed.
        for (auto& s : ctl->PickAbleItems) ASSERT_NE(s, nullptr);
        for (auto& s : ctl->Glasses) ASSERT_NE(s, nullptr);
    }

    host::Object& item(const char* name) { return w.at(std::string("Canvas/Items/") + name); }
    // Path of the clip sounding now. No source, a stopped source and a source without a clip all
    // give "", so a test can compare with "" to check for silence.
    std::string playing() {
        host::AudioSource* src = w.comp<game::SoundManager>("Sounds").Controller.get();
        return src && src->isPlaying() && src->clip ? src->clip->path : "";
    }
    // The finger carries `o` onto the girl and stays down.
    void bring(host::Object& o) {
        // Both ends are read once, before the move, so the path stays straight even if the object
        // or the girl shifts on the way.
        Vec3 from = o.position(), to = girl->position();
        w.touchWorld(from);
        // One frame with the finger still on the object lets the hand take it before the slide
        // begins.
        w.step();
        // Counting from 1 to 6 moves the finger a sixth of the way per frame and puts it exactly
        // on the target in the last one (6/6 = 1).
        for (int i = 1; i <= 6; ++i) {
            w.touchWorld(from + (to - from) * (float(i) / 6.0f));
            w.step();
        }
        // A further frame with the finger at rest gives the contact made by the last move time to
        // be handled.
        w.step();
    }
};

// --------------------------------------------------------------- held items ---

struct HeldCase {
    const char* name;
    // Zero-based place in kFaces, and therefore in PickAbleItems.
    int index;
    const char* sound;  // "" none
};

TEST_F(Standing, EveryHeldItemNameShowsItsFaceAndPlaysItsSound) {
    // Several names share a face: "cola" and the three "cokeBottle" names give 18, and "Ticket"
    // gives 21 just as "Can1" does. No case expects index 3.
    const HeldCase cases[] = {
        {"Cash1", 0, ""},
        {"Cash2", 1, ""},
        {"Cash3", 2, ""},
        {"Bag1", 4, ""},
        {"Bag2", 5, ""},
        {"Bag3", 6, ""},
        {"Bag2_3", 6, ""},
        {"CupPencle", 7, ""},
        {"CupPencle2", 8, ""},
        {"CoffeeCup", 9, "15"},
        {"CoffeeCup2", 10, "15"},
        {"ChipsCan", 11, "14"},
        {"ChipsCan2", 12, "14"},
        {"ChipsPacket", 13, "14"},
        {"ChipsPacket2", 14, "14"},
        {"Juice", 15, "15"},
        {"Juice2", 16, "15"},
        {"WaterBottel", 17, "15"},
        {"cola", 18, "15"},
        {"cokeBottle", 18, "15"},
        {"cokeBottle2", 18, "15"},
        {"cokeBottle3", 18, "15"},
        {"ChocoMilk", 19, "15"},
        {"ChocoMilk_4", 19, "15"},
        {"ChocoMilk2_4", 19, "15"},
        {"Milk", 20, "15"},
        {"Milk_4", 20, "15"},
        {"Milk2_4", 20, "15"},
        {"Can1", 21, "15"},
        {"Can3_4", 21, "15"},
        {"Can4_4", 21, "15"},
        {"Ticket", 21, "15"},
        {"Can2", 22, "15"},
        {"Can1_4", 22, "15"},
        {"Can2_4", 22, "15"},
        {"JuiceGlass", 23, "15"},
        {"JuiceGlass2", 24, "15"},
        {"Bag4", 25, ""},
        {"Bag_3", 25, ""},
        {"Bag5", 26, ""},
        {"Bag1_3", 26, ""},
        {"Bag3_3", 27, ""},
    };
    host::Image& sit = *ctl->SitPicker;
    host::Image& stand = *ctl->StandPicker;
    for (const HeldCase& c : cases) {
        // Sound and images are reset for each case; otherwise what the previous case left playing
        // or enabled would satisfy the checks of this one.
        w.comp<game::SoundManager>("Sounds").StopSound();
        sit.setEnabled(false);
        stand.setEnabled(false);
        ctl->PickAbleItemsActivated(c.name);
        EXPECT_EQ(stand.sprite, ctl->PickAbleItems[size_t(c.index)]) << c.name;
        EXPECT_EQ(sit.sprite, stand.sprite) << c.name;
        EXPECT_TRUE(sit.enabled() && stand.enabled()) << c.name;
        EXPECT_EQ(stand.object().rectSize.x, stand.sprite->width()) << c.name << ": native size";
        std::string heard = playing();
        // The number is looked for between "/" and "_", so "15" matches a file name starting with
        // "15_" but not one starting with "115_".
        if (*c.sound)
            EXPECT_NE(heard.find(std::string("/") + c.sound + "_"), std::string::npos) << c.name << " heard " << heard;
        else
            EXPECT_EQ(heard, "") << c.name;
        // Taking an item swaps the arm pictures: the picking arm is on and the normal one off,
        // never both.
        EXPECT_TRUE(ctl->PickingPos->enabled() && !ctl->NormalPos->enabled()) << c.name;
    }
}

TEST_F(Standing, UnknownNamesDropTheArmAndPencilShowsThePickerObjects) {
    host::Image& stand = *ctl->StandPicker;
    ctl->PickAbleItemsActivated("Bag1");
    // Kept to show that an unknown name changes only the arm and leaves the last picture in place.
    auto held = stand.sprite;
    ctl->PickAbleItemsActivated("bag1");  // names are case-sensitive
    EXPECT_EQ(stand.sprite, held);
    EXPECT_TRUE(ctl->NormalPos->enabled());
    EXPECT_FALSE(ctl->PickingPos->enabled());

    host::Image& sit = *ctl->SitPicker;
    sit.setEnabled(false);
    stand.setEnabled(false);
    // Objects and images are both switched off first, so the checks below can tell which of the
    // two the pencil turns on.
    sit.object().setActive(false);
    stand.object().setActive(false);
    ctl->PickAbleItemsActivated("Pencle");
    EXPECT_TRUE(sit.object().activeSelf() && stand.object().activeSelf());
    EXPECT_FALSE(sit.enabled() || stand.enabled()) << "the pencil shows the objects, not the images";
    // Index 8 is also the face of "CupPencle2"; the sprite is set even though the images stay
    // disabled.
    EXPECT_EQ(stand.sprite, ctl->PickAbleItems[8]);
    EXPECT_EQ(playing(), "");
}

TEST_F(Standing, ABagIsTakenByAnyoneButEntryWomen) {
    host::Object& bag = item("Bag2_3");
    host::Object& entry = item("EntryWomen");
    // About 18.5 world units down, so that only EntryWomen can touch the bag in the first half.
    girl->setPosition(girl->position() + Vec3{0, -2000 * kWorld, 0});  // out of the way
    Vec3 entryAt = entry.position();
    bag.get<host::BoxCollider2D>()->isTrigger = true;
    bag.setPosition(entryAt);
    w.step(4);
    EXPECT_TRUE(bag.activeSelf()) << "EntryWomen leaves the bag where it is";

    girl->setPosition(entryAt + Vec3{0, 400 * kWorld, 0});
    w.step();
    // The girl's position is read after the step, so the bag lands on her wherever that frame left
    // her.
    bag.setPosition(girl->position());
    w.step(4);
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_EQ(ctl->StandPicker->sprite, ctl->PickAbleItems[6]);
}

// ------------------------------------------------------------------ glasses ---

TEST_F(Standing, GlassesBroughtToTheFaceAreWornAndPutAway) {
    host::Object& glasses = item("GLasses3");
    bring(glasses);
    // The finger is still down here, so it is the controller and not a release that took the
    // glasses out of the hand.
    EXPECT_NE(hand->draggedObject.get(), &glasses);
    EXPECT_EQ(ctl->GlassesStand->sprite, ctl->Glasses[2]);
    EXPECT_EQ(ctl->GlassesSit->sprite, ctl->Glasses[2]);
    EXPECT_TRUE(ctl->GlassesStand->enabled() && ctl->GlassesSit->enabled());
    EXPECT_EQ(ctl->RandPosForGlasses, 0);
    Vec3 rest = w.at("Canvas/GlassesRest").position();
    // Only x is compared, since the body is simulated again and may already have moved vertically.
    EXPECT_NEAR(glasses.position().x, rest.x, 1e-3f);
    EXPECT_FALSE(glasses.get<host::BoxCollider2D>()->isTrigger);
    EXPECT_TRUE(glasses.get<host::Rigidbody2D>()->simulated);
}

TEST_F(Standing, UnknownGlassesShowThePreviousFace) {
    ctl->GlassesActivate("GLasses5");
    // Switched off so that the last check proves an unknown name still enables the image, with the
    // picture of "GLasses5" (index 4).
    ctl->GlassesStand->setEnabled(false);
    ctl->GlassesActivate("Glasses9");
    EXPECT_TRUE(w.logged("Glasses Not Matched"));
    EXPECT_EQ(ctl->GlassesStand->sprite, ctl->Glasses[4]);
    EXPECT_TRUE(ctl->GlassesStand->enabled());
    ctl->GlassesActivate("GLasses8");
    EXPECT_EQ(ctl->GlassesSit->sprite, ctl->Glasses[7]);
}

// --------------------------------------------------------------------- food ---

TEST_F(Standing, FoodIsEatenOnlyOutsideThePanel) {
    host::Object& cake = item("Cake");
    host::Animator& animator = *cake.get<host::Animator>();
    animator.controller = w.assets.get<host::AnimatorController>(
        host::testing::fixturePath("characters/controllers/food.controller.json"));
    ASSERT_NE(animator.controller, nullptr);

    ctl->inPanel = true;
    bring(cake);
    EXPECT_TRUE(cake.get<host::BoxCollider2D>()->enabled()) << "a character in the panel eats nothing";
    // The cake has to leave the hand before the second bring, which starts with a new press on it.
    w.release();
    w.step();

    ctl->inPanel = false;
    bring(cake);
    EXPECT_FALSE(cake.get<host::BoxCollider2D>()->enabled());
    EXPECT_EQ(cake.get<host::Rigidbody2D>(), nullptr);
    EXPECT_EQ(animator.currentStateName(), "Eatable3Parts");
    EXPECT_EQ(ctl->StandLips->sprite, ctl->Eating) << "the mouth opens";
    w.release();
    // Two waits add up to 1.0 s, just past the 0.99 s at which the cake goes; the first one stops
    // early enough to catch the eating sound.
    w.advance(0.25);
    EXPECT_EQ(ctl->StandLips->sprite, ctl->Normal);
    EXPECT_EQ(ctl->SitLips->sprite, ctl->Normal);
    EXPECT_NE(playing().find("14_eat"), std::string::npos);
    w.advance(0.75);
    EXPECT_FALSE(cake.activeSelf()) << "gone 0.99 s after the bite";
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(ctl->StandLips->sprite, ctl->Normal) << "the mouth ends closed";
}

// ------------------------------------------------------------ chair, panel ---

TEST_F(Standing, LetGoOverAChairSitsAboveItUntilCarriedOff) {
    host::Object& chair = w.at("Canvas/Chair");
    // Starts at 1 so that the 0 checked below can only come from sitting down.
    girl->get<host::Rigidbody2D>()->gravityScale = 1;
    girl->setPosition(chair.position());
    w.step(4);
    EXPECT_TRUE(w.logged("Hello"));
    EXPECT_TRUE(w.logged("Chair : Chair"));
    EXPECT_NEAR(girl->position().y, chair.position().y + 0.7f, 1e-3f);
    EXPECT_FALSE(chair.get<host::BoxCollider2D>()->enabled());
    EXPECT_TRUE(girl->child(1)->activeSelf());
    EXPECT_TRUE(hand->IsSitOnChair);
    EXPECT_EQ(girl->get<host::Rigidbody2D>()->gravityScale, 0);

    ctl->ChairColliderOn();
    EXPECT_TRUE(girl->child(1)->activeSelf()) << "not carried: stays";
    // Puts the girl in the hand without a finger press; ChairColliderOn frees the chair only for a
    // character that is being carried.
    hand->draggedObject.reset(girl);
    ctl->ChairColliderOn();
    EXPECT_TRUE(w.logged("Exit Chair : Chair"));
    EXPECT_TRUE(chair.get<host::BoxCollider2D>()->enabled());
    EXPECT_TRUE(girl->child(0)->activeSelf());
    EXPECT_EQ(ctl->TempChair.get(), nullptr);
}

TEST_F(Standing, BackOnTheParentsStripItLandsAtItsRow) {
    host::Object& panel = w.at("Canvas/Parents/PanelCollider");
    // Starts in the sitting pose, so that landing on the strip has to switch back to standing.
    girl->child(0)->setActive(false);
    girl->child(1)->setActive(true);
    float z = girl->position().z;
    hand->draggedObject.reset(girl);
    girl->setPosition(panel.position());
    w.step(3);
    EXPECT_TRUE(ctl->inPanel);
    EXPECT_EQ(hand->draggedObject.get(), nullptr);
    EXPECT_EQ(girl->parent(), &w.at("Canvas/Parents"));
    // (the body writes its pose back through world space: allow float noise)
    EXPECT_NEAR(girl->localPosition.y, 36, 1e-3f);
    float x = girl->localPosition.x;
    EXPECT_GE(x, -396 - 1e-3f);
    // The row place is a whole number from -396 to 408, with 409 itself excluded; the small
    // margins absorb float noise.
    EXPECT_LT(x, 409 - 1 + 1e-3f);
    EXPECT_NEAR(x, std::round(x), 1e-3f) << "a whole number";
    EXPECT_NEAR(girl->localPosition.z, z, 1e-4f) << "local z takes the world z it had";
    EXPECT_TRUE(girl->child(0)->activeSelf());
    EXPECT_FALSE(girl->child(1)->activeSelf());
    EXPECT_TRUE(girl->get<host::BoxCollider2D>()->isTrigger);
}

TEST_F(Standing, EyesAreOpenASecondAndShutFourTenths) {
    host::Image& eyes = *ctl->Eyes;
    // An enabled overlay means shut eyes. Starting open, flips at about frames 60, 84, 144 and 168
    // all fit in the 180 frames stepped, which gives the four needed below.
    std::vector<int> changes;  // frame numbers at which the overlay flips
    bool last = eyes.enabled();
    for (int frame = 1; frame <= 60 * 3; ++frame) {
        w.step();
        if (eyes.enabled() != last) {
            last = eyes.enabled();
            changes.push_back(frame);
            EXPECT_EQ(ctl->SittingEyes->enabled(), last);
        }
    }
    ASSERT_GE(changes.size(), 4u);
    // At 60 frames a second, 0.4 s is 24 frames. The first difference is the shut time only
    // because the eyes start open.
    EXPECT_NEAR(changes[1] - changes[0], 24, 1) << "shut 0.4 s";
    EXPECT_NEAR(changes[2] - changes[1], 60, 1) << "open 1 s";
}

}  // namespace
