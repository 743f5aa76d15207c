/*
 * Checks how PlayerSittingController seats a character, puts it to bed, stores it in the panel
 * strip, blinks and swaps held items, and how those states hand over to each other. SittingRoom
 * holds the scene and the helpers, and is shared by the plain tests and by the seat test that runs
 * once per seat name. Characters reach a place either in the hand through carry or by being
 * dropped with gravity on. Several rules depend on time, such as the check about a second after
 * leaving the tub, so the tests wait just past those moments.
 */
#include <gtest/gtest.h>

#include <optional>

#include "CharacterWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/GenerateClone.h"
#include "characters/PlayerSittingController.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"

using game::PlayerSittingController;
using host::Vec3;

namespace {

// Stands in for the bedroom's script: counts the bed-sheet changes.
struct BedroomStandIn : host::Script {
    // The counts let a test tell one sheet change from repeated ones.
    int sleeping = 0, normal = 0;
    void SleepingBedSheet() { ++sleeping; }
    void NormalBedSheet() { ++normal; }
    static void describe(host::ClassInfo<BedroomStandIn>& c) {
        c.method("SleepingBedSheet", &BedroomStandIn::SleepingBedSheet)
            .method("NormalBedSheet", &BedroomStandIn::NormalBedSheet);
    }
};

constexpr float kWorld = 10.0f / 1080.0f;  // world units per canvas unit

// Compares each axis on its own, so a failure shows which one is off; `what` names the check in
// the message.
void expectNear(Vec3 actual, Vec3 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Kept apart from the gtest classes so that both TEST_F and TEST_P fixtures can inherit it. A
// constructor cannot use the ASSERT macros, so a failed load just leaves `ctl` null, and users
// must check that before anything else.
struct SittingRoom {
    chartest::CharacterWorld w;
    host::Object* boy = nullptr;
    PlayerSittingController* ctl = nullptr;
    game::DragAndDropOrlo* hand = nullptr;
    BedroomStandIn* bedroom = nullptr;

    SittingRoom() {
        w.registerClass<BedroomStandIn>("BedRoomScene");
        if (!w.load("controllers/Sitting")) return;
        boy = &w.at("Canvas/Items/BabyBoy1");
        ctl = boy->get<PlayerSittingController>();
        hand = &w.comp<game::DragAndDropOrlo>("Hand");
        bedroom = &w.comp<BedroomStandIn>("Bedroom");
    }

    host::Object& seat() { return w.at("Canvas/Seat"); }
    host::Object& standing() { return *boy->child(0); }
    host::Object& sitting() { return *boy->child(1); }
    host::Rigidbody2D& body() { return *boy->get<host::Rigidbody2D>(); }
    host::Image& eyes() { return *ctl->Eyes; }
    host::Image& sittingEyes() { return *ctl->SittingEyes; }
    // Needs the standing and the sitting overlay to agree. When they differ, eyesShut and eyesOpen
    // are both false.
    bool eyesShut() { return eyes().enabled() && sittingEyes().enabled(); }
    bool eyesOpen() { return !eyes().enabled() && !sittingEyes().enabled(); }
    float progress(const char* key) { return w.prefs.getFloat(key, 0); }

    // The finger presses on `o`, carries it to `to` over a few frames and lets go.
    void carry(host::Object& o, Vec3 to, bool letGo = true) {
        Vec3 from = o.position();
        w.touchWorld(from);
        w.step();
        for (int i = 1; i <= 6; ++i) {
            w.touchWorld(from + (to - from) * (float(i) / 6.0f));
            w.step();
        }
        if (letGo) {
            w.release();
            w.step();
        }
    }
    // Puts the character somewhere without the hand, falling as a dropped
    // character does, and lets a few physics steps run.
    void dropAt(Vec3 world, int frames = 6) {
        // Gravity is what marks the character as dropped here; sitting down sets it back to 0.
        body().gravityScale = 1;
        boy->setPosition(world);
        w.step(frames);
    }
};

struct Sitting : ::testing::Test, SittingRoom {
    void SetUp() override { ASSERT_NE(ctl, nullptr); }
};

// ------------------------------------------------------------------ seats ---

enum class Parent { Seat, SeatFirstChild, Unchanged };

struct SeatCase {
    const char* name;
    Parent parent;
    // Expected local position under the new parent.
    std::optional<Vec3> local = {};  // none: 0.5 world units above the seat
    // True where the local scale must become 1 under the seat; otherwise the world scale must be
    // the same as before sitting.
    bool unitScale = false;
    // True where the local rotation is cleared, so the character turns with the seat.
    bool noRotation = false;
};

// gtest calls this to show the seat's name in its output instead of raw bytes.
void PrintTo(const SeatCase& c, std::ostream* os) { *os << c.name; }

struct SeatPlacement : ::testing::TestWithParam<SeatCase>, SittingRoom {};

TEST_P(SeatPlacement, SitsWhereTheSeatSays) {
    const SeatCase& c = GetParam();
    ASSERT_NE(ctl, nullptr);
    host::Object& s = seat();
    // The same seat object is used for each case; only its name changes, and that name selects the
    // placement rule.
    s.name = c.name;
    // With the seat turned by 30, a character that keeps its world rotation reads 0 in the world,
    // while one with a cleared local rotation reads 0 locally and so 30 in the world.
    s.localRotationZ = 30;  // tells a kept world rotation from a cleared local one
    // Scale and parent are read before the drop, since sitting may change both.
    Vec3 worldScale = boy->lossyScale();
    host::Object* items = boy->parent();

    dropAt(s.position());

    EXPECT_TRUE(sitting().activeSelf());
    EXPECT_FALSE(standing().activeSelf());
    EXPECT_EQ(ctl->TempChair.get(), &s);
    EXPECT_FALSE(s.get<host::BoxCollider2D>()->enabled()) << "the seat is taken";
    EXPECT_TRUE(hand->IsSitOnChair);
    EXPECT_FALSE(sitting().get<host::BoxCollider2D>()->isTrigger);

    // Three outcomes: the seat itself, the seat's first child (only "Plane"), or the parent the
    // character had before.
    host::Object* expectedParent = c.parent == Parent::Seat             ? &s
                                   : c.parent == Parent::SeatFirstChild ? s.child(0)
                                                                        : items;
    EXPECT_EQ(boy->parent(), expectedParent);
    if (c.local)
        expectNear(boy->localPosition, *c.local, "local position");
    else
        expectNear(boy->position(), s.position() + Vec3{0, 0.5f, 0}, "world position");
    if (c.unitScale)
        expectNear(boy->localScale, {1, 1, 1}, "local scale");
    else
        expectNear(boy->lossyScale(), worldScale, "world scale kept", 1e-5f);
    if (c.noRotation)
        EXPECT_FLOAT_EQ(boy->localRotationZ, 0);
    else
        EXPECT_NEAR(boy->rotationZ(), 0, 1e-3f) << "world rotation kept";

    // Seated for good: no fall, no drift.
    Vec3 seated = boy->position();
    EXPECT_EQ(body().gravityScale, 0);
    // A second of stepping would show a slow fall or a repeated placement that the first frames
    // hide.
    w.advance(1.0);
    expectNear(boy->position(), seated, "after a second");
}

// Names are matched with case: "Chair5_BackLayer" takes the character as a child, while
// "chair5_backlayer" gets the default, 0.5 above the seat with the parent unchanged. The names
// also become the test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EverySeat, SeatPlacement,
                         ::testing::Values(SeatCase{"SeatCoverOff", Parent::Seat}, SeatCase{"Horse", Parent::Seat},
                                           SeatCase{"TubCollider", Parent::Seat, Vec3{50, -50, 0}},
                                           SeatCase{"Chair5_BackLayer", Parent::Seat},
                                           SeatCase{"Chair6_BackLayer", Parent::Seat},
                                           SeatCase{"Chair_Eating_Beach", Parent::Seat, Vec3{0, -108, 0}},
                                           SeatCase{"Plane", Parent::SeatFirstChild, Vec3{0, -40, 0}},
                                           SeatCase{"Swing1", Parent::Seat, Vec3{0, -285, 0}, true},
                                           SeatCase{"Swing2", Parent::Seat, Vec3{0, -285, 0}, true},
                                           SeatCase{"CsaLeft", Parent::Seat, Vec3{0, 0, 0}, false, true},
                                           SeatCase{"CsaRight", Parent::Seat, Vec3{0, 0, 0}, false, true},
                                           SeatCase{"Chair", Parent::Unchanged},
                                           SeatCase{"chair5_backlayer", Parent::Unchanged}),
                         [](const ::testing::TestParamInfo<SeatCase>& info) { return std::string(info.param.name); });

TEST_F(Sitting, LetGoOverASeatSitsDownAndCarryingItAwayFreesTheSeat) {
    host::Object& s = seat();
    s.name = "Swing2";
    // Held over the seat with the finger down: sitting must wait for the release.
    carry(*boy, s.position(), false);
    EXPECT_TRUE(standing().activeSelf()) << "a carried character passes over the seat";
    EXPECT_TRUE(s.get<host::BoxCollider2D>()->enabled());
    w.release();
    w.step(3);
    ASSERT_EQ(boy->parent(), &s);
    expectNear(boy->localPosition, {0, -285, 0}, "on the swing");
    expectNear(boy->localScale, {1, 1, 1}, "swing scale");
    EXPECT_TRUE(sitting().activeSelf());

    // Starts with a press on the seated boy, so it is the pick-up that frees the seat and returns
    // him to the item layer.
    carry(*boy, w.canvasPoint(300, -100));
    EXPECT_TRUE(s.get<host::BoxCollider2D>()->enabled()) << "seat free again";
    EXPECT_EQ(ctl->TempChair.get(), nullptr);
    EXPECT_TRUE(standing().activeSelf());
    EXPECT_FALSE(sitting().activeSelf());
    EXPECT_EQ(boy->parent(), &w.at("Canvas/Items"));
    w.advance(2.0);
    // He was let go at -100 canvas units, so ending below -300 (about -2.8 world units) proves
    // that gravity is back on.
    EXPECT_LT(boy->position().y, -300 * kWorld) << "it falls to the floor";
    EXPECT_FALSE(sitting().activeSelf());
}

// A seat freed right next to a seated character (another rider carried off)
// does not pull it over.
TEST_F(Sitting, ASeatedCharacterStaysWhenAFreeSeatTouchesIt) {
    host::Object& first = seat();
    first.name = "SeatCoverOff";
    // A copy made from the seat, with its collider off, so that the boy can only sit on the first
    // one.
    host::Object* second = w.engine.instantiate(first, first.parent());
    second->name = "Horse";
    second->get<host::BoxCollider2D>()->setEnabled(false);
    carry(*boy, first.position());
    w.step(3);
    ASSERT_EQ(boy->parent(), &first);
    second->setPosition(boy->position());
    // Now a free seat overlaps the seated boy. It must neither take him over nor be marked as
    // taken.
    second->get<host::BoxCollider2D>()->setEnabled(true);
    w.step(5);
    EXPECT_EQ(boy->parent(), &first);
    EXPECT_EQ(ctl->TempChair.get(), &first);
    EXPECT_TRUE(second->get<host::BoxCollider2D>()->enabled()) << "the other seat stays free";
}

TEST_F(Sitting, TubCountsOncePerSittingAndLeavingItStandsUpWithinASecond) {
    host::Object& tub = seat();
    tub.name = "TubCollider";
    // 20 frames are far more than one contact needs; a report repeated per frame would push the
    // progress beyond 50.
    dropAt(tub.position(), 20);
    EXPECT_EQ(progress("bathtub"), 50) << "the tub's collider is off at once: one report";
    EXPECT_EQ(ctl->chk, 1);

    carry(*boy, w.canvasPoint(300, -100), false);
    // Still set while he is held; the flag is cleared by the later check and not by lifting him
    // out.
    EXPECT_TRUE(hand->IsSitOnChair);
    w.release();
    // Just longer than the one second within which the stand-up check is due.
    w.advance(1.05);
    EXPECT_TRUE(standing().activeSelf());
    EXPECT_EQ(body().gravityScale, 1);
    EXPECT_FALSE(hand->IsSitOnChair);

    dropAt(tub.position(), 20);
    // A second sitting adds another 50, so the count is per sitting and not once per game.
    EXPECT_EQ(progress("bathtub"), 100);
    EXPECT_EQ(ctl->chk, 2);
}

// Carried out of the tub straight onto the panel, within the second before the
// tub check: the strip keeps it weightless.
TEST_F(Sitting, FromTheTubStraightOntoThePanelItStaysInTheStrip) {
    host::Object& tub = seat();
    tub.name = "TubCollider";
    dropAt(tub.position(), 20);
    ASSERT_EQ(ctl->chk, 1);
    host::Object& panel = w.at("Canvas/PanelRoot/PanelCollider");
    carry(*boy, panel.position() + Vec3{200 * kWorld, 0, 0}, false);
    // About 10 frames, or 0.17 s, have passed since the press, so the tub check is still to come
    // when the panel takes him.
    w.step(3);
    ASSERT_TRUE(ctl->inPanel);
    // Runs past the tub check, which would otherwise turn gravity on and let him fall out of the
    // strip.
    w.advance(1.05);
    EXPECT_EQ(body().gravityScale, 0);
    EXPECT_EQ(boy->parent(), &w.at("Canvas/PanelRoot/Strip/Content"));
}

TEST_F(Sitting, AfterTheTubAnotherSeatKeepsTheCharacterSeated) {
    host::Object& tub = seat();
    tub.name = "TubCollider";
    // A second seat built by hand. The "Chair" tag, the rect and the trigger collider give it what
    // contact with a character needs, and the name selects its placement rule.
    host::Object* chair = w.create("Chair5_BackLayer", &w.at("Canvas"));
    chair->tag = "Chair";
    chair->hasRect = true;
    chair->localPosition = {-100, -250, 0};
    chair->add<host::BoxCollider2D>()->size = {120, 80};
    chair->get<host::BoxCollider2D>()->isTrigger = true;
    w.step();

    dropAt(tub.position(), 10);
    carry(*boy, w.canvasPoint(300, -100));
    w.advance(1.05);  // stood up after the tub
    dropAt(chair->position(), 10);
    ASSERT_EQ(boy->parent(), chair);
    // Spans several one-second periods, so a tub check that kept repeating would have stood him up
    // again.
    w.advance(3.0);
    EXPECT_TRUE(sitting().activeSelf()) << "the tub's stand-up happens once, not every second";
    EXPECT_EQ(body().gravityScale, 0);
    EXPECT_EQ(boy->parent(), chair);
}

TEST_F(Sitting, LeavingTheTubKeepsTheHandFreeingOtherSeats) {
    host::Object& tub = seat();
    tub.name = "TubCollider";
    host::Object* chair = w.create("Chair", &w.at("Canvas"));
    chair->tag = "Chair";
    chair->hasRect = true;
    chair->localPosition = {-100, 200, 0};
    chair->add<host::BoxCollider2D>()->size = {120, 80};
    chair->get<host::BoxCollider2D>()->isTrigger = true;
    // A second character copied from the boy, so that the hand's sitting flag has to cover two of
    // them.
    host::Object* sister = w.engine.instantiate(*boy, boy->parent());
    sister->localPosition = {300, -100, 0};
    w.step();
    // The same steps as dropAt, which works only on the boy.
    sister->get<host::Rigidbody2D>()->gravityScale = 1;
    sister->setPosition(chair->position());
    w.step(6);
    ASSERT_EQ(sister->get<PlayerSittingController>()->TempChair.get(), chair);

    dropAt(tub.position(), 10);
    carry(*boy, w.canvasPoint(300, -100));
    w.advance(1.05);
    // With nobody else seated this flag is false after leaving the tub; here it must stay true,
    // because the hand would otherwise not free the sister's chair.
    EXPECT_TRUE(hand->IsSitOnChair) << "the sister still sits";
    carry(*sister, w.canvasPoint(-300, -100));
    EXPECT_TRUE(chair->get<host::BoxCollider2D>()->enabled()) << "her chair was freed when she was carried off";
}

// -------------------------------------------------------------------- bed ---

TEST_F(Sitting, LyingInTheBedSleepsWithTheSheetAndWakesWhenCarriedOut) {
    host::Object& bed = w.at("Canvas/PlayerPosition");
    // Ends with a release, so lying down follows from being let go over the bed.
    carry(*boy, bed.position());
    w.step(2);
    ASSERT_EQ(boy->parent(), &bed);
    expectNear(boy->localPosition, {0, 20, 0}, "myBedPosition");
    EXPECT_TRUE(ctl->isSleeping);
    EXPECT_TRUE(eyesShut());
    EXPECT_EQ(bedroom->sleeping, 1);
    EXPECT_EQ(progress("bed"), 50);
    EXPECT_TRUE(w.logged("Bed Collide"));
    EXPECT_EQ(hand->draggedObject.get(), nullptr);

    // Longer than two full blink cycles of 1.4 s, so a blink step still pending would have opened
    // the eyes.
    w.advance(3.0);
    EXPECT_TRUE(eyesShut()) << "a sleeper keeps its eyes shut";
    EXPECT_FALSE(ctl->isInvoking("OpenEyes") || ctl->isInvoking("CloseEyes"));
    EXPECT_FALSE(bed.get<host::BoxCollider2D>()->enabled()) << "the occupied spot is closed";
    EXPECT_EQ(progress("bed"), 50) << "one report per lying down";

    carry(*boy, w.canvasPoint(200, -100));
    // Waking and reopening the spot are allowed up to about a second after he is carried out.
    w.advance(1.05);
    EXPECT_FALSE(ctl->isSleeping);
    EXPECT_GE(bedroom->normal, 1);
    EXPECT_TRUE(bed.get<host::BoxCollider2D>()->enabled());
    // Blinking again: open now, shut within the next 1.4 s, open again after.
    bool shut = false, reopened = false;
    // 120 frames are 2 s. From any point of the cycle, shutting takes at most 1.0 s and reopening
    // another 0.4 s, so 84 frames would do.
    for (int i = 0; i < 120; ++i) {
        w.step();
        if (eyesShut()) shut = true;
        if (shut && eyesOpen()) reopened = true;
    }
    EXPECT_TRUE(shut && reopened);
}

TEST_F(Sitting, FallingIntoTheBedFromAboveLiesDownToo) {
    host::Object& bed = w.at("Canvas/PlayerPosition");
    // Starts about 2 world units above the bed with no hand involved, and has a second to fall
    // onto it.
    dropAt(bed.position() + Vec3{0, 220 * kWorld, 0}, 60);
    EXPECT_EQ(boy->parent(), &bed);
    EXPECT_TRUE(ctl->isSleeping);
}

TEST_F(Sitting, AtMostOneBlinkStepIsPending) {
    w.advance(0.2);
    ASSERT_TRUE(eyesOpen());
    ctl->CloseEyes();
    ctl->OpenEyes();  // replaces both the start's pending step and the one just made
    // Counted from OpenEyes, the eyes should shut at 1.0 s and open at 1.4 s. The checks at 0.9,
    // 1.05, 1.35 and 1.45 s lie close on either side of both moments, so a leftover step that
    // fires early or late shows up.
    w.advance(0.9);
    EXPECT_TRUE(eyesOpen()) << "an earlier blink step still ran";
    w.advance(0.15);
    EXPECT_TRUE(eyesShut());
    w.advance(0.3);
    EXPECT_TRUE(eyesShut());
    w.advance(0.1);
    EXPECT_TRUE(eyesOpen());
}

TEST_F(Sitting, BlinkingGoesOnInARoomWithAnEmptyBed) {
    int shutFrames = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        w.step();
        shutFrames += eyesShut();
    }
    // 0.4 s of every 1.4 s: about 86 frames in 5 s.
    EXPECT_GT(shutFrames, 60);
    // The exact count depends on where the cycle starts. Beginning with a full open second, the
    // eyes shut at frames 60, 144 and 228 for 24 frames each, 72 in all; beginning shut gives 96.
    // Both limits leave room around that.
    EXPECT_LT(shutFrames, 110);
}

