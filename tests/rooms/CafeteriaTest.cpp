/*
 * Plays through the cafeteria's oven, jug, juicer, coffee machine and door in a loaded room. Items
 * are placed on a target and a few steps are run so that the physics reports the contact; the room
 * then takes the item by making it a child of the target, or leaves it where it was. An item's
 * parent is thus the main evidence of acceptance, and timed effects are checked by advancing the
 * clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/services/PrefStore.h"
#include "host/ui/Image.h"
#include "rooms/Cafeteria.h"

using game::Cafeteria;

namespace {

struct CafeteriaRoom : ::testing::Test {
    roomtest::RoomsWorld w;
    Cafeteria* cafe = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("Cafeteria"));
        cafe = &w.comp<Cafeteria>("Cafeteria");
    }
    // Reads the image's own enabled flag, which is separate from whether its object is active; the
    // hints are checked through activeSelf instead.
    bool on(const std::string& path) { return w.comp<host::Image>("Canvas/" + path).enabled(); }
    // Puts an item where `target` is and lets the physics meet them.
    void dropOn(host::Object& item, const std::string& target) {
        // Uses world positions because the item and the target have different parents, so their
        // local coordinates cannot be compared.
        item.setPosition(w.at("Canvas/" + target).position());
        w.step(3);
    }
    // Finds an item only while it lies under Items. Once the oven or the jug has taken it this
    // path no longer leads to it, so tests keep a reference from before the drop. The result is
    // dereferenced unchecked, so the name has to exist.
    host::Object& item(const std::string& name) { return *w.engine.findPath("Canvas/Items/" + name); }
};

TEST_F(CafeteriaRoom, TheFoodHintShowsOnTheFirstOpeningEverOnly) {
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(host::prefs().getInt(Cafeteria::kFirstTimeKey, -1), 0) << "stored on start";
    cafe->OvenBtnController();
    EXPECT_TRUE(on("Oven/Open"));
    EXPECT_FALSE(on("Oven/Closed"));
    EXPECT_TRUE(w.at("Canvas/FoodHint").activeSelf());
    EXPECT_EQ(host::prefs().getInt(Cafeteria::kFirstTimeKey), 1);
    cafe->OvenBtnController();
    EXPECT_TRUE(on("Oven/Closed"));
    EXPECT_FALSE(w.at("Canvas/FoodHint").activeSelf());
    // The third press is the second opening, and the stored 1 now keeps the hint hidden.
    cafe->OvenBtnController();
    EXPECT_FALSE(w.at("Canvas/FoodHint").activeSelf()) << "never again";
}

TEST_F(CafeteriaRoom, FoodBakesFiveSecondsAndComesBackBakedUnderTheItemLayer) {
    cafe->OvenBtnController();
    host::Object& dough = item("Dough1");
    // Puts the dough in the hand first, so that the check for an empty hand below has something to
    // prove.
    game::DragAndDropOrlo::Instance()->draggedObject.reset(&dough);
    dropOn(dough, "Oven");
    EXPECT_EQ(dough.parent(), &w.at("Canvas/Oven/Area"));
    EXPECT_EQ(dough.localPosition, (host::Vec3{-33, 728, 0}));
    EXPECT_EQ(game::DragAndDropOrlo::Instance()->draggedObject.get(), nullptr) << "out of the hand";
    // With the body switched off, the dough stays put and takes no part in contacts while it
    // bakes.
    EXPECT_FALSE(dough.get<host::Rigidbody2D>()->simulated);
    EXPECT_TRUE(on("Oven/Light"));
    EXPECT_TRUE(on("Oven/Closed"));
    EXPECT_FALSE(w.at("Canvas/Oven/Hint").activeSelf());

    // A second dough while the first bakes: the door is closed, it is ignored.
    host::Object& second = item("Dough2");
    dropOn(second, "Oven");
    EXPECT_EQ(second.parent(), &w.at("Canvas/Items"));

    // The steps run by the drops above also count toward the five seconds, so adding more frames
    // before this point would use up the margin of this check.
    w.advance(4.9);
    EXPECT_EQ(dough.parent(), &w.at("Canvas/Oven/Area"));
    w.advance(0.2);
    EXPECT_EQ(dough.parent(), &w.at("Canvas/Items"));
    EXPECT_EQ(dough.localPosition, (host::Vec3{-1096, 156, 0}));
    EXPECT_EQ(dough.get<host::Image>()->sprite->path, "art/sheet_person.png");
    EXPECT_EQ(dough.tag, game::OvenItemController::kBakedTag) << "baked food is food to eat";
    EXPECT_TRUE(dough.get<host::Rigidbody2D>()->simulated);
    // The body is simulated again, so without gravity set to zero the baked food would fall from
    // its spot.
    EXPECT_FLOAT_EQ(dough.get<host::Rigidbody2D>()->gravityScale, 0);
    EXPECT_TRUE(dough.get<host::BoxCollider2D>()->enabled());
    EXPECT_FALSE(dough.get<host::BoxCollider2D>()->isTrigger);
    EXPECT_FALSE(on("Oven/Light"));
    EXPECT_TRUE(on("Oven/Open"));
}

TEST_F(CafeteriaRoom, TheOvenTakesOnlyOvenItemsAndOnlyWhileOpen) {
    dropOn(item("Dough1"), "Oven");  // closed
    EXPECT_EQ(item("Dough1").parent(), &w.at("Canvas/Items"));
    cafe->OvenBtnController();
    dropOn(item("Toy"), "Oven");
    dropOn(item("Apple"), "Oven");
    // The oven is open by now, so the toy and the apple are refused for what they are and not
    // because of the door.
    EXPECT_EQ(w.at("Canvas/Oven/Area").childCount(), 0);
    EXPECT_FALSE(on("Oven/Light"));
}

TEST_F(CafeteriaRoom, TheJugTakesFruitOnly) {
    struct Case {
        std::string name;
        bool goesIn;
    };
    // Dough2 is accepted by the oven, so its refusal here shows that the jug applies a rule of its
    // own.
    for (const Case& c : {Case{"Apple", true}, Case{"Toy", false}, Case{"Dough2", false}}) {
        SCOPED_TRACE(c.name);
        host::Object& thing = item(c.name);
        dropOn(thing, "Jug");
        EXPECT_EQ(thing.parent() == &w.at("Canvas/Jug"), c.goesIn);
        if (c.goesIn) {
            EXPECT_EQ(thing.localPosition, (host::Vec3{-7, -14, 0}));
            EXPECT_FALSE(thing.get<host::BoxCollider2D>()->enabled());
            EXPECT_FALSE(thing.get<host::Rigidbody2D>()->simulated);
        }
    }
}

TEST_F(CafeteriaRoom, TheJuicerShakesTheJugAndTurnsTheFruitIntoTheNextJuiceInTurn) {
    // Three juices in rotation; the fourth entry repeats the first to check that the sequence
    // wraps around.
    const char* pictures[] = {"art/cup_full.png", "art/milk_full.png", "art/pic_a.png", "art/cup_full.png"};
    host::Object& juice = w.at("Canvas/Jug/Juice");
    host::Object& apple = item("Apple");
    dropOn(apple, "Jug");
    for (const char* picture : pictures) {
        SCOPED_TRACE(picture);
        // The same button starts and stops the juicer: this call starts it and the next one, 0.05
        // s later, stops it. The apple is added once, before the loop, so the later rounds change
        // the juice without new fruit.
        cafe->JuicerBtnCliked();
        EXPECT_TRUE(w.comp<host::AudioSource>("Cafeteria").isPlaying());
        w.advance(0.05);
        // The shake mirrors the juice by flipping its horizontal scale to -1, and this moment
        // falls within such a flip.
        EXPECT_FLOAT_EQ(juice.localScale.x, -1) << "shaking";
        cafe->JuicerBtnCliked();
        EXPECT_FALSE(w.comp<host::AudioSource>("Cafeteria").isPlaying());
        // Leaves time for the shake to finish, after which the scale has to be back at 1 and the
        // next picture in place.
        w.advance(0.25);
        EXPECT_FLOAT_EQ(juice.localScale.x, 1);
        EXPECT_EQ(w.comp<host::Image>("Canvas/Jug/Juice").sprite->path, picture);
        EXPECT_EQ(cafe->_Jug.get(), &w.at("Canvas/Jug"));
    }
    EXPECT_FALSE(apple.activeSelf()) << "the fruit is juice now";
    EXPECT_TRUE(w.at("Canvas/Jug/Juice").activeSelf()) << "the juice has no body and stays";
}

TEST_F(CafeteriaRoom, CoffeeMachineAndDoorAreBusyForAWhile) {
    ASSERT_TRUE(w.tap("Canvas/Coffee"));
    EXPECT_TRUE(on("Coffee/Spout/Stream"));
    EXPECT_FALSE(w.tap("Canvas/Coffee"));
    // Just past the one second for which the machine pours and refuses taps; the door below needs
    // two seconds, hence 2.05.
    w.advance(1.05);
    EXPECT_FALSE(on("Coffee/Spout/Stream"));
    EXPECT_TRUE(w.tap("Canvas/Coffee"));

    ASSERT_TRUE(w.tap("Canvas/Door/Knob"));
    EXPECT_FALSE(w.tap("Canvas/Door/Knob"));
    w.advance(2.05);
    EXPECT_TRUE(w.tap("Canvas/Door/Knob"));
}

}  // namespace
