#include <gtest/gtest.h>

#include "UiWorld.h"

using uitest::screenAt;
using Journal = std::vector<std::string>;

namespace {

TEST(UiPointer, MomentsOfAPressGoToTheObjectPressed) {
    uitest::UiWorld s;
    s.record(&s.image("A", nullptr, {0, 0}, {100, 100})->object(), "A");
    s.w.step();
    s.drag(screenAt(0, 0), screenAt(20, 0), 2);
    EXPECT_EQ(s.journal, (Journal{"down A", "drag A", "drag A", "up A", "click A"}));

    s.journal.clear();
    s.drag(screenAt(0, 0), screenAt(300, 0), 1);  // released off the object: up, no click
    EXPECT_EQ(s.journal, (Journal{"down A", "drag A", "up A"}));

    s.journal.clear();
    s.drag(screenAt(300, 0), screenAt(0, 0), 1);  // pressed elsewhere: nothing
    EXPECT_TRUE(s.journal.empty());
}

TEST(UiPointer, TheTopMostGraphicTakesThePointer) {
    uitest::UiWorld s;
    host::Image* below = s.image("Below", nullptr, {0, 0}, {200, 200});
    host::Image* above = s.image("Above", nullptr, {50, 0}, {200, 200});
    s.record(&below->object(), "below");
    s.record(&above->object(), "above");
    // A canvas later in the hierarchy but with a lower sorting order is drawn underneath.
    host::Object* back = s.makeCanvas("Back", -1);
    s.record(&s.image("BackImage", back, {0, 0}, {600, 600})->object(), "back");
    // A canvas earlier in the hierarchy with a higher order is on top of everything.
    host::Object* front = s.makeCanvas("Front", 5);
    front->setSiblingIndex(0);
    s.record(&s.image("Popup", front, {-300, 0}, {100, 100})->object(), "popup");
    s.w.step();

    struct Case {
        host::Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {screenAt(-80, 0), "below"},   // only the lower sibling is there
        {screenAt(60, 0), "above"},    // both: the later sibling is drawn on top
        {screenAt(0, 250), "back"},    // only the back canvas
        {screenAt(-300, 0), "popup"},  // the high-order canvas beats the hierarchy
    };
    for (const Case& c : cases) {
        s.journal.clear();
        s.tap(c.at);
        ASSERT_FALSE(s.journal.empty()) << c.expected;
        EXPECT_EQ(s.journal.front(), std::string("down ") + c.expected);
    }

    // Not a raycast target: the pointer goes through. Transparent: it is still hit.
    above->raycastTarget = false;
    below->color.a = 0;
    s.journal.clear();
    s.tap(screenAt(60, 0));
    EXPECT_EQ(s.journal.front(), "down below");

    // A disabled canvas component hides its graphics from the pointer.
    front->get<host::Canvas>()->setEnabled(false);
    s.journal.clear();
    s.tap(screenAt(-300, 0));
    EXPECT_EQ(s.journal.front(), "down back");
}

TEST(UiPointer, AGraphicWithoutAScriptPassesItsPressesToTheNearestScriptAbove) {
    uitest::UiWorld s;
    host::Image* entry = s.image("Entry", nullptr, {0, 0}, {300, 300});
    s.record(&entry->object(), "entry");
    host::Image* icon = s.image("Icon", &entry->object(), {0, 0}, {100, 100});
    s.w.step();
    s.tap(screenAt(0, 0));
    EXPECT_EQ(s.journal, (Journal{"down entry", "up entry", "click entry"}));
    EXPECT_EQ(host::UiSystem::receiverOf(icon->object()), &entry->object());

    s.journal.clear();
    s.record(&icon->object(), "icon");
    s.tap(screenAt(0, 0));
    EXPECT_EQ(s.journal, (Journal{"down icon", "up icon", "click icon"}));
}

TEST(UiPointer, PointerOverUiFollowsThePointerWhileItIsDown) {
    uitest::UiWorld s;
    s.image("Panel", nullptr, {0, 0}, {100, 100});
    s.w.step();
    s.w.press(screenAt(0, 0));
    s.w.step();
    EXPECT_TRUE(s.w.engine.input.pointerOverUI);
    s.w.press(screenAt(500, 0));
    s.w.step();
    EXPECT_FALSE(s.w.engine.input.pointerOverUI);
    s.w.press(screenAt(0, 0));
    s.w.step();
    s.w.release();
    s.w.step();
    EXPECT_TRUE(s.w.engine.input.pointerOverUI) << "the release frame still reports it";
    s.w.step();
    EXPECT_FALSE(s.w.engine.input.pointerOverUI);
}

}  // namespace