// ------------------------------------------------------------------ panel ---

TEST_F(Sitting, CarriedOntoThePanelItGoesIntoTheStrip) {
    // In the hand, touching the panel (the finger just lifted: no new pick-up).
    host::Object& panel = w.at("Canvas/PanelRoot/PanelCollider");
    // Set directly because a finger held down would pick the boy up again once the strip has him.
    hand->draggedObject.reset(boy);
    boy->setPosition(panel.position() + Vec3{200 * kWorld, 0, 0});
    w.step(3);
    EXPECT_TRUE(ctl->inPanel);
    EXPECT_EQ(hand->draggedObject.get(), nullptr);
    EXPECT_EQ(boy->parent(), &w.at("Canvas/PanelRoot/Strip/Content"));
    EXPECT_EQ(body().gravityScale, 0);
    EXPECT_TRUE(boy->get<host::BoxCollider2D>()->isTrigger);
    // Half a second more, to show that he is not thrown out or moved on after arriving.
    w.step(30);
    EXPECT_EQ(boy->parent(), &w.at("Canvas/PanelRoot/Strip/Content")) << "it stays in the strip";
    EXPECT_EQ(boy->localScale, ctl->myLocalScale) << "its panel size again";
    host::Object& content = w.at("Canvas/PanelRoot/Strip/Content");
    // Starts far below any place in the row, so the first other child always replaces it. The boy
    // is skipped, or he would be compared with himself.
    float right = -1e9f;
    for (auto& ch : content.children())
        if (ch.get() != boy) right = std::max(right, ch->localPosition.x);
    if (content.childCount() > 1)
        EXPECT_GT(boy->localPosition.x, right) << "the next place in the row";
    else
        EXPECT_EQ(boy->localPosition, Vec3(0, 0, 0)) << "the first place in the row";

    // Picking him up out of the strip clears the panel flag and returns him to the item layer.
    carry(*boy, w.canvasPoint(300, -100));
    EXPECT_FALSE(ctl->inPanel);
    EXPECT_EQ(boy->parent(), &w.at("Canvas/Items"));
}

