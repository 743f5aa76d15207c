/*
 * Carries dress items onto a boy and a girl and compares the sprites each figure ends up with,
 * then samples two blinking faces over time. The first tests go through the finger: carrying sets
 * changeMyDress while the item touches the figure, and letting go turns that flag into a change of
 * standing and sitting pictures plus a folded item for the dress taken off. The boy's name tables
 * call ChangeDress directly, which leaves touch and release out of the result. The blink test
 * needs no finger, just simulated time.
 */
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "FingerMoves.h"
#include "characters/EyeCloseEffect.h"
#include "characters/PlayerDressController.h"
#include "host/ui/Image.h"

using game::PlayerDressController;
using host::Vec3;

namespace {

// A new world is loaded for each test, so clothes changed in one test never reach the next. The
// finger is built from w, so w has to stay declared before it.
struct Dress : ::testing::Test {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    chartest::FingerMoves finger{w, {}};
    PlayerDressController* boy = nullptr;
    PlayerDressController* girl = nullptr;

    void SetUp() override {
        // A failed load ends SetUp here, before the lookups, and the test body is skipped.
        ASSERT_TRUE(w.load("dress/Dress"));
        boy = &w.comp<PlayerDressController>("Canvas/Items/Boy");
        girl = &w.comp<PlayerDressController>("Canvas/Items/Girl");
    }

    host::Object& item(const std::string& name) { return w.at("Canvas/Items/" + name); }
    // A missing sprite reads as "none", so a comparison fails with a readable text instead of
    // dereferencing null.
    static std::string pictureOf(const host::Image& image) { return image.sprite ? image.sprite->path : "none"; }
    static std::string art(const std::string& name) { return "dress/art/" + name + ".png"; }
    int itemCount() { return w.at("Canvas/Items").childCount(); }
};

TEST_F(Dress, AGirlDressOnAGirlChangesBothPosesAndDropsTheOldDressFolded) {
    host::Object& dress = item("Dress6");
    int count = itemCount();
    finger.carry(dress, girl->object().position());
    // The finger is still down here: the flag belongs to the touch, and the change of pictures
    // waits for the release.
    EXPECT_TRUE(girl->changeMyDress) << "touching";
    finger.letGo();

    EXPECT_EQ(pictureOf(*girl->standDress), art("Dress6")) << "standing picture 9";
    // The path shows which picture is worn, this line which slot it came from. The standing and
    // sitting collections are ordered differently: the same item takes slot 9 in one and slot 6 in
    // the other.
    EXPECT_EQ(girl->standDress->sprite, girl->dressCollection[9]);
    EXPECT_EQ(girl->SitDress->sprite, girl->sitDressCollection[6]) << "sitting picture 6";
    EXPECT_EQ(girl->SitDress->object().rectSize.x, girl->sitDressCollection[6]->width()) << "sized to the new picture";
    EXPECT_EQ(girl->SitDress->object().rectSize.y, girl->sitDressCollection[6]->height());
    EXPECT_FALSE(dress.activeSelf()) << "used up";
    EXPECT_FALSE(girl->changeMyDress);
    // rfind with position 0 can match at the start of the line alone, so 0 means the line begins
    // with the text.
    for (const auto& line : w.logs)
        EXPECT_NE(line.text.rfind("Sit Dress Index", 0), 0u) << "a girl's sitting dress comes from the item";

    // She wore "Dress9": its folded item lies in front of her, ready to carry.
    host::Object* folded = girl->_tempDress.get();
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->name, "Dress9");
    // dressNumber counts from zero while names count from one: "Dress9" gives 8 and the picture
    // "folded9".
    EXPECT_EQ(girl->dressNumber, 8);
    EXPECT_EQ(pictureOf(*folded->get<host::Image>()), art("folded9"));
    EXPECT_EQ(folded->parent(), &w.at("Canvas/Items"));
    EXPECT_GT(folded->siblingIndex(), girl->object().siblingIndex()) << "drawn in front of her";
    EXPECT_NEAR(folded->position().x, girl->standDress->object().position().x, 1e-3f);
    EXPECT_NEAR(folded->position().y, girl->standDress->object().position().y, 0.02f);
    EXPECT_EQ(itemCount(), count + 1);
    EXPECT_EQ(folded->tag, "GirlDress");
}

