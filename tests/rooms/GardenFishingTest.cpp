#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "host/core/PointerEvent.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "rooms/Fishing.h"
#include "rooms/GardenScene.h"
#include "rooms/GardenTools.h"

namespace {

TEST(Garden, SeedNumbersPickTheirPlantKind) {
    EXPECT_EQ(game::GardenScene::plantIndexFor(0), 1);
    EXPECT_EQ(game::GardenScene::plantIndexFor(1), 0);
    EXPECT_EQ(game::GardenScene::plantIndexFor(2), 2);
    EXPECT_EQ(game::GardenScene::plantIndexFor(7), 7);
}

struct GardenTest : ::testing::Test {
    roomtest::RoomsWorld w;
    game::PlantGrowController* bed = nullptr;
    game::SeedsController* seeds = nullptr;
    game::WaterCannon* cannon = nullptr;
    host::BoxCollider2D* area = nullptr;
    void SetUp() override {
        ASSERT_TRUE(w.load("Garden"));
        bed = &w.comp<game::PlantGrowController>("Bed");
        seeds = &w.comp<game::SeedsController>("Shelf/Seeds");
        cannon = &w.comp<game::WaterCannon>("Items/WaterCannon");
        area = &w.comp<host::BoxCollider2D>("Bed/Area");
    }
    float plants() { return w.prefs.getFloat("plants", 0); }
    void water() {
        cannon->onTriggerEnter(*area);
        cannon->onTriggerExit(*area);
    }
};

// A packet held over the bed, or still in the hand, plants nothing; let go, it
// plants the bed, hides and goes home, and is back 2 s later. A second packet
// on the planted bed plants nothing and stays where it is.
TEST_F(GardenTest, APacketLetGoPlantsAnEmptyBedOnce) {
    host::Object& packet = seeds->object();
    packet.setParent(&w.at("Items"), true);
    packet.localPosition = {300, 300, 0};
    seeds->isMouseDown = true;
    seeds->onTriggerEnter(*area);
    seeds->onTriggerStay(*area);
    EXPECT_FALSE(bed->isStage1);
    seeds->isMouseDown = false;
    game::DragAndDropOrlo::Instance()->draggedObject.reset(&packet);
    seeds->onTriggerStay(*area);
    EXPECT_FALSE(bed->isStage1);
    game::DragAndDropOrlo::Instance()->draggedObject.reset();
    seeds->onTriggerStay(*area);
    EXPECT_TRUE(bed->isStage1);
    EXPECT_EQ(bed->enterSeed, 0);
    EXPECT_TRUE(w.comp<host::Image>("Bed/SeedBag").enabled());
    EXPECT_EQ(w.comp<host::Image>("Bed/SeedBag").sprite->path, "art/cup_full.png");
    EXPECT_EQ(packet.parent(), &w.at("Shelf"));
    EXPECT_EQ(packet.localPosition.x, 5);
    EXPECT_EQ(packet.localScale.x, 0);
    EXPECT_TRUE(packet.get<host::BoxCollider2D>()->isTrigger);
    w.advance(2.1);
    EXPECT_EQ(packet.localScale.x, 1);
    packet.setParent(&w.at("Items"), true);
    packet.localPosition = {300, 300, 0};
    seeds->onTriggerStay(*area);
    EXPECT_EQ(packet.parent(), &w.at("Items"));
}

// Watering an empty bed does nothing; a planted bed watered twice within 1.5 s
// makes only the sprout (seed 0: the second kind's stem and flower) and gives
// "plants" 50 once; watered once the sprout shows, it grows the opaque plant of
// the seed number itself, and then ignores the cannon and the previews.
TEST_F(GardenTest, WateringGrowsOneStageAtATime) {
    water();
    EXPECT_FALSE(bed->isStage2);
    bed->isStage1 = true;
    water();
    water();
    EXPECT_TRUE(bed->isStage2);
    EXPECT_FALSE(bed->isStage3);
    EXPECT_FALSE(w.at("Bed/Stick").activeSelf());
    EXPECT_EQ(w.comp<host::Image>("Bed/Stick").sprite->path, "art/pic_b.png");
    EXPECT_EQ(w.comp<host::Image>("Bed/Stick/Bud").sprite->path, "art/plant_b.png");
    w.advance(1.6);
    EXPECT_TRUE(w.at("Bed/Stick").activeSelf());
    EXPECT_EQ(plants(), 50);
    water();
    EXPECT_TRUE(bed->isStage3);
    w.advance(1.6);
    host::Image& plant = w.comp<host::Image>("Bed/Plant");
    EXPECT_FALSE(w.at("Bed/Stick").activeSelf());
    EXPECT_TRUE(plant.enabled());
    EXPECT_EQ(plant.sprite->path, "art/plant_a.png");
    EXPECT_EQ(plant.color.a, 1);
    water();
    w.advance(2);
    EXPECT_EQ(plants(), 50);
    bed->ShowTempPlant(2, false);
    EXPECT_TRUE(plant.enabled());
    EXPECT_EQ(plant.sprite->path, "art/plant_a.png");
}

// The net holds one bee for 5 s; a bee that comes meanwhile is not caught.
TEST_F(GardenTest, TheNetHoldsOneBeeAtATime) {
    auto& net = w.comp<game::BeeNet>("Items/Net");
    net.onTriggerEnter(w.comp<host::BoxCollider2D>("Items/Bee1"));
    EXPECT_EQ(w.prefs.getFloat("bees", 0), 25);
    EXPECT_FALSE(w.at("Items/Bee1").activeSelf());
    EXPECT_TRUE(w.at("Items/Net/NetBee").activeSelf());
    net.onTriggerEnter(w.comp<host::BoxCollider2D>("Items/Bee2"));
    EXPECT_EQ(w.prefs.getFloat("bees", 0), 25);
    EXPECT_TRUE(w.at("Items/Bee2").activeSelf());
    w.advance(5.1);
    EXPECT_TRUE(w.at("Items/Bee1").activeSelf());
    EXPECT_FALSE(w.at("Items/Net/NetBee").activeSelf());
    net.onTriggerEnter(w.comp<host::BoxCollider2D>("Items/Bee2"));
    EXPECT_EQ(w.prefs.getFloat("bees", 0), 50);
}

// ---------------------------------------------------------------- fishing ---

struct FishingTest : ::testing::Test {
    roomtest::RoomsWorld w;
    game::FishingRodController* rod = nullptr;
    host::Object* line = nullptr;
    host::Object* bucket = nullptr;
    void SetUp() override {
        ASSERT_TRUE(w.load("Toys"));
        host::Object* r = w.create("Rod");
        line = w.create("FishingThread2", r);
        host::Object* slot = w.create("Fish", line);
        slot->hasRect = true;
        slot->localPosition = {0, -40, 0};
        slot->add<host::Image>()->setEnabled(false);
        slot->add<host::BoxCollider2D>()->setEnabled(false);
        slot->add<host::Rigidbody2D>()->gravityScale = 0;
        slot->add<game::Fish>();
        rod = r->add<game::FishingRodController>();
        rod->fishes = {w.assets.get<host::Sprite>("art/cup_full.png"), w.assets.get<host::Sprite>("art/milk_full.png")};
        bucket = w.create("Bucket");
        bucket->tag = "Bucket";
        bucket->localPosition = {5000, 0, 0};  // well away from the hook (the fish is 70 wide)
        bucket->add<host::BoxCollider2D>()->isTrigger = true;
        w.create("Front", bucket);
        w.step();
    }
    host::Object* slot() { return line->children().empty() ? nullptr : line->children()[0].get(); }
};

// Cast: a fish 2.1 s after the tap; the next tap reels in and the fish is gone.
TEST_F(FishingTest, AFishBitesAfterTheCastAndIsLostOnReelingIn) {
    rod->FishingRodClicked();
    EXPECT_EQ(rod->count, 1);
    w.advance(2.0);
    EXPECT_FALSE(slot()->get<host::Image>()->enabled());
    w.advance(0.2);
    EXPECT_TRUE(slot()->get<host::Image>()->enabled());
    EXPECT_TRUE(slot()->get<host::BoxCollider2D>()->enabled());
    EXPECT_EQ(slot()->get<host::BoxCollider2D>()->size.x, slot()->rectSize.x);
    rod->FishingRodClicked();
    EXPECT_EQ(rod->count, 0);
    EXPECT_FALSE(slot()->get<host::Image>()->enabled());
    EXPECT_FALSE(slot()->get<host::BoxCollider2D>()->enabled());
}

// Taken off the hook (by a press, or by a finger that slid onto it), the fish
// leaves a fresh empty slot on the line; in the bucket ten fish lie at height 80
// between -40 and 39, turned and smaller, the newest first; touching one there
// does nothing, and the next cast hooks a fish on the fresh slot.
TEST_F(FishingTest, CaughtFishGoIntoTheBucket) {
    std::set<int> xs;
    for (int i = 0; i < 10; ++i) {
        rod->FishingRodClicked();
        w.advance(2.2);
        host::Object* fish = slot();
        ASSERT_TRUE(fish->get<host::Image>()->enabled()) << i;
        if (i % 2 == 0) {
            fish->get<game::Fish>()->onPointerDown({});
            fish->setParent(&w.at("Items"), true);  // the hand's pick-up
        } else {
            fish->setParent(&w.at("Items"), true);
            w.step();
        }
        ASSERT_NE(slot(), nullptr) << i;
        EXPECT_NE(slot(), fish);
        EXPECT_EQ(slot()->name, "Fish");
        EXPECT_FALSE(slot()->get<host::Image>()->enabled());
        EXPECT_FALSE(rod->fish);
        fish->setParent(&w.at("Items"), true);
        fish->get<game::Fish>()->onTriggerEnter(*bucket->get<host::BoxCollider2D>());
        EXPECT_EQ(fish->parent(), bucket);
        EXPECT_EQ(bucket->children()[0].get(), fish);
        EXPECT_EQ(fish->localPosition.y, 80);
        EXPECT_EQ(fish->localRotationZ, -90);
        EXPECT_FLOAT_EQ(fish->localScale.x, 0.7f);
        EXPECT_FALSE(fish->get<host::BoxCollider2D>()->enabled());
        xs.insert(int(fish->localPosition.x));
        fish->get<game::Fish>()->onPointerDown({});
        EXPECT_EQ(fish->parent(), bucket);
        rod->FishingRodClicked();  // reel in
        w.advance(1);
    }
    EXPECT_GE(*xs.begin(), -40);
    EXPECT_LE(*xs.rbegin(), 39);
    EXPECT_GT(xs.size(), 3u);
    EXPECT_EQ(bucket->children().size(), 11u);
}

}  // namespace
