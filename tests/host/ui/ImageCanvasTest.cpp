/*
 * Checks where canvas elements, filled images and sprites end up and what they draw. Canvas tests
 * step the world so that the canvas follows its camera, then compare screen positions. Drawing
 * tests hand a recording painter to the drawable and inspect the triangles it emits, so no real
 * rendering is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiWorld.h"
#include "host/ui/SpriteRenderer.h"

using uitest::screenAt;

namespace {

// Collects the triangles a drawable paints.
struct RecordingPainter : host::Painter {
    std::vector<host::Vertex> vertices;
    int clips = 0;
    void triangles(const host::AssetRef<host::Texture>&, std::span<const host::Vertex> v, host::Color) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void pushClip(host::Rect) override { ++clips; }
    void popClip() override {}
    // Adds up half the absolute cross product of each three vertices, so winding does not matter.
    // Overlapping triangles count twice, which would show as too large a share. Writing i + 2 <
    // size keeps an empty list from wrapping below zero.
    float area() const {
        float a = 0;
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
            host::Vec2 p = vertices[i].position, q = vertices[i + 1].position, r = vertices[i + 2].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
        }
        return a;
    }
};

TEST(Canvas, CanvasUnitsAreReferencePixelsOnTheCamera) {
    uitest::UiWorld s;
    host::Object* o = s.rect("Bar", nullptr, {0, -285}, {100, 50});
    s.w.step();
    auto* cam = s.camera->get<host::Camera>();
    // The screen centre is (960, 540) and y grows upwards, so an element 285 units below the
    // centre lands at 255.
    host::Vec3 screen = cam->worldToScreenPoint(o->position());
    EXPECT_NEAR(screen.x, 960, 1e-3);
    EXPECT_NEAR(screen.y, 540 - 285, 1e-3);
    EXPECT_NEAR(o->worldRect().h, 50 * 10.0f / 1080, 1e-5);

    // The canvas follows its camera (moved, zoomed) in the next frame.
    s.camera->localPosition = {3, 1, -10};
    cam->orthographicSize = 2.5f;
    s.w.step();
    screen = cam->worldToScreenPoint(o->position());
    EXPECT_NEAR(screen.x, 960, 1e-2);
    EXPECT_NEAR(screen.y, 255, 1e-2);
    // An orthographic size is half the visible height: 2.5 shows 5 world units over 1080 reference
    // pixels. The element keeps its screen place because the canvas shrinks with the view.
    EXPECT_NEAR(s.canvas->localScale.x, 5.0f / 1080, 1e-7);

    // A world-space canvas stays where content put it.
    host::Object* world = s.makeCanvas("World", 0);
    world->get<host::Canvas>()->renderMode = host::RenderMode::WorldSpace;
    world->localPosition = {7, 7, 0};
    s.w.step();
    EXPECT_EQ(world->localPosition, (host::Vec3{7, 7, 0}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    uitest::UiWorld s;
    host::Image* img = s.image("Bar", nullptr, {0, 0}, {100, 10});
    // NaN needs its own handling, because it fails both comparisons of an ordinary clamp and would
    // pass through unchanged.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.375f, 0.375f}, {1.7f, 1.0f}, {NAN, 0.0f}}) {
        img->setFillAmount(in);
        EXPECT_EQ(img->fillAmount, out) << in;
    }
}

TEST(Image, NativeSizeIsTheSpritesPixels) {
    uitest::UiWorld s;
    host::Image* img = s.image("Play", nullptr, {0, 0}, {10, 10});
    img->sprite = s.w.assets.get<host::Sprite>("art/shell/button_play.png");
    ASSERT_TRUE(img->sprite);
    img->setNativeSize();
    EXPECT_EQ(img->object().rectSize, (host::Vec2{img->sprite->area.w, img->sprite->area.h}));
    EXPECT_GT(img->object().rectSize.x, 10);
}

TEST(Image, FilledImagesCoverTheirShareOfTheRect) {
    uitest::UiWorld s;
    // Width and height differ, so a fill that mixed up the two axes would not go unnoticed in the
    // checks on its edge.
    host::Image* img = s.image("Fill", nullptr, {0, 0}, {300, 200});
    img->type = host::ImageType::Filled;
    s.w.step();
    host::Rect r = img->object().worldRect();
    float full = r.w * r.h;
    struct Case {
        host::FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {
        {host::FillMethod::Horizontal, 0, 0.25f}, {host::FillMethod::Horizontal, 1, 0.6f},
        {host::FillMethod::Vertical, 0, 0.5f},    {host::FillMethod::Radial360, 0, 0.125f},
        {host::FillMethod::Radial360, 2, 0.3f},   {host::FillMethod::Radial360, 3, 0.8f},
        {host::FillMethod::Radial360, 1, 1.0f},   {host::FillMethod::Radial360, 0, 0.0f},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        RecordingPainter p;
        img->draw(p);
        // Radial fills sweep angles of the normalised square, so the share of the area
        // is exact only at multiples of 45 degrees; in between it is close.
        float tolerance = c.method == host::FillMethod::Radial360 ? 0.05f : 1e-4f;
        EXPECT_NEAR(p.area() / full, c.amount, tolerance) << int(c.method) << " origin " << c.origin << " " << c.amount;
    }

    // A horizontal fill from the left covers the left part and maps the left part of the sprite.
    img->fillMethod = host::FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0.25f;
    RecordingPainter p;
    img->draw(p);
    float maxX = -1e9f, maxU = -1;
    // Position and texture are checked together: squeezing the whole sprite into the left quarter
    // would give the right area but a largest u of 1.
    for (auto& v : p.vertices) maxX = std::max(maxX, v.position.x), maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxX, r.x + r.w * 0.25f, 1e-4);
    EXPECT_NEAR(maxU, 0.25f, 1e-5);
}

TEST(Image, RadialFillFromTheBottomGoesClockwise) {
    uitest::UiWorld s;
    host::Image* img = s.image("Dial", nullptr, {0, 0}, {100, 100});
    img->type = host::ImageType::Filled;
    img->fillMethod = host::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillAmount = 0.25f;  // bottom to left: the lower left quarter
    s.w.step();
    RecordingPainter p;
    img->draw(p);
    host::Vec2 c = img->rectPoint({0.5f, 0.5f});
    // Both limits together confine the fill to the lower left quarter. The small margin allows for
    // vertices lying on the centre lines.
    for (auto& v : p.vertices) {
        EXPECT_LE(v.position.x, c.x + 1e-5f);
        EXPECT_LE(v.position.y, c.y + 1e-5f);
    }
}

TEST(SpriteRenderer, SpriteSizeFollowsPixelsPerUnitAndFlipsMirrorTheTexture) {
    uitest::UiWorld s;
    host::Object* o = s.w.create("Sun");
    o->localPosition = {2, 1, 0};
    o->localScale = {2, 2, 1};
    auto* r = o->add<host::SpriteRenderer>();
    r->sprite = s.w.assets.get<host::Sprite>("art/shell/button_play.png");
    ASSERT_TRUE(r->sprite);
    host::Rect b = r->bounds();
    // 100 pixels make one unit and the object is scaled by 2, so a sprite 200 pixels wide would
    // cover 4 units.
    EXPECT_NEAR(b.w, r->sprite->area.w / 100 * 2, 1e-4);
    EXPECT_NEAR(b.x + b.w / 2, 2, 1e-4) << "around the sprite's centre pivot";
    for (bool flip : {false, true}) {
        r->flipX = flip;
        RecordingPainter p;
        r->draw(p);
        ASSERT_EQ(p.vertices.size(), 6u);
        for (auto& v : p.vertices) {
            // The sprite is centred on x = 2, so this separates its left corners from its right
            // ones. Unflipped, the left corners carry the low u values; flipped, the right ones
            // do, while the positions stay put.
            bool left = v.position.x < 2;
            EXPECT_EQ(v.uv.x < 0.5f, left != flip) << "flipX " << flip;
        }
    }
}

}  // namespace