TEST_F(Dress, AGirlDressOnABoyDoesNothing) {
    host::Object& dress = item("Dress6");
    std::string standing = pictureOf(*boy->standDress), sitting = pictureOf(*boy->SitDress);
    int count = itemCount();
    finger.carry(dress, boy->object().position());
    EXPECT_FALSE(boy->changeMyDress);
    finger.letGo();
    // Extra frames after the release, so that a change arriving late would still be seen.
    w.step(3);
    EXPECT_EQ(pictureOf(*boy->standDress), standing);
    EXPECT_EQ(pictureOf(*boy->SitDress), sitting);
    EXPECT_TRUE(dress.activeInHierarchy());
    EXPECT_EQ(itemCount(), count) << "nothing folded";
}

TEST_F(Dress, AGirlDressMovedAwayBeforeItIsLetGoDoesNotDressHer) {
    host::Object& dress = item("Dress7");
    std::string standing = pictureOf(*girl->standDress);
    finger.carry(dress, girl->object().position());
    ASSERT_TRUE(girl->changeMyDress);
    // Slides off with the finger still down. Leaving the figure clears the flag, so the release
    // that follows finds nothing to apply.
    finger.slideTo(w.canvasPoint(0, 300));
    EXPECT_TRUE(w.logged("Exit : Girl"));
    EXPECT_FALSE(girl->changeMyDress);
    finger.letGo();
    EXPECT_EQ(pictureOf(*girl->standDress), standing);
    EXPECT_TRUE(dress.activeInHierarchy());
}

TEST_F(Dress, ABoyDressPicksTheStandingAndSittingPicturesByItsName) {
    struct Case {
        const char* item;
        int standing;  // -1: unchanged
        int sitting;
    };
    // Order matters, because each case starts in what the one before left on. "Dress4" leaves
    // slots 4 and 3, and "Dress5" and "dress2" must then keep exactly those; the last also shows
    // that case counts. "BoyDress" shares slot 0 with "Dress1" and comes after "Dress3", so its
    // result is a visible change.
    const Case cases[] = {{"Dress2", 2, 1}, {"Dress1", 0, 0},   {"Dress3", 3, 2},  {"BoyDress", 0, 0},
                          {"Dress4", 4, 3}, {"Dress5", -1, -1}, {"dress2", -1, -1}};
    host::Object& dress = item("Dress2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared per case, otherwise an index logged by an earlier case could satisfy the check
        // below.
        w.logs.clear();
        dress.name = c.item;
        // ChangeDress deactivates the item, so the one object is renamed and switched on again for
        // each case.
        dress.setActive(true);
        auto standing = boy->standDress->sprite, sitting = boy->SitDress->sprite;
        // No finger touches him here, so the flag is set by hand; finding it false afterwards
        // shows that ChangeDress clears it.
        boy->changeMyDress = true;
        boy->ChangeDress(&dress);
        if (c.standing >= 0) {
            EXPECT_EQ(boy->standDress->sprite, boy->dressCollection[size_t(c.standing)]);
            EXPECT_EQ(boy->SitDress->sprite, boy->sitDressCollection[size_t(c.sitting)]);
            EXPECT_EQ(boy->SitDress->object().rectSize.x, boy->SitDress->sprite->width());
            EXPECT_TRUE(w.logged("Sit Dress Index : " + std::to_string(c.sitting)));
        } else {
            EXPECT_EQ(boy->standDress->sprite, standing);
            EXPECT_EQ(boy->SitDress->sprite, sitting);
            EXPECT_FALSE(w.logged("DressNotMatched")) << "nothing taken off";
        }
        EXPECT_FALSE(dress.activeSelf()) << "used up either way";
        EXPECT_FALSE(boy->changeMyDress);
    }
}

