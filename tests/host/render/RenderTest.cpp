/*
 * Draws small scenes and reads the resulting pixels back to pin down how the renderer, its texture
 * cache, the image codec, picture measuring and the letterbox behave. A test builds a world with a
 * tagged main camera, adds components that paint through a painter, captures a 1920x1080 picture
 * and compares pixels at chosen world points. The cache and decode-budget tests draw into an
 * offscreen display instead, because they need to look inside that display's own cache. State
 * carries over between pictures of one test, so the order of draws, resets and edits is part of
 * what is checked. The codec, size-list and letterbox tests need no world.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "host/core/DrawOrder.h"
#include "host/render/ImageCodec.h"
#include "host/render/Letterbox.h"
#include "host/render/PictureSizes.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"

namespace {

// Draws a rectangle of a texture (or plain colour) at a world place.
class Quad : public host::Component, public host::Drawable {
public:
    host::AssetRef<host::Texture> texture;
    host::Vec2 size{2, 2};
    host::Color color{1, 1, 1, 1};
    bool clipLeftHalf = false;  // clip to x < the quad's centre
    void draw(host::Painter& p) const override {
        host::Vec2 c = object().position().xy();
        // The clip is 100 wide and starts 100 left of the centre, so its right edge falls on the
        // centre; 100 is simply far more than the quad's half width. The matching pop below must
        // run under the same condition, or the clip would stay on for whatever is drawn next.
        if (clipLeftHalf) p.pushClip({c.x - 100, c.y - 100, 100, 200});
        // The source rectangle is the whole texture in its own pixels. Without a texture it
        // becomes 1x1, and the tint alone gives the colour.
        float w = texture ? float(texture->width) : 1, h = texture ? float(texture->height) : 1;
        p.quad(texture, {0, 0, w, h}, c, size, object().rotationZ(), color);
        if (clipLeftHalf) p.popClip();
    }
};

// A picture's rectangle, maybe mirrored, as one quad (two triangles in one
// call) or as two separate triangles (which the painter cannot take for a
// rectangle).
class MirroredQuad : public host::Component, public host::Drawable {
public:
    host::AssetRef<host::Texture> texture;
    bool flipX = false, flipY = false, separate = false;
    float degrees = 0;
    void draw(host::Painter& p) const override {
        // Positive degrees turn counter-clockwise: at 90 the corner (-1, 1) lands on (-1, -1).
        float r = degrees * host::kDegToRad, c = std::cos(r), sn = std::sin(r);
        host::Vec2 o = object().position().xy();
        auto v = [&](float x, float y) {
            // Comparing with != swaps the texture edge when a flip is set: with flipX the left
            // corner (x = -1) gets u = 1, the picture's right edge. The vertical coordinate w runs
            // downwards, so without a flip the top corners get 0.
            float u = (x > 0) != flipX ? 1.0f : 0.0f, w = (y > 0) != flipY ? 0.0f : 1.0f;
            return host::Vertex{{o.x + x * c - y * sn, o.y + x * sn + y * c}, {u, w}};
        };
        // Corners go top left, top right, bottom right, then top left, bottom right, bottom left.
        // Both triangles share the same diagonal, so the two ways of drawing cover the same area
        // with the same texture coordinates.
        const host::Vertex q[6] = {v(-1, 1), v(1, 1), v(1, -1), v(-1, 1), v(1, -1), v(-1, -1)};
        if (!separate) return p.triangles(texture, q, {1, 1, 1, 1});
        p.triangles(texture, std::span(q, 3), {1, 1, 1, 1});
        p.triangles(texture, std::span(q + 3, 3), {1, 1, 1, 1});
    }
};

// Gives its object a sorting order that a test can change; a higher value draws over a lower one,
// whatever the order of creation.
class Order : public host::Component, public host::SortingGroup {
public:
    int value = 0;
    int sortingOrder() const override { return value; }
};

struct Pixel {
    int r, g, b;
    // Compares channel by channel, bounds included: with a tolerance of 3, 51 matches 48 to 54.
    // Alpha is not held here, so it has to be checked on the raw bytes.
    bool near(Pixel o, int tol = 3) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
    }
};
// Lets failed expectations print the colour that was found.
std::ostream& operator<<(std::ostream& os, Pixel p) { return os << "(" << p.r << "," << p.g << "," << p.b << ")"; }

// The scene shared by the render tests. The world is declared first and holds the render system
// and the camera; the raw pointers beside it are borrowed and must not be deleted.
struct RenderWorld {
    host::testing::World w{host::testing::fixturePath("render")};
    host::RenderSystem* render = nullptr;
    host::Camera* camera = nullptr;
    RenderWorld() {
        render = w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
        host::Object* cam = w.create("Main Camera");
        // The picture is taken through the camera carrying this tag. Without it the capture comes
        // out black rather than in the background colour.
        cam->tag = "MainCamera";
        camera = cam->add<host::Camera>();
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }
    // Quads made later are drawn over earlier ones while their sorting orders are equal, so tests
    // rely on the order of these calls. With a parent, the place is relative to that parent.
    Quad* quad(const std::string& name, host::Vec2 at, host::Object* parent = nullptr) {
        host::Object* o = w.create(name, parent);
        o->localPosition = {at.x, at.y, 0};
        return o->add<Quad>();
    }
    // The pixel that shows world point `p`.
    static Pixel at(const host::Texture& t, host::Vec2 p) {
        host::View v;  // the default view is the main camera's at the origin
        host::Vec2 px = v.toPixels(p);
        // Pixels are stored row by row, four bytes each. Fractions are cut off, not rounded, and
        // the index is not checked, so the point must lie inside the picture.
        size_t i = (size_t(px.y) * size_t(t.width) + size_t(px.x)) * 4;
        return {(*t.rgba)[i], (*t.rgba)[i + 1], (*t.rgba)[i + 2]};
    }
    std::shared_ptr<host::Texture> shot() {
        auto t = render->captureScreen();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(t && t->width == 1920 && t->height == 1080);
        return t;
    }
};

// The camera's background in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
const Pixel kBackground{51, 102, 153};

TEST(Render, ClearsToTheCameraColourAndDrawsPicturesUpright) {
    RenderWorld s;
    Quad* q = s.quad("Quadrants", {0, 0});
    q->texture = s.w.assets.get<host::Texture>("quadrants.png");
    ASSERT_TRUE(q->texture);
    auto t = s.shot();
    EXPECT_EQ(s.render->drawnCount(), 1);
    // The quad spans -1 to 1 on both axes, so points half a unit from the centre fall in the
    // middle of its quarters, well away from filtered edges.
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0.5f}).near({255, 0, 0})) << RenderWorld::at(*t, {-0.5f, 0.5f});
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0.5f}).near({0, 255, 0}));
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, -0.5f}).near({0, 0, 255}));
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, -0.5f}).near(kBackground)) << "transparent quarter";
    EXPECT_TRUE(RenderWorld::at(*t, {3, 3}).near(kBackground));
    EXPECT_EQ((*t->rgba)[3], 255) << "captures are opaque";

    // Turned a quarter clockwise, red is at the top right.
    q->object().localRotationZ = -90;
    t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0.5f}).near({255, 0, 0})) << RenderWorld::at(*t, {0.5f, 0.5f});

    // Without a main camera the picture is black.
    s.camera->object().tag = "Untagged";
    t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {0, 0}).near({0, 0, 0}));
}

TEST(Render, TurnedAndMirroredRectanglesDrawAsTheirTriangles) {
    // Rectangles are copied, other shapes drawn as triangles: both must put
    // every quarter of the picture in the same place.
    RenderWorld s;
    host::Object* o = s.w.create("Mirrored");
    auto* m = o->add<MirroredQuad>();
    m->texture = s.w.assets.get<host::Texture>("quadrants.png");
    ASSERT_TRUE(m->texture);
    const host::Vec2 probes[] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    for (float degrees : {0.0f, 90.0f, -90.0f, 180.0f, 30.0f})
        for (int flips = 0; flips < 4; ++flips) {
            // Bit 0 of flips mirrors across, bit 1 up and down: 2 means flipY alone. The loop runs
            // through 0 to 3, which covers every combination at each angle.
            m->degrees = degrees;
            m->flipX = flips & 1;
            m->flipY = flips & 2;
            m->separate = false;
            auto copied = s.shot();
            m->separate = true;
            auto drawn = s.shot();
            for (host::Vec2 p : probes) {
                Pixel a = RenderWorld::at(*copied, p), b = RenderWorld::at(*drawn, p);
                // The tolerance is wider than usual because the two drawing paths may sample and
                // round differently. A quarter in the wrong place would differ by far more than 8.
                EXPECT_TRUE(a.near(b, 8)) << degrees << " degrees, flips " << flips << " at " << p.x << "," << p.y
                                          << ": " << a << " against " << b;
            }
        }
}

TEST(Render, TintBlendAndDrawOrder) {
    RenderWorld s;
    Quad* first = s.quad("First", {0, 0});
    first->color = {1, 0, 0, 1};
    Quad* second = s.quad("Second", {1, 0});
    // The second quad covers x from 0 to 2 and the first -1 to 1, so they overlap from 0 to 1.
    // Half blue over red gives about (128, 0, 127); half blue over the background gives (25.5, 51,
    // 204).
    second->color = {0, 0, 1, 0.5f};
    auto t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0}).near({255, 0, 0}));
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0}).near({128, 0, 127}, 4)) << RenderWorld::at(*t, {0.5f, 0});
    EXPECT_TRUE(RenderWorld::at(*t, {1.5f, 0}).near({26, 51, 204}, 4)) << RenderWorld::at(*t, {1.5f, 0});

    // A higher sorting order draws the earlier object on top.
    second->color.a = 1;
    // Both quads are opaque from here on, so the overlap shows purely which one was drawn last.
    first->object().add<Order>()->value = 1;
    t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0}).near({255, 0, 0}));
}

TEST(Render, ClipsAndRunTimeTextures) {
    RenderWorld s;
    Quad* q = s.quad("Clipped", {0, 0});
    auto tex = std::make_shared<host::Texture>();
    tex->width = tex->height = 2;
    // Two by two pixels of four bytes make 16. The buffer is shared, so writing to it later
    // changes the texture's pixels without the texture object knowing.
    tex->rgba = std::make_shared<std::vector<unsigned char>>(16, 255);  // white
    q->texture = tex;
    q->clipLeftHalf = true;
    auto t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0}).near({255, 255, 255}));
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0}).near(kBackground)) << "clipped away";

    // New pixels show once the version says so.
    for (size_t i = 0; i < 16; i += 4) (*tex->rgba)[i] = 0;  // cyan
    t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0}).near({255, 255, 255})) << "same version: the upload is kept";
    // The version is what tells the renderer to upload again; code that edits pixels in place must
    // raise it or the old picture stays on screen.
    ++tex->version;
    t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0}).near({0, 255, 255}));
}

TEST(Render, DecodedPicturesLastWhileTheirTextureIsHeld) {
    RenderWorld s;
    host::OffscreenDisplay display;
    ASSERT_TRUE(display.ok());
    host::TextureCache& cache = display.textures();
    Quad* q = s.quad("Quadrants", {0, 0});
    q->texture = s.w.assets.get<host::Texture>("quadrants.png");
    s.render->drawInto(display);
    EXPECT_TRUE(cache.has(q->texture, &s.w.assets));
    EXPECT_EQ(cache.size(), 1u);

    // Another holder of the same path shares the record and the decoded picture.
    auto keep = s.w.assets.get<host::Texture>("quadrants.png");
    EXPECT_EQ(keep, q->texture);
    // The local handle still holds the record, so the next draw must keep the decoded picture even
    // though no quad uses it any more.
    q->texture.reset();
    s.render->drawInto(display);
    EXPECT_EQ(cache.size(), 1u) << "still held";

    // Once nobody holds it, the next picture lets the decoded picture go.
    keep.reset();
    // Dropping the last handle does not empty the cache by itself; the check comes after another
    // draw, which is when unheld pictures are let go.
    s.render->drawInto(display);
    EXPECT_EQ(cache.size(), 0u);

    // A new record of the path decodes it again and draws it.
    q->texture = s.w.assets.get<host::Texture>("quadrants.png");
    s.render->drawInto(display);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(RenderWorld::at(*s.shot(), {-0.5f, 0.5f}).near({255, 0, 0}));
}

// `png` with a "ppSz" chunk (the size it is laid out at) right after IHDR.
std::vector<unsigned char> withLayoutSize(std::vector<unsigned char> png, uint32_t w, uint32_t h) {
    // A PNG chunk is a four-byte big-endian length, a four-byte type, the data and a CRC. The
    // length counts the data alone: two four-byte numbers, so 8.
    std::vector<unsigned char> chunk = {0, 0, 0, 8, 'p', 'p', 'S', 'z'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<unsigned char>(v >> shift));
    // The CRC covers type and data but not the length, hence the start at byte 4 and 4 + 8 = 12
    // bytes.
    uint32_t crc = uint32_t(crc32(0L, chunk.data() + 4, 12));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<unsigned char>(crc >> shift));
    // Byte 33 is the end of IHDR: 8 bytes of signature plus 4 + 4 + 13 + 4 for the chunk. The
    // input must be a PNG at least that long.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// Pictures are rendered at the size they are drawn: a file with fewer pixels
// than its layout size lays out, draws and measures as the full-size one.
TEST(Render, APictureStoredSmallerThanItsLayoutSizeDrawsTheSame) {
    RenderWorld s;
    host::testing::TempDir dir;
    auto full = s.w.assets.get<host::Texture>("quadrants.png");
    ASSERT_TRUE(full);
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(host::readFileBytes(s.w.assets.fullPath("quadrants.png"), bytes, error)) << error;
    auto pixels = host::decodeImage(bytes, error);
    ASSERT_TRUE(pixels) << error;
    // Every other pixel: 32x32, laid out at 64x64.
    host::Texture half;
    half.width = pixels->width / 2, half.height = pixels->height / 2;
    half.rgba = std::make_shared<std::vector<unsigned char>>();
    // Takes the even columns and rows: pixel (1, 1) of the small picture is pixel 2 * 64 + 2 = 130
    // of the full one, starting at byte 520.
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c)
                half.rgba->push_back(
                    (*pixels->rgba)[(size_t(y * 2) * size_t(pixels->width) + size_t(x * 2)) * 4 + size_t(c)]);
    const std::string file = dir.path() + "/small.png";
    {
        auto png = withLayoutSize(host::encodePng(half), uint32_t(full->width), uint32_t(full->height));
        ASSERT_TRUE(host::checkPng(png, error)) << error;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded below.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    }
    auto small = s.w.assets.get<host::Texture>(file);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, full->width);
    EXPECT_EQ(small->height, full->height);

    Quad* q = s.quad("Small", {0, 0});
    q->texture = small;
    auto t = s.shot();
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, 0.5f}).near({255, 0, 0})) << RenderWorld::at(*t, {-0.5f, 0.5f});
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, 0.5f}).near({0, 255, 0}));
    EXPECT_TRUE(RenderWorld::at(*t, {-0.5f, -0.5f}).near({0, 0, 255}));
    EXPECT_TRUE(RenderWorld::at(*t, {0.5f, -0.5f}).near(kBackground));
    EXPECT_TRUE(RenderWorld::at(*t, {1.2f, 0}).near(kBackground)) << "no larger than the full-size picture";

    // Measured: 2 world units are 216 of the picture's 1080 rows, whatever the file holds.
    host::PictureSizes sizes;
    // The view shows 10 world units in 1080 rows, or 108 pixels a unit, so the quad measures 216
    // by 216. The second measurement is 108 by 216, and the larger width from the first must
    // survive it.
    sizes.measure(s.w.engine, s.render->mainView());
    q->object().localScale = {0.5f, 1, 1};  // the largest of the two draws is kept, per axis
    sizes.measure(s.w.engine, s.render->mainView());
    ASSERT_EQ(sizes.sizes().count(file), 1u);
    EXPECT_NEAR(sizes.sizes().at(file).width, 216, 0.5);
    EXPECT_NEAR(sizes.sizes().at(file).height, 216, 0.5);

    // A chunk that names no size leaves the file's own.
    {
        auto png = withLayoutSize(host::encodePng(half), 0, 0);
        std::ofstream(dir.path() + "/zero.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    }
    auto zero = s.w.assets.get<host::Texture>(dir.path() + "/zero.png");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->width, 32);
}

TEST(PictureSizes, SavedSizesMergeWithTheFileAndRoundUp) {
    host::testing::TempDir dir;
    const std::string file = dir.path() + "/sizes.json";
    // Covers the three ways entries meet: a.png is in both and keeps the larger value per axis
    // (100 from the file, 50 from the run), b.png is in the file alone and stays, c.png is new and
    // 12.5 rounds up to 13.
    std::ofstream(file) << R"({"art/a.png": [100, 40], "art/b.png": [10, 10]})";
    host::PictureSizes sizes;
    sizes.add("art/a.png", 80.2f, 50.001f);  // within a hundredth of a pixel: 50
    sizes.add("art/c.png", 12.5f, 7.0f);
    std::string error;
    ASSERT_TRUE(sizes.save(file, error)) << error;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\n  \"art/a.png\": [100, 50],\n  \"art/b.png\": [10, 10],\n  \"art/c.png\": [13, 7]\n}\n");

    // A file that cannot be read as a size list makes the save fail with a message.
    std::ofstream(file) << "not a list";
    EXPECT_FALSE(sizes.save(file, error));
    EXPECT_NE(error.find("is not a picture size list"), std::string::npos) << error;
}

TEST(Render, ADecodeBudgetLeavesLaterPicturesForTheNextPicture) {
    RenderWorld s;
    host::OffscreenDisplay display;
    host::TextureCache& cache = display.textures();
    s.quad("Back", {0, 0})->texture = s.w.assets.get<host::Texture>("quadrants.png");
    // The different spelling of the path gives a second record of the same picture, so there are
    // two pictures to decode.
    s.quad("Front", {1, 0})->texture = s.w.assets.get<host::Texture>("./quadrants.png");  // another file entry
    // Even with no time allowed, one picture is decoded per draw, so a scene still fills in step
    // by step: one after the first draw, two after the second.
    cache.decodeBudgetSeconds = 0;
    s.render->drawInto(display);
    EXPECT_EQ(cache.size(), 1u) << "only the first picture file is decoded";
    s.render->drawInto(display);
    EXPECT_EQ(cache.size(), 2u);
    cache.decodeBudgetSeconds = -1;
}

TEST(Render, DrawsWhatIsLiveAsObjectsComeAndGo) {
    RenderWorld s;
    Quad* a = s.quad("A", {0, 0});
    s.quad("B", {1, 0});
    s.shot();
    EXPECT_EQ(s.render->drawnCount(), 2);
    a->object().setActive(false);
    s.shot();
    EXPECT_EQ(s.render->drawnCount(), 1);
    a->object().setActive(true);
    s.quad("C", {2, 0});
    s.shot();
    EXPECT_EQ(s.render->drawnCount(), 3);
    s.w.engine.destroy(&a->object());
    // The world takes a step between the destroy and the next picture; the count is not checked
    // before that. B and C remain.
    s.w.step();
    s.shot();
    EXPECT_EQ(s.render->drawnCount(), 2);
}

TEST(ImageCodec, PngRoundTripsAndJpegComesClose) {
    host::Texture t;
    t.width = 3;
    t.height = 2;
    // Six pixels with alpha 255, 128 and 0 among them. The blue pixel with alpha 0 must come back
    // with its colour intact, so the round trip may not drop or premultiply colours under
    // transparency.
    t.rgba = std::make_shared<std::vector<unsigned char>>(std::vector<unsigned char>{
        255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255});
    std::string error;
    auto png = host::decodeImage(host::encodePng(t), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(*png->rgba, *t.rgba);
    auto rgb = host::decodeImage(host::encodePng(t, false), error);
    ASSERT_TRUE(rgb) << error;
    // Byte 7 is the alpha of the second pixel, which was 128 before the encoder was told to leave
    // alpha out.
    EXPECT_EQ((*rgb->rgba)[7], 255) << "24-bit PNGs read back opaque";

    host::Texture flat;
    flat.width = flat.height = 16;
    // One flat colour leaves JPEG no edges to blur, so a tolerance of 3 is enough.
    flat.rgba = std::make_shared<std::vector<unsigned char>>(16 * 16 * 4, 200);
    auto jpg = host::decodeImage(host::encodeJpeg(flat, 90), error);
    ASSERT_TRUE(jpg) << error;
    EXPECT_EQ(jpg->width, 16);
    EXPECT_NEAR((*jpg->rgba)[0], 200, 3);

    EXPECT_TRUE(host::encodePng(host::Texture{}).empty());
    const unsigned char junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(host::decodeImage(junk, error));
    EXPECT_FALSE(error.empty());
}

// damaged.png is quadrants.png with the length of its bKGD chunk running past
// the end of the file; SDL2_image's PNG reader, fed it, re-reads without end.
TEST(Render, ADamagedPictureIsOneWarningAndAPlaceholder) {
    RenderWorld s;
    Quad* q = s.quad("Broken", {0, 0});
    q->texture = s.w.assets.get<host::Texture>("damaged.png");
    ASSERT_TRUE(q->texture) << "the header is intact, so the asset loads";
    // The first of two draws, whose result is not needed: the warning must be logged once, not
    // once per picture.
    s.shot();
    auto t = s.shot();
    EXPECT_EQ(s.w.countLogged("cannot draw the picture 'damaged.png'"), 1);
    EXPECT_TRUE(s.w.logged("runs past the end of the file"));
    EXPECT_FALSE(RenderWorld::at(*t, {0, 0}).near(kBackground)) << "a placeholder is drawn";
}

TEST(ImageCodec, DamagedPngFilesAreRefusedBeforeDecoding) {
    host::Texture quadrants;
    quadrants.width = quadrants.height = 4;
    quadrants.rgba = std::make_shared<std::vector<unsigned char>>(64, 200);
    const std::vector<unsigned char> good = host::encodePng(quadrants);
    std::string error;
    ASSERT_TRUE(host::checkPng(good, error)) << error;
    // Works on a copy, so every case starts from the same good file and carries a single kind of
    // damage.
    auto damaged = [&](const std::function<void(std::vector<unsigned char>&)>& change) {
        auto b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* mention;
    };
    // Byte 33 is where the chunk after IHDR begins, so 0x7f there makes its length over two
    // billion. IEND is the last 12 bytes and the CRC before it takes 4, so the byte 20 from the
    // end is still chunk data, and flipping a bit there breaks that CRC.
    const Case cases[] = {
        {"cut short", {good.begin(), good.begin() + long(good.size() / 2)}, "at byte 33"},
        {"a chunk length past the end", damaged([](auto& b) { b[33] = 0x7f; }), "past the end"},
        {"one flipped bit", damaged([](auto& b) { b[b.size() - 20] ^= 0x10; }), "bad CRC"},
        {"no IEND", {good.begin(), good.end() - 12}, "no IEND"},
        {"not a PNG", damaged([](auto& b) { b[1] = 'Q'; }), "not a PNG"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(host::checkPng(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
        // The decoder must refuse the same bytes too, not just the separate check.
        EXPECT_FALSE(host::decodeImage(c.bytes, error)) << c.what;
    }
}

TEST(Letterbox, ThePictureFitsWholeAndPointsMapBack) {
    struct Case {
        int w, h;
        host::Letterbox box;
    };
    // The picture is 16:9. In a 1000x1000 window it is 562.5 high, rounded to 563, and the bar
    // above is 437 / 2 = 218.5, cut to 218. In a 2000x720 window it is 1280 wide, leaving 360 on
    // either side.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 218, 1000, 563}},  // bars above and below
        {2000, 720, {360, 0, 1280, 720}},   // bars left and right
    };
    for (const Case& c : cases) {
        host::Letterbox b = host::Letterbox::fit(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.w, c.box.w) << c.w << "x" << c.h;
        EXPECT_EQ(b.h, c.box.h) << c.w << "x" << c.h;
        // Window points count down from the top, while screen points count up from the bottom of a
        // 1920x1080 picture. The box's top left corner therefore maps to (0, 1080): for the wide
        // window, (360, 0) does.
        host::Vec2 topLeft = b.toScreen({float(b.x), float(b.y)});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 1080, 1e-3);
        host::Vec2 centre = b.toScreen({float(b.x) + float(b.w) / 2, float(b.y) + float(b.h) / 2});
        EXPECT_NEAR(centre.x, 960, 1e-3);
        EXPECT_NEAR(centre.y, 540, 1e-3);
    }
}

}  // namespace
