/*
 * Carries food, drinks and accessories to a character's mouth with a simulated finger and checks
 * how PlayerEatingController answers with mouth pictures, sounds, worn images and the fate of the
 * item. FingerMoves presses, slides and lets go, and stepUntil then waits for the contact to take
 * effect, since the exact frame is not fixed. The fixture shares one world between the finger, the
 * eating face, the sitting controller that owns the panel flag, and the hand. A finger that is
 * still down must be let go before another object can be pressed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CharacterWorld.h"
#include "FingerMoves.h"
#include "characters/DestroyEatable.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerEatingController.h"
#include "characters/PlayerSittingController.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "shell/SoundManager.h"

using host::Vec3;

namespace {

constexpr float kPx = 10.0f / 1080.0f;  // world units per canvas unit

// Stands in for the kitchen's cup script: same registered name and method.
struct CupStandIn : host::Script {
    host::AssetRef<host::Sprite> empty, full;
    std::vector<int> calls;
    // Records each index it is given, then shows `full` for 1 and `empty` for 2. Other values are
    // recorded but change no picture. The object must have an Image when 1 or 2 is passed.
    void ChangeSprite(int index) {
        calls.push_back(index);
        auto* image = object().get<host::Image>();
        if (index == 1) image->sprite = full;
        if (index == 2) image->sprite = empty;
    }
    // The scene data fills the two sprites by these field names, and the method is reached by its
    // registered name, so the strings must match exactly.
    static void describe(host::ClassInfo<CupStandIn>& c) {
        c.field("empty", &CupStandIn::empty)
            .field("full", &CupStandIn::full)
            .method("ChangeSprite", &CupStandIn::ChangeSprite);
    }
};

struct Eating : ::testing::Test {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    // Holds a reference to `w`, so it has to be declared after it: members are initialized in the
    // order of declaration.
    chartest::FingerMoves finger{w, {}};
    game::PlayerEatingController* face = nullptr;
    game::PlayerSittingController* girl = nullptr;
    game::DragAndDropOrlo* hand = nullptr;

    void SetUp() override {
        w.registerClass<CupStandIn>("CoffeeCups_WaterGlass");
        ASSERT_TRUE(w.load("eating/Eating"));
        face = &w.comp<game::PlayerEatingController>("Canvas/Items/BabyGirl1/Face");
        girl = &w.comp<game::PlayerSittingController>("Canvas/Items/BabyGirl1");
        hand = &w.comp<game::DragAndDropOrlo>("Hand");
    }

    host::Object& item(const std::string& name) { return w.at("Canvas/Items/" + name); }
    Vec3 mouth() { return w.at("Canvas/Items/BabyGirl1/Face").position(); }
    host::Animator& animatorOf(const std::string& name) { return *item(name).get<host::Animator>(); }

    // Both mouths show `face`.
    bool mouthShows(const host::AssetRef<host::Sprite>& sprite) {
        return face->StandLips->sprite == sprite && face->SitLips->sprite == sprite;
    }
    bool mouthOpen() { return mouthShows(face->Eating); }
    bool mouthClosed() { return mouthShows(face->Normal); }
    // The clip the sound manager plays now, or null.
    const host::AudioClip* sounding() {
        host::AudioSource* source = game::SoundManager::Instance()->Controller.get();
        return source && source->isPlaying() ? source->clip.get() : nullptr;
    }
    const host::AudioClip* eatClip() { return game::SoundManager::Instance()->Eat.get(); }
    // Number of routines running on the face controller; 0 means that no chew is in progress.
    int chewing() { return w.scheduler->runningCount(*face); }
};

// ------------------------------------------------------------------ food ---

TEST_F(Eating, FoodIsEatenOnlyWhileHeldAtTheMouthAndAFinishedChickenPieceCounts) {
    host::Object& chicken = item("ChickenPiece2");
    host::Animator& eaten = animatorOf("ChickenPiece2");
    ASSERT_FALSE(eaten.enabled());

    // The finger stays down after carry, so the chicken is still held at the mouth during the
    // bite.
    finger.carry(chicken, mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return eaten.enabled(); })) << "the bite starts the food's animation";
    EXPECT_EQ(sounding(), eatClip());
    EXPECT_TRUE(mouthOpen());
    w.advance(0.3);
    // Read while the animation runs; more than 0.3 shows it is well under way before the food is
    // pulled off.
    float bitten = eaten.normalizedTime();
    EXPECT_GT(bitten, 0.3f);

    finger.slideTo(w.canvasPoint(-600, 250));
    EXPECT_FALSE(eaten.enabled()) << "moved away: the food's animation pauses";
    EXPECT_TRUE(mouthClosed());
    EXPECT_EQ(chewing(), 0);
    EXPECT_EQ(sounding(), nullptr);
    float paused = eaten.normalizedTime();
    // A full second away from the mouth must not advance the animation, or the food would finish
    // while nobody eats it.
    w.advance(1.0);
    EXPECT_FLOAT_EQ(eaten.normalizedTime(), paused);
    ASSERT_NE(w.engine.findPath("Canvas/Items/ChickenPiece2"), nullptr) << "not finished while away";

    finger.slideTo(mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return eaten.enabled(); }));
    // Points are given only when the animation ends, so a bite that was started, paused and
    // resumed has earned nothing yet.
    EXPECT_EQ(w.prefs.getFloat("chicken", 0), 0);
    w.advance(0.6);
    EXPECT_EQ(w.engine.findPath("Canvas/Items/ChickenPiece2"), nullptr) << "the animation's end removes the food";
    EXPECT_EQ(hand->draggedObject.get(), nullptr);
    EXPECT_EQ(w.prefs.getFloat("chicken", 0), 25);
}

TEST_F(Eating, OnlyTheThreeChickenPiecesCountForTheChickenAchievement) {
    struct Case {
        const char* name;
        float points;
    };
    const Case cases[] = {{"ChickenPiece1", 25}, {"ChickenPiece2", 25}, {"ChickenPiece3", 25},
                          {"ChickenPiece4", 0},  {"chickenpiece1", 0},  {"Cake", 0}};
    // An empty parent for the foods, so that a child count of 0 proves the food was removed.
    host::Object* plate = w.create("Plate", &w.at("Canvas/Items"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Object* food = w.create(c.name, plate);
        auto* end = food->add<game::DestroyEatable>();
        // Progress adds up from case to case (25, 50, 75), so each case is judged by its own
        // difference and not by the total.
        float before = w.prefs.getFloat("chicken", 0);
        // End is called directly in place of the animation reaching its end; the removal is
        // checked after the next step.
        end->End();
        w.step();
        EXPECT_EQ(w.prefs.getFloat("chicken", 0) - before, c.points);
        EXPECT_EQ(plate->childCount(), 0) << "the food is gone";
    }
}

TEST_F(Eating, ASecondBiteWhileChewingStartsTheMouthAgainFromOpen) {
    finger.carry(item("ChickenPiece2"), mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return animatorOf("ChickenPiece2").enabled(); }));
    // The chew alternates between open and shut. This moment is chosen because the mouth is shut,
    // so the open mouth after the second bite can only come from a restart.
    w.advance(0.25);
    ASSERT_TRUE(mouthClosed()) << "0.25 s into the first chew the mouth is shut";

    // Another food reaches the mouth while the first is still held there.
    item("Cake").setPosition(mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return animatorOf("Cake").enabled(); }));
    EXPECT_TRUE(mouthOpen()) << "the chew starts over";
    EXPECT_EQ(chewing(), 1) << "one chewing routine";
    // 0.22 s into the new chew is about 0.47 s into the old one. The two would show different
    // mouths at this point, which tells a restart from a chew that simply went on.
    w.advance(0.22);
    EXPECT_TRUE(mouthClosed()) << "the first chew would have the mouth open now";
    // Brings the new chew to about 0.97 s, after which no routine may be left running.
    w.advance(0.75);
    EXPECT_TRUE(mouthClosed());
    EXPECT_EQ(chewing(), 0) << "the chew ends on its own";
}

TEST_F(Eating, ACharacterInThePanelNeitherEatsNorDrinks) {
    girl->inPanel = true;
    finger.carry(item("ChickenPiece2"), mouth());
    // Enough frames for a contact to be handled, so that the missing reaction is a refusal and not
    // just a delay.
    w.step(5);
    EXPECT_FALSE(animatorOf("ChickenPiece2").enabled());
    EXPECT_TRUE(mouthClosed());
    EXPECT_EQ(sounding(), nullptr);
    finger.slideTo(w.canvasPoint(-600, 250));
    // The hand must be empty before the cup can be picked up.
    finger.letGo();

    finger.carry(item("Cup"), mouth());
    w.step(5);
    EXPECT_EQ(sounding(), nullptr);
    EXPECT_TRUE(item("Cup").get<CupStandIn>()->calls.empty());
}

TEST_F(Eating, ADrinkAtTheMouthPlaysTheDrinkingSoundAndTheCupShowsItEmpty) {
    host::Object& cup = item("Cup");
    CupStandIn& script = *cup.get<CupStandIn>();
    finger.carry(cup, mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return !script.calls.empty(); }));
    EXPECT_EQ(script.calls, std::vector<int>{2});
    EXPECT_EQ(cup.get<host::Image>()->sprite, script.empty);
    EXPECT_EQ(sounding(), game::SoundManager::Instance()->Drink.get());
    EXPECT_TRUE(mouthClosed()) << "drinking does not chew";
}

// ----------------------------------------------------------- accessories ---

TEST_F(Eating, GlassesOnABareFaceAreWornAndASecondPairDropsTheOldOneToTheRight) {
    host::Image& sit = *face->GlassesSit;
    host::Image& stand = *face->GlassesStand;
    host::Object& items = w.at("Canvas/Items");
    // The pictures are taken now because both items are used up when worn.
    auto round = item("GlassesRound").get<host::Image>()->sprite;
    auto star = item("GlassesStar").get<host::Image>()->sprite;
    int count = items.childCount();

    finger.carry(item("GlassesRound"), mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return sit.enabled(); }));
    EXPECT_TRUE(stand.enabled());
    EXPECT_EQ(sit.sprite, round);
    EXPECT_EQ(stand.sprite, round);
    EXPECT_EQ(hand->draggedObject.get(), nullptr) << "the glasses left the hand";
    // The glasses leave the hand in the frame in which they are worn, but the object itself is
    // looked for only after one more step.
    w.step();
    EXPECT_EQ(w.engine.findPath("Canvas/Items/GlassesRound"), nullptr) << "the item itself is used up";
    EXPECT_EQ(items.childCount(), count - 1) << "no copy on a bare face";
    finger.letGo();

    finger.carry(item("GlassesStar"), mouth());
    // The image is already enabled by the first pair, so the wait has to be for the new picture.
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return sit.sprite == star; }));
    EXPECT_EQ(stand.sprite, star);
    // The dropped pair is a copy of the new item given the old picture, which is why it carries
    // the star's name but shows the round glasses.
    host::Object* old = w.engine.findPath("Canvas/Items/GlassesStar(Clone)");
    ASSERT_NE(old, nullptr) << "the old pair drops out";
    EXPECT_EQ(old->get<host::Image>()->sprite, round);
    Vec3 expected = sit.object().transformPoint({300, 0, 0});
    EXPECT_NEAR(old->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(old->position().y, expected.y, 0.02f);
    // 300 canvas units are about 2.78 world units.
    EXPECT_NEAR(old->position().x - sit.object().position().x, 300 * kPx, 1e-3f) << "300 units to the right";
    EXPECT_FALSE(old->get<host::BoxCollider2D>()->isTrigger) << "solid";
    w.step();
    EXPECT_EQ(w.engine.findPath("Canvas/Items/GlassesStar"), nullptr);
    // Starting from count, the round pair is used up (-1), the star pair is used up (-1) and the
    // copy is added (+1), which leaves count - 1.
    EXPECT_EQ(items.childCount(), count - 1) << "one pair worn, one lying free";
}

TEST_F(Eating, HatsAndMasksAreWornOnTheirOwnImagesAndDisableGlassesTakesAllOff) {
    struct Case {
        const char* item;
        // Pointers to members, so that one loop can check three kinds of accessory, each on its
        // own sitting and standing image.
        host::Ref<host::Image> game::PlayerEatingController::*sit;
        host::Ref<host::Image> game::PlayerEatingController::*stand;
    };
    const Case cases[] = {
        {"HatCap", &game::PlayerEatingController::hatSit, &game::PlayerEatingController::hatStand},
        {"MaskCat", &game::PlayerEatingController::maskSit, &game::PlayerEatingController::maskStand},
        {"GlassesRound", &game::PlayerEatingController::GlassesSit, &game::PlayerEatingController::GlassesStand},
    };
    // Counts the enabled images among the six. A correct run gives 2, 4 and 6 as the kinds are
    // added, since earlier ones stay on; an item that touched another kind's image would break the
    // sum.
    auto shownCount = [&] {
        int n = 0;
        for (auto* f :
             {&face->GlassesSit, &face->GlassesStand, &face->hatSit, &face->hatStand, &face->maskSit, &face->maskStand})
            n += (*f)->enabled() ? 1 : 0;
        return n;
    };
    int worn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto picture = item(c.item).get<host::Image>()->sprite;
        host::Image& sit = *(face->*c.sit);
        host::Image& stand = *(face->*c.stand);
        finger.carry(item(c.item), mouth());
        ASSERT_TRUE(chartest::stepUntil(w, [&] { return sit.enabled(); }));
        EXPECT_TRUE(stand.enabled());
        EXPECT_EQ(sit.sprite, picture);
        EXPECT_EQ(stand.sprite, picture);
        worn += 2;
        EXPECT_EQ(shownCount(), worn) << "only this kind's images changed";
        finger.letGo();
    }
    // One call clears hats and masks as well, despite its name.
    face->DisableGlasses();
    EXPECT_EQ(shownCount(), 0);
}

TEST_F(Eating, AHatOnAHatDropsTheOldHatWithItsPicture) {
    auto cap = item("HatCap").get<host::Image>()->sprite;
    auto crown = item("HatCrown").get<host::Image>()->sprite;
    finger.carry(item("HatCap"), mouth());
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return face->hatSit->enabled(); }));
    finger.letGo();
    finger.carry(item("HatCrown"), mouth());
    // hatSit is already enabled by the cap, so only the change of picture shows that the crown is
    // on.
    ASSERT_TRUE(chartest::stepUntil(w, [&] { return face->hatSit->sprite == crown; }));
    host::Object* old = w.engine.findPath("Canvas/Items/HatCrown(Clone)");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->get<host::Image>()->sprite, cap);
    EXPECT_FALSE(face->GlassesSit->enabled()) << "glasses untouched";
}

TEST_F(Eating, AnAccessoryThatCannotBeWornStaysInTheHand) {
    host::Object& glasses = item("GlassesRound");
    // Without an Image there is no picture to wear. The step after it lets the removal take effect
    // before the glasses are carried.
    w.engine.destroy(glasses.get<host::Image>());
    w.step();
    finger.carry(glasses, mouth());
    w.step(3);
    EXPECT_TRUE(w.logged("Object reference not set: Image of the accessory"));
    EXPECT_EQ(hand->draggedObject.get(), &glasses) << "not dropped to fall through the room";
    EXPECT_FALSE(face->GlassesSit->enabled());
    EXPECT_NE(w.engine.findPath("Canvas/Items/GlassesRound"), nullptr);
}

// ------------------------------------------------------------ worn items ---

TEST_F(Eating, PullingAnItemOffTheBodyLeavesACopyInItsPlace) {
    host::Object& body = w.at("Canvas/Items/BabyGirl1/Face/Body");
    host::Object& scarf = w.at("Canvas/Items/BabyGirl1/Face/Body/Scarf");
    Vec3 local = scarf.localPosition;
    // The starting place matters: with the scarf at index 0 or last, a copy simply added at one
    // end could pass the check below.
    ASSERT_EQ(scarf.siblingIndex(), 1);

    // A press alone makes the copy; no slide or release is needed.
    finger.press(scarf);
    EXPECT_TRUE(w.logged("MouseDown : Hello"));
    EXPECT_TRUE(w.logged("MouseDown : Generate"));
    EXPECT_TRUE(w.logged("Generate Obj Name : Scarf(Clone)"));
    host::Object* copy = w.engine.findPath("Canvas/Items/BabyGirl1/Face/Body/Scarf(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &body);
    EXPECT_EQ(copy->siblingIndex(), 1) << "the copy takes the item's place";
    EXPECT_NEAR(copy->localPosition.x, local.x, 1e-4f);
    EXPECT_NEAR(copy->localPosition.y, local.y, 1e-4f);
    // The original goes with the finger and the copy stays on the body, so pulling the scarf off
    // does not use it up.
    EXPECT_EQ(hand->draggedObject.get(), &scarf) << "the pressed item, drawn above the copy, is carried away";
    EXPECT_FALSE(face->GlassesSit->object().activeSelf());
    EXPECT_FALSE(face->GlassesStand->object().activeSelf());
    finger.letGo();

    // Not on the body: nothing but the first line.
    w.logs.clear();
    // The logs were cleared just before, so "Generate" from the scarf cannot be mistaken for one
    // from the coin, which hangs under Pocket and not under Body.
    finger.press(w.at("Canvas/Items/BabyGirl1/Face/Pocket/Coin"));
    EXPECT_TRUE(w.logged("MouseDown : Hello"));
    EXPECT_FALSE(w.logged("MouseDown : Generate"));
    EXPECT_EQ(w.engine.find("Coin(Clone)"), nullptr) << "no copy";
}

}  // namespace