// The folded item's name follows the picture being taken off, while its own picture follows
// dressNumber, which an unknown name leaves alone. Traced: "Outfit" is unknown and gives
// "folded1"; "Dress2" sets the number to 1; "Outfit3" is unknown, so the number stays 1 and
// "folded2" appears again.
TEST_F(Dress, ADressPictureThatNamesNoDressDropsTheLastFoldedDressAgain) {
    host::Object& dress = item("Dress2");
    auto changeTo = [&](const char* name) {
        dress.name = name;
        dress.setActive(true);
        w.logs.clear();
        boy->ChangeDress(&dress);
        return boy->_tempDress.get();
    };
    // Wearing "Outfit" from the start: nothing set yet, the first folded dress.
    host::Object* folded = changeTo("Dress2");
    ASSERT_NE(folded, nullptr);
    EXPECT_TRUE(w.logged("DressNotMatched"));
    EXPECT_EQ(folded->name, "Outfit");
    EXPECT_EQ(pictureOf(*folded->get<host::Image>()), art("folded1"));

    folded = changeTo("Dress3");  // takes off "Dress2"
    EXPECT_FALSE(w.logged("DressNotMatched"));
    EXPECT_EQ(folded->name, "Dress2");
    EXPECT_EQ(boy->dressNumber, 1);

    // Put on directly, past ChangeDress, so dressNumber still holds the 1 left by "Dress2".
    boy->standDress->sprite = boy->dressCollection[11];  // "Outfit3"
    folded = changeTo("Dress4");
    EXPECT_TRUE(w.logged("DressNotMatched"));
    EXPECT_EQ(folded->name, "Outfit3");
    EXPECT_EQ(pictureOf(*folded->get<host::Image>()), art("folded2")) << "the last folded dress";
    EXPECT_EQ(boy->dressNumber, 1);
}

// ------------------------------------------------------------ blinking ---

TEST(EyeCloseEffect, FacesBlinkOnTheirOwn) {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    ASSERT_TRUE(w.load("dress/Blink"));
    host::Image& lids = w.comp<host::Image>("Canvas/Owl/Lids");
    host::Image& closed = w.comp<host::Image>("Canvas/Moon/Closed");
    host::Image& open = w.comp<host::Image>("Canvas/Moon/Open");
    // The two checks are not opposites: with both pictures on, or both off, neither holds and the
    // sample fails.
    auto moonShut = [&] { return closed.enabled() && !open.enabled(); };
    auto moonOpen = [&] { return !closed.enabled() && open.enabled(); };

    // Samples (seconds after the start) and what each face shows then: the
    // overlay shuts 0.3 s in every 1.8 s, the pair 0.5 s in every 2 s.
    struct Sample {
        double at;
        bool owlShut, moonShut;
    };
    // After the start, samples keep at least 0.05 s away from a change, so frame rounding cannot
    // flip them. The owl is shut from 1.8 to 2.1 s and the moon from 2.0 to 2.5 s, so both are
    // shut at 2.05 and the moon alone at 2.2.
    const Sample samples[] = {{0.0, true, true},    {0.25, true, true},   {0.35, false, true}, {0.55, false, false},
                              {1.75, false, false}, {1.85, true, false},  {2.05, true, true},  {2.2, false, true},
                              {2.45, false, true},  {2.55, false, false}, {3.65, true, false}, {3.95, false, false},
                              {4.05, false, true},  {4.55, false, false}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
        w.advance(s.at - now);
        now = s.at;
        EXPECT_EQ(lids.enabled(), s.owlShut);
        EXPECT_TRUE(s.moonShut ? moonShut() : moonOpen());
    }

    // A step called from outside does not start a second blink chain.
    auto& owl = w.comp<game::EyeCloseEffect>("Canvas/Owl");
    bool shut = lids.enabled();
    owl.EyeEffect();
    EXPECT_NE(lids.enabled(), shut);
    int changes = 0;
    // Read after the outside call, so the flip it caused is not counted.
    bool last = lids.enabled();
    for (int i = 0; i < 60 * 4; ++i) {
        w.step();
        if (lids.enabled() != last) ++changes, last = lids.enabled();
    }
    // One chain going on from a shut at 4.55 s would change at 4.85, 6.35, 6.65, 8.15 and 8.45 s,
    // five times before 8.55 s. A second chain would add its own changes and pass the limit.
    EXPECT_LE(changes, 5) << "about two blinks in four seconds, not four";
}

}  // namespace