// ------------------------------------------------------------------ items ---

TEST_F(Sitting, ASecondItemSwapsAndTheOldOneDropsOutToTheLeft) {
    host::Object& cup = w.at("Canvas/Items/Cup");
    host::Object& plate = w.at("Canvas/Items/Plate");
    // Both pictures are read first, since the items are switched off once taken.
    auto cupFace = cup.get<host::Image>()->sprite;
    auto plateFace = plate.get<host::Image>()->sprite;
    host::Image& sitPicker = *ctl->SitPicker;
    host::Image& standPicker = *ctl->StandPicker;

    cup.setPosition(boy->position());
    w.step(3);
    EXPECT_FALSE(cup.activeSelf());
    EXPECT_EQ(standPicker.sprite, cupFace);
    EXPECT_EQ(sitPicker.sprite, cupFace);
    EXPECT_TRUE(standPicker.enabled() && sitPicker.enabled());
    EXPECT_EQ(w.at("Canvas/Items").find("Cup(Clone)"), nullptr) << "empty hands: nothing drops out";

    // Taken before the swap, so the drop point does not depend on what the swap changes.
    Vec3 dropPoint = sitPicker.object().transformPoint({-300, 0, 0});
    plate.setPosition(boy->position());
    w.step();
    // Steps a second time only if the plate is not yet taken, so the dropped copy is measured as
    // soon as possible after it appears.
    if (plate.activeSelf()) w.step();
    EXPECT_FALSE(plate.activeSelf());
    EXPECT_EQ(standPicker.sprite, plateFace);
    EXPECT_EQ(sitPicker.sprite, plateFace);
    // oldItem is the item taken last; it serves as the model for the copy at the next swap.
    EXPECT_EQ(ctl->oldItem.get(), &plate);

    // The copy is named after the plate, the newly taken item, although it shows the cup.
    host::Object* copy = w.at("Canvas/Items").find("Plate(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->get<host::Image>()->sprite, cupFace) << "the copy shows what was held";
    EXPECT_FALSE(copy->get<host::BoxCollider2D>()->isTrigger);
    expectNear(copy->position(), dropPoint, "300 units left of the sitting hand");
    EXPECT_LT(copy->position().x, sitPicker.object().position().x);
    expectNear(copy->localScale, {1, 1, 1}, "unit scale in the item layer");
    EXPECT_TRUE(w.logged("Set Layer"));
}

TEST_F(Sitting, GenerateCloneSidesActivationAndScaleOrder) {
    host::Object& cup = w.at("Canvas/Items/Cup");
    host::Object& items = w.at("Canvas/Items");
    host::Object& under = ctl->SitPicker->object();  // inside the character, scale 0.8

    // An inactive original shows the difference between the two calls: Generate copies that state,
    // while GenerateItems turns its copy on.
    cup.setActive(false);
    game::GenerateClone clone;
    clone.cloneToGenerate.reset(&cup);
    clone.posWhereToGenerate.reset(&under);

    clone.Generate();
    host::Object* right = clone.tempObject.get();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->parent(), &items);
    EXPECT_FALSE(right->activeSelf()) << "Generate keeps the original's inactive state";
    expectNear(right->position(), under.transformPoint({300, 0, 0}), "300 to the right");
    // Unit scale set while under a parent scaled 0.8 is 0.8 in the world, and moving to the layer
    // keeps that. Setting it after the move gives 1, as with GenerateItems below.
    expectNear(right->localScale, {0.8f, 0.8f, 0.8f}, "scaled before joining the layer", 1e-5f);
    EXPECT_FALSE(right->get<host::BoxCollider2D>()->isTrigger);

    clone.GenerateItems();
    host::Object* left = clone.tempObject.get();
    ASSERT_NE(left, nullptr);
    // tempObject holds only the latest copy, so the first one has to be kept in `right` before the
    // second call.
    EXPECT_NE(left, right);
    EXPECT_EQ(left->parent(), &items);
    EXPECT_TRUE(left->activeSelf());
    expectNear(left->position(), under.transformPoint({-300, 0, 0}), "300 to the left");
    expectNear(left->localScale, {1, 1, 1}, "scaled after joining the layer");
    // One line for each of the two calls.
    EXPECT_EQ(w.countLogged("Set Layer"), 2);
}

}  // namespace
