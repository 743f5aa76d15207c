#include <gtest/gtest.h>

#include "UiWorld.h"

using uitest::screenAt;

namespace {

// A 400x200 viewport at the centre with a 1200x600 content strip whose left
// edge starts at the viewport's left edge and whose top is the viewport's top.
struct ScrollScene : uitest::UiWorld {
    host::ScrollRect* scroll = nullptr;
    host::Object* content = nullptr;
    host::Button* item = nullptr;
    int clicks = 0;
    ScrollScene() {
        host::Object* view = image("Scroll", nullptr, {0, 0}, {400, 200})->gameObject();
        scroll = view->add<host::ScrollRect>();
        content = rect("Content", view, {400, -200}, {1200, 600});
        scroll->content.reset(content);
        scroll->inertia = false;
        host::Image* icon = image("Item", content, {-500, 250}, {100, 100});  // at the viewport's left
        item = icon->object().add<host::Button>();
        item->onClick.addListener([this] { ++clicks; });
        w.step();
    }
    float contentX() const { return content->localPosition.x; }
    float contentY() const { return content->localPosition.y; }
};

TEST(ScrollRect, TheFingerMovesTheContentAlongTheAxesThatAreOn) {
    ScrollScene s;
    s.scroll->vertical = false;
    // Frame by frame: the press; 40 px (the drag begins: nothing moves yet); 50 px more; 50 px more.
    s.w.press(screenAt(100, 0));
    s.w.step();
    s.w.press(screenAt(60, 30));
    s.w.step();
    EXPECT_EQ(s.contentX(), 400) << "the frame the drag begins moves nothing";
    s.w.press(screenAt(10, 30));
    s.w.step();
    EXPECT_NEAR(s.contentX(), 350, 0.01);
    EXPECT_NEAR(s.contentY(), -200, 0.01) << "vertical is off";

    // Scripts switch horizontal scrolling off and on at any time, even mid-drag.
    s.scroll->horizontal = false;
    s.w.press(screenAt(-40, 30));
    s.w.step();
    EXPECT_NEAR(s.contentX(), 350, 0.01);
    s.scroll->horizontal = true;
    s.w.press(screenAt(-90, 30));
    s.w.step();
    s.w.release();
    s.w.step();
    EXPECT_NEAR(s.contentX(), 300, 0.01);
}

TEST(ScrollRect, ContentStaysWithinTheViewport) {
    ScrollScene s;
    s.drag(screenAt(0, 0), screenAt(300, 0));  // to the right: already at its left bound
    EXPECT_NEAR(s.contentX(), 400, 0.01);
    for (int i = 0; i < 4; ++i) s.drag(screenAt(150, 0), screenAt(-150, 0));  // 4 x 240 px asked, 800 possible
    EXPECT_NEAR(s.contentX(), -400, 0.01) << "the right edges meet";
    s.drag(screenAt(0, 90), screenAt(0, -90));
    EXPECT_NEAR(s.contentY(), -200, 0.01) << "the top edges meet already: no dragging down";
    for (int i = 0; i < 3; ++i) s.drag(screenAt(0, -90), screenAt(0, 90));  // 3 x 144 px asked, 400 possible
    EXPECT_NEAR(s.contentY(), 200, 0.01) << "the bottom edges meet";
}

TEST(ScrollRect, ADragIsNotAClickAndTheViewportClipsTheContent) {
    ScrollScene s;
    host::Vec2 at = screenAt(-100, 50);  // the item's centre
    s.tap(at);
    EXPECT_EQ(s.clicks, 1);
    s.drag(at, at + host::Vec2{-60, 0});
    EXPECT_EQ(s.clicks, 1) << "the press became a scroll drag";
    s.content->localPosition.x = 400;
    s.scroll->horizontal = false;
    s.scroll->vertical = false;
    s.drag(at, at + host::Vec2{-30, 0});
    EXPECT_EQ(s.clicks, 2) << "a scroll view that cannot move does not take the press";

    // Half of the item sticks out of the viewport: that half is not hit.
    s.content->localPosition.x = 300;
    host::Graphic* item = s.item->graphic();
    EXPECT_EQ(s.ui->raycast(screenAt(-170, 50)), item);
    EXPECT_EQ(s.ui->raycast(screenAt(-230, 50)), nullptr);
    EXPECT_EQ(item->clipRects().size(), 1u);
}

TEST(ScrollRect, ReleasedContentGlidesAndSlowsDown) {
    ScrollScene s;
    s.scroll->inertia = true;
    s.drag(screenAt(100, 0), screenAt(0, 0), 4);
    float released = s.contentX();
    s.w.step(10);
    float later = s.contentX();
    EXPECT_LT(later, released - 1) << "still moving left";
    s.w.step(600);
    EXPECT_EQ(s.scroll->velocity, (host::Vec2{}));
    EXPECT_GE(s.contentX(), -400 - 0.01);
}

TEST(Text, DrawsItsGlyphsIntoATextureThatFollowsTheText) {
    uitest::UiWorld s;
    host::Object* o = s.rect("Label", nullptr, {0, 0}, {600, 100});
    auto* text = o->add<host::Text>();
    text->fontSize = 40;
    text->text = "Hello";
    auto tex = text->texture();
    ASSERT_TRUE(tex && tex->rgba);
    int covered = 0;
    for (size_t i = 3; i < tex->rgba->size(); i += 4) covered += (*tex->rgba)[i] > 128;
    EXPECT_GT(covered, 200);
    EXPECT_LE(tex->width, 600);
    EXPECT_GT(tex->height, 30);

    unsigned long version = tex->version;
    int oneLine = tex->height;
    EXPECT_EQ(text->texture()->version, version) << "unchanged text is not drawn again";
    text->setText("Hello, grown-ups! This line is much longer than the rect is wide.");
    auto wrapped = text->texture();
    EXPECT_GT(wrapped->version, version);
    EXPECT_LE(wrapped->width, 600);
    EXPECT_GT(wrapped->height, 2 * oneLine - 10) << "wraps onto a second line";

    text->setText("");
    EXPECT_EQ(text->texture()->width, 0);
}

}  // namespace
