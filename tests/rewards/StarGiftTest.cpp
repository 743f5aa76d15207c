/*
 * Plays the star rewards through in a small room built by hand: tapped stars fill a bar of six
 * slots, a full bar opens a gift box, and a tap on the box unlocks an item. StarWorld builds the
 * room, a test then sets saved keys or the star count, and start() switches the objects on so that
 * their scripts meet those values. The tests move time on themselves with step() and advance(),
 * then read scales, positions, buttons, saved keys and log lines. The star count is static, so it
 * is shared by the stars and outlives a world. The tests for star spots and interstitial requests
 * need no room and use the plain RewardsWorld.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RewardsWorld.h"
#include "ads/AssignAdIds_QZ.h"
#include "ads/Register.h"
#include "characters/DragAndDropOrlo.h"
#include "host/anim/ParticleSystem.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenPath.h"
#include "host/ui/Button.h"
#include "rewards/GiftToken.h"
#include "rewards/ads_sequence.h"
#include "rewards/flying_star.h"
#include "rewards/gift_Script.h"
#include "rewards/itemchk.h"
#include "rewards/star_gotopos.h"
#include "rewards/star_random_spawn.h"

namespace {

using host::Vec3;

// A room with a hand, a bar of six slots, three stars, a flying star with
// its four paths and a gift box holding three locked items.
struct StarWorld : rewardstest::RewardsWorld {
    host::Object *items = nullptr, *bar = nullptr, *box = nullptr, *lid = nullptr, *flyer = nullptr;
    // The index ties things together: slots[k] is lit when the count reaches k, and gifts[i] is
    // locked by the saved key "Unlock_i".
    std::vector<host::Object*> slots, stars, gifts;
    game::gift_Script* gift = nullptr;

    explicit StarWorld(uint32_t seed = 1) {
        // The count is the index of the last lit slot, so -1 means an empty bar. It is static, so
        // a value left by an earlier test would light the wrong slots here.
        game::star_gotopos::counter = -1;
        engine.random.seed(seed);
        host::Object* hand = make("Hand");
        items = create("Items");
        hand->add<game::DragAndDropOrlo>()->ItemParent = items;
        hand->setActive(true);

        host::Object* copy = make("StarCopy");
        copy->add<host::ParticleSystem>()->playOnAwake = false;

        bar = create("star_bar");
        bar->localPosition = {0, 400, 0};
        bar->add<host::Button>();
        for (int i = 0; i < 6; ++i) {
            host::Object* slot = create("Lit" + std::to_string(i), bar);
            slot->tag = "chk_pos";
            // An x scale of 0 is an unlit slot; lit() looks for exactly 1.
            slot->localScale = {0, 0, 1};
            slots.push_back(slot);
        }
        // The stars stand at x = -300, 0 and 300.
        for (int i = 0; i < 3; ++i) stars.push_back(star("Star" + std::to_string(i), {-300.0f + 300 * i, 0, 0}, copy));

        flyer = make("FlyingStar");
        flyer->tag = "flying_star";
        flyer->localPosition = {-1624, 100, 0};
        flyer->localScale = {1.4f, 1.4f, 1};
        flyer->add<host::Button>();
        flyer->add<host::ParticleSystem>()->playOnAwake = false;
        flyer->add<game::flying_star>();
        auto* fs = flyer->add<game::star_gotopos>();
        fs->pos = create("FlyerPlace");
        fs->prefab = copy;
        for (int i = 1; i <= 4; ++i) {
            auto* path = create("star_path" + std::to_string(i))->add<host::tween::TweenPath>();
            path->pathName = "star_path" + std::to_string(i);
            // The four paths share both ends and differ in the height of the middle point: 100,
            // 200, 300 and 400.
            path->points = {{-1100, 0, 0}, {0, 100.0f * i, 0}, {-1100, 50, 0}};
        }

        box = make("GiftBox");
        box->tag = "gift_box";
        box->localScale = {0, 0, 1};
        box->add<host::Button>();
        gift = box->add<game::gift_Script>();
        lid = create("Lid", box);
        gift->lid = lid;
        gift->giftbox = box;
        gift->col = make("Glow", box);
        for (int i = 0; i < 3; ++i) {
            host::Object* g = make("Gift" + std::to_string(i), box);
            // The key ends in the same digit as the object's name, so a test can go from a given
            // item back to its key.
            g->add<game::itemchk>()->savestring = "Unlock_" + std::to_string(i);
            gifts.push_back(g);
            gift->items.emplace_back(g);
        }
    }
    // Resets the count once more, for tests that follow without building a StarWorld.
    ~StarWorld() { game::star_gotopos::counter = -1; }

    host::Object* star(const std::string& name, Vec3 at, host::Object* copy) {
        host::Object* s = make(name);
        s->tag = "star";
        s->localPosition = at;
        s->localScale = {1.4f, 1.4f, 1};
        auto* button = s->add<host::Button>();
        auto* script = s->add<game::star_gotopos>();
        // A click() on the button passes through its enabled state, while a test that calls
        // star_press() itself goes round it.
        button->onClick.addListener([script] { script->star_press(); });
        script->pos = create(name + "Place");
        script->prefab = copy;
        return s;
    }

    // Switches everything on and lets the start-ups run.
    void start() {
        // Whatever a start-up reads has to be in place before this point: the saved "Unlock_"
        // keys, "CycleComplete" and the star count.
        for (host::Object* s : stars) s->setActive(true);
        flyer->setActive(true);
        box->setActive(true);
        step(2);
    }
    game::star_gotopos& starScript(int i) { return *stars[size_t(i)]->get<game::star_gotopos>(); }
    bool lit(int k) const { return slots[size_t(k)]->localScale.x == 1; }
    // A full bar: six taps, each followed by the copy's flight.
    void fillBar() {
        for (int k = 0; k < 6; ++k) {
            // Three stars make six taps, so each is pressed twice. The second press works though
            // the star is still hidden, because it calls the script and not the button.
            starScript(k % 3).star_press();
            advance(0.6);
        }
    }
};

TEST(StarBar, EachStarLightsTheNextSlotAndTheSixthOpensTheBox) {
    StarWorld w;
    w.start();
    for (int k = 0; k < 5; ++k) {
        // After press k + 1 the count is k and slots 0 to k are lit: the third press (k = 2) gives
        // count 2 with slots 0, 1 and 2 lit.
        w.starScript(k % 3).star_press();
        w.advance(0.6);
        EXPECT_EQ(game::star_gotopos::counter, k);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(w.lit(j), j <= k) << "after star " << k + 1 << ", slot " << j;
    }
    EXPECT_EQ(w.box->localScale, Vec3(0, 0, 1)) << "the fifth star does not open the box";
    EXPECT_TRUE(w.bar->get<host::Button>()->enabled());

    w.starScript(2).star_press();
    w.advance(0.6);
    // The count starts over as soon as the sixth copy lands, while the slots stay lit. They go
    // dark later, when the gift box is tapped, so the count and the slots disagree in between.
    EXPECT_EQ(game::star_gotopos::counter, -1);
    EXPECT_TRUE(w.lit(5));
    EXPECT_FALSE(w.bar->get<host::Button>()->enabled());
    EXPECT_TRUE(w.gift->col->activeSelf());
    // The box grows from nothing to twice its size, and this second lets that finish.
    w.advance(1);
    EXPECT_EQ(w.box->localScale, Vec3(2, 2, 1));
}

TEST(StarBar, ATapHidesTheStarAndSendsACopyFromItToTheBarAmongTheRoomsItems) {
    StarWorld w;
    w.start();
    w.stars[2]->localPosition = {250, -120, 0};  // moved after its start, as the random spots do
    auto& s = w.starScript(2);
    s.star_press();
    host::Object* copy = s.tempObject.get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), w.items);
    // The copy starts where the star is at the moment of the tap, not at the place where the star
    // was built.
    EXPECT_EQ(copy->position(), Vec3(250, -120, 0));
    EXPECT_EQ(copy->localScale, Vec3(1.4f, 1.4f, 1));
    EXPECT_EQ(w.stars[2]->localScale, Vec3(0, 0, 1));
    // One tap switches off the buttons of all three stars, and they come back on when the copy has
    // landed.
    for (host::Object* o : w.stars) EXPECT_FALSE(o->get<host::Button>()->enabled());
    w.advance(0.6);
    EXPECT_NEAR(copy->position().x, 0, 0.5f);
    EXPECT_NEAR(copy->position().y, 400, 0.5f);
    for (host::Object* o : w.stars) EXPECT_TRUE(o->get<host::Button>()->enabled()) << "taps are taken again";
}

TEST(StarBar, TapsWhileACopyFliesCountOnce) {
    StarWorld w;
    w.start();
    // These taps use click(), since the buttons being off during the flight is what should swallow
    // the second and third.
    w.stars[0]->get<host::Button>()->click();
    w.step();
    w.stars[0]->get<host::Button>()->click();
    w.stars[1]->get<host::Button>()->click();
    w.advance(0.6);
    EXPECT_EQ(game::star_gotopos::counter, 0);
    EXPECT_FALSE(w.lit(1));
    // Star 1 keeps its full size, so its swallowed tap did not hide it either.
    EXPECT_EQ(w.stars[1]->localScale, Vec3(1.4f, 1.4f, 1));
}

TEST(StarBar, CounterZeroEmptiesTheCountSharedByAllStars) {
    StarWorld w;
    w.start();
    w.starScript(0).star_press();
    w.advance(0.6);
    // Called on the flying star, yet it clears the count for the others too. Without it the next
    // star would bring the count to 1 and not 0.
    w.flyer->get<game::star_gotopos>()->counterzero();
    w.starScript(1).star_press();
    w.advance(0.6);
    EXPECT_EQ(game::star_gotopos::counter, 0);
}

TEST(FlyingStar, FliesAfterNineSecondsAndATapCountsAndSendsItOffUntilTheNextRun) {
    StarWorld w;
    w.start();
    // 8.9 s and then 0.2 s bracket the nine-second wait from both sides.
    w.advance(8.9);
    EXPECT_FALSE(host::tween::isTweening(w.flyer, host::tween::Kind::Path));
    w.advance(0.2);
    EXPECT_TRUE(host::tween::isTweening(w.flyer, host::tween::Kind::Path));

    auto* s = w.flyer->get<game::star_gotopos>();
    s->flyingstar_press();
    EXPECT_TRUE(s->chk);
    EXPECT_TRUE(w.logged("come in"));
    EXPECT_EQ(w.flyer->localScale, Vec3(0, 0, 1));
    // The tap stops the path at once, so the hidden star does not go on flying.
    EXPECT_FALSE(host::tween::isTweening(w.flyer, host::tween::Kind::Path));
    w.advance(0.6);
    EXPECT_EQ(game::star_gotopos::counter, 0);
    // Once the copy has landed, chk is cleared and the star has its size back, but it waits at its
    // starting x of -1624 until the pending call starts a new run.
    EXPECT_FALSE(s->chk);
    EXPECT_EQ(w.flyer->localScale, Vec3(1.4f, 1.4f, 1));
    EXPECT_FLOAT_EQ(w.flyer->localPosition.x, -1624);
    EXPECT_TRUE(s->isInvoking("w8fornewstar"));
    w.advance(4);
    EXPECT_FALSE(s->isInvoking("w8fornewstar")) << "the new run has started";
}

// Which items a gift tap may give, by what is locked and whether the cycle is complete.
TEST(GiftBox, ATapGivesOneCandidateButTheLastUnlessItIsTheOnlyOne) {
    // unlocked[i] and cycleComplete are saved before the start. The rest is expected: the size of
    // MyList, the item numbers that may be drawn, and whether this tap itself stores
    // "CycleComplete".
    struct Case {
        std::vector<bool> unlocked;
        bool cycleComplete;
        size_t candidates;
        std::set<int> mayGive;
        bool completesCycle;
    };
    // With n candidates the draw covers list places 0 to n - 2, or place 0 when n is 1. In the
    // second row the list is items 1 and 2, so item 1 is certain. In the last row item 0 is still
    // locked, but the finished cycle puts all three back in the list.
    const Case cases[] = {
        {{false, false, false}, false, 3, {0, 1}, false},  // the third of three is never drawn
        {{true, false, false}, false, 2, {1}, false},
        {{true, true, false}, false, 1, {2}, true},    // the last locked one completes the cycle
        {{true, true, true}, true, 3, {0, 1}, false},  // after the cycle: among all items
        {{false, true, true}, true, 3, {0, 1}, false},
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            // Twelve seeds give a wrong draw many chances to show. They do not prove that each
            // permitted item turns up.
            StarWorld w(seed);
            for (int i = 0; i < 3; ++i)
                if (c.unlocked[size_t(i)]) w.prefs.setInt("Unlock_" + std::to_string(i), 1);
            if (c.cycleComplete) w.prefs.setInt("CycleComplete", 1);
            w.start();
            w.gift->gift_box();
            // Stops the test here on a wrong size, before MyList is indexed with randomno.
            ASSERT_EQ(w.gift->MyList.size(), c.candidates);
            host::Object* given = w.gift->MyList[size_t(w.gift->randomno)].get();
            // Takes the last character of the name, "Gift2" giving 2, which holds for single
            // digits only.
            int index = int(given->name.back() - '0');
            EXPECT_TRUE(c.mayGive.count(index)) << "seed " << seed << " gave " << index;
            EXPECT_TRUE(w.gift->flag);
            EXPECT_TRUE(given->activeSelf());
            EXPECT_EQ(w.prefs.getInt("Unlock_" + std::to_string(index), 0), 1);
            // Checks that the key exists, either stored before the start or written by the tap
            // that gave the last locked item.
            EXPECT_EQ(w.prefs.hasKey("CycleComplete"), c.completesCycle || c.cycleComplete);
            w.advance(0.6);
            EXPECT_NEAR(given->localPosition.y, 100, 0.01f) << "it pops up out of the box";
        }
}

TEST(GiftBox, WithNothingLeftTheTapGivesNothingButTheBarStartsOver) {
    StarWorld w;
    // The items are all unlocked but "CycleComplete" is not stored. That key makes the difference:
    // with it, the same tap would draw among all three again.
    for (int i = 0; i < 3; ++i) w.prefs.setInt("Unlock_" + std::to_string(i), 1);
    w.start();
    w.fillBar();
    w.advance(1);
    w.gift->gift_box();
    EXPECT_TRUE(w.gift->MyList.empty());
    EXPECT_FALSE(w.gift->flag);
    EXPECT_FALSE(w.prefs.hasKey("CycleComplete"));
    // The button stays off after the tap until reset_box() turns it on again.
    EXPECT_FALSE(w.box->get<host::Button>()->enabled());
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(w.lit(k));
    w.advance(0.8);
    EXPECT_NEAR(w.lid->localRotationZ, 150, 0.5f);
    // By now 5.3 s have passed since the tap, enough for the lid to open and the stars to return.
    w.advance(4.5);
    for (host::Object* s : w.stars) EXPECT_EQ(s->localScale, Vec3(1.4f, 1.4f, 1)) << "the stars come back";
    w.gift->reset_box();
    EXPECT_EQ(w.box->localScale, Vec3(0, 0, 1));
    EXPECT_EQ(w.lid->localRotationZ, 0);
    EXPECT_TRUE(w.box->get<host::Button>()->enabled());
}

TEST(GiftBox, StartUpShowsTheCountCarriedOverFromTheLastRoom) {
    StarWorld w;
    // Set after the constructor, which puts the count at -1, and before start(), where it is read.
    // A count of 2 lights three slots, 0 to 2.
    game::star_gotopos::counter = 2;
    w.start();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.lit(k), k <= 2) << "slot " << k;
    EXPECT_TRUE(w.logged(" STAR APPEAR  MORE!!"));
}

TEST(ItemLock, ALockedItemHidesUntilTheGiftBoxShowsItAndThenDropsItsPadlock) {
    StarWorld w;
    host::Object* toy = w.make("Toy");
    host::Object* padlock = w.create("Padlock");
    auto* lock = toy->add<game::itemchk>();
    lock->savestring = "Unlock_Toy";
    lock->gb = padlock;
    toy->setActive(true);
    w.step();
    EXPECT_FALSE(toy->activeSelf());
    EXPECT_TRUE(padlock->activeSelf());
    // The key changes while the toy is switched off, so the toy has to be switched on before its
    // padlock goes.
    w.prefs.setInt("Unlock_Toy", 1);
    w.step(2);
    EXPECT_FALSE(toy->activeSelf()) << "a hidden item does not show itself";
    toy->setActive(true);  // as the gift box does
    w.step();
    EXPECT_FALSE(padlock->activeSelf());
}

TEST(ItemLock, AnUnlockedItemStartsShownWithoutItsPadlock) {
    StarWorld w;
    // Stored before the toy is switched on, so its first look at the key already finds it open.
    w.prefs.setInt("Unlock_Toy", 1);
    host::Object* toy = w.make("Toy");
    host::Object* padlock = w.create("Padlock");
    auto* lock = toy->add<game::itemchk>();
    lock->savestring = "Unlock_Toy";
    lock->gb = padlock;
    toy->setActive(true);
    w.step();
    EXPECT_TRUE(toy->activeSelf());
    EXPECT_FALSE(padlock->activeSelf());
}

// The thing's name is what follows "Unlock_" up to the next underscore, so "Unlock_Boy3_Toys"
// gives "Won_Boy3". "SeaGirl2" loses its "Sea" but "Seaweed" stays whole. A key without the
// prefix, or with nothing after it, gives an empty string.
TEST(ItemLock, EachRoomKeyNamesTheThingWhoseKeyOpensItEverywhere) {
    struct Case {
        const char* roomKey;
        const char* won;
    } cases[] = {
        {"Unlock_Boy3_Toys", "Won_Boy3"},
        {"Unlock_Boy3", "Won_Boy3"},
        {"Unlock_Girl2", "Won_Girl2"},
        {"Unlock_SeaGirl2", "Won_Girl2"},
        {"Unlock_Float", "Won_Float"},
        {"Unlock_Seaweed", "Won_Seaweed"},
        {"Spinner1", ""},
        {"Unlock_", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::itemchk::wonKey(c.roomKey), c.won) << c.roomKey;
}

TEST(ItemLock, AThingWonInOneRoomIsOpenInEveryRoomAndAnOldRoomKeyCountsToo) {
    StarWorld w;
    auto lockFor = [&](const char* key) {
        host::Object* figure = w.make(key);
        auto* lock = figure->add<game::itemchk>();
        lock->savestring = key;
        figure->setActive(true);
        return lock;
    };
    game::itemchk* toys = lockFor("Unlock_Boy3_Toys");
    game::itemchk* kitchen = lockFor("Unlock_Boy3");
    game::itemchk* girl = lockFor("Unlock_Girl3_Toys");
    w.step();
    EXPECT_FALSE(toys->ItemUnlocked());
    // Stores the shared "Won_Boy3", which the kitchen's lock also accepts, since both room keys
    // lead to that name.
    toys->unlock();
    EXPECT_EQ(w.prefs.getInt("Won_Boy3", 0), 1);
    EXPECT_TRUE(kitchen->ItemUnlocked()) << "won in the toy room, open in the kitchen";
    EXPECT_EQ(w.prefs.getInt("Unlock_Boy3", 0), 0) << "the kitchen's own key is left as it was";
    EXPECT_FALSE(girl->ItemUnlocked());

    // A room key stored before the things had keys of their own opens the thing everywhere once seen.
    w.prefs.setInt("Unlock_Girl3_Washroom", 1);
    game::itemchk* washroom = lockFor("Unlock_Girl3_Washroom");
    // Nothing calls unlock() here: switching the figure on and stepping is enough to carry the old
    // room key over to "Won_Girl3". That in turn opens the toy room's figure, whose own key was
    // never set.
    w.step();
    EXPECT_EQ(w.prefs.getInt("Won_Girl3", 0), 1);
    EXPECT_TRUE(girl->ItemUnlocked());
    EXPECT_TRUE(washroom->object().activeSelf());
}

TEST(GiftToken, AGivenTokenShowsWhatItUnlocksInTheRoom) {
    StarWorld w;
    host::Object* inPanel = w.make("Boy3");
    w.gifts[0]->add<game::GiftToken>()->shows.emplace_back(inPanel);
    // With items 1 and 2 already unlocked, item 0 is the one candidate, so the token is given
    // whatever the seed.
    w.prefs.setInt("Unlock_1", 1);
    w.prefs.setInt("Unlock_2", 1);
    w.start();
    w.step();
    EXPECT_FALSE(inPanel->activeSelf());
    w.gift->gift_box();
    w.step();
    EXPECT_TRUE(inPanel->activeSelf());
}

TEST(StarSpots, EachStarGoesToASpotOfItsOwnList) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rewardstest::RewardsWorld w;
        w.engine.random.seed(seed);
        host::Object* picker = w.make("Picker");
        auto* spawn = picker->add<game::star_random_spawn>();
        std::set<host::Object*> upper, lower;
        for (int i = 0; i < 4; ++i) {
            host::Object* u = w.create("Up" + std::to_string(i));
            // The upper and lower spots differ in y and the spots within a list differ in x, so no
            // two positions match.
            u->localPosition = {100.0f * i, 200, 0};
            host::Object* l = w.create("Low" + std::to_string(i));
            l->localPosition = {100.0f * i, -200, 0};
            spawn->poses1.emplace_back(u);
            spawn->poses2.emplace_back(l);
            upper.insert(u);
            lower.insert(l);
        }
        host::Object* a = w.create("A");
        host::Object* b = w.create("B");
        // The order matters: the first star takes a spot from poses1, the second from poses2.
        spawn->stars = {a, b};
        picker->setActive(true);
        w.step(2);
        ASSERT_TRUE(upper.count(a->parent()));
        ASSERT_TRUE(lower.count(b->parent()));
        EXPECT_EQ(a->position(), a->parent()->position());
        EXPECT_EQ(b->position(), b->parent()->position());
        // random is the place in poses1 that was drawn for the first star.
        EXPECT_EQ(a->parent(), spawn->poses1[size_t(spawn->random)].get());
    }
}

TEST(AdSequence, EverySecondSceneChangeAsksForAnInterstitialInACycleOfSix) {
    rewardstest::RewardsWorld w;
    game::ads::register_scripts(w.engine.registry());
    host::Object* services = w.make("Services");
    auto* ads = services->add<game::AssignAdIds_QZ>();
    host::Object* counterObject = w.make("ad_sequence", services);
    auto* counter = counterObject->add<game::ads_sequence>();
    counterObject->setActive(true);
    services->setActive(true);
    w.step();
    // After n changes the total is n / 2 rounded down: 1 after the third, 6 after the twelfth. The
    // counter itself wraps to 0 on the sixth change, which still makes a request.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
    for (int n = 1; n <= 12; ++n) {
        counter->checking_counter();
        EXPECT_EQ(ads->interstitialRequests(), expected[n - 1]) << "after change " << n;
        EXPECT_EQ(counter->ads_counter, n % 6) << "after change " << n;
    }
    // Twelve changes are two full cycles, so the line for counter 2 appears at changes 2 and 8,
    // and the one for 4 at changes 4 and 10.
    EXPECT_EQ(w.countLogged("static ad 1oosri bar 2"), 2);
    EXPECT_EQ(w.countLogged("static ad 2oosri bar 4"), 2);
    EXPECT_TRUE(w.logged("ads counter ka number hai 5"));
    EXPECT_TRUE(w.logged("Interstitial request: JustStatic (6)"));
    // The instance is static and would otherwise carry over into later tests.
    game::AssignAdIds_QZ::instance.reset();
}

}  // namespace
