// Playing an animated GIF in a raw image: frames follow their delays in real
// time and loop, a damaged file shows nothing new and logs one line, and the
// frames are freed with the player.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "host/core/Assets.h"
#include "host/testing/World.h"
#include "host/ui/RawImage.h"
#include "promo/GifImage.h"
#include "sandbox/Promo.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Gives each test a world with one object that carries both the raw image and the GIF player, and
// a scratch folder of its own. The process id in the folder name keeps parallel test processes
// apart. write() puts bytes there unchanged, in binary mode, and returns the path that Load takes.
struct Player : ::testing::Test {
    host::testing::World w;
    fs::path dir = fs::temp_directory_path() / ("pp_gifplay_" + std::to_string(::getpid()));
    host::Object* promo = nullptr;
    host::RawImage* raw = nullptr;
    GifImage* gif = nullptr;

    void SetUp() override {
        fs::create_directories(dir);
        promo = w.create("Promo");
        raw = promo->add<host::RawImage>();
        gif = promo->add<GifImage>();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

}  // namespace

// One loop lasts 8 x 120 = 960 ms. The expected frame is worked out from the unscaled clock after
// each advance, not from the loop counter, so the two lists agree only if the player follows real
// time.
TEST_F(Player, FramesFollowTheirDelaysInRealTimeAndLoop) {
    // 8 frames of 64 x 64, 120 ms each, looping forever.
    ASSERT_TRUE(gif->Load(write("a.gif", sandbox::promoGif(2, 64, 8)), "org.app"));
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width, 64);
    EXPECT_EQ(gif->frameCount, 8);
    EXPECT_EQ(gif->heldKilobytes, 64 * 64 * 4 * 8 / 1024);
    EXPECT_EQ(gif->bundleId, "org.app");
    w.engine.time.timeScale = 0;  // a paused game still plays the promotion
    std::vector<int> seen, want;
    unsigned long version = raw->texture->version;
    double start = w.engine.time.unscaledD;
    for (int i = 0; i < 12; ++i) {
        w.advance(0.1);
        seen.push_back(gif->frame);
        // Rounding to whole milliseconds matters because some samples fall exactly on a frame
        // change. At 1200 ms, 1200 % 960 = 240 and 240 / 120 = frame 2, while a truncated 1199
        // would give frame 1.
        long ms = std::lround((w.engine.time.unscaledD - start) * 1000);
        want.push_back(int(ms % 960 / 120));
    }
    EXPECT_EQ(seen, want);
    EXPECT_EQ(seen.back(), 2) << "after 1.2 s the loop has started again";
    EXPECT_GT(raw->texture->version, version) << "each new frame tells the renderer";
    // The texture shows the frame's own pixels; no copy is made per frame.
    EXPECT_EQ(raw->texture->rgba->size(), size_t(64 * 64 * 4));
}

// The raw image starts with an unrelated texture, so the test can tell a failed load that leaves
// the picture alone from one that clears or replaces it.
TEST_F(Player, DamagedOrMissingFilesShowNothingAndLogOneLine) {
    auto still = std::make_shared<host::Texture>();
    raw->texture = still;
    std::string good = sandbox::promoGif(1, 32, 3);
    struct Case {
        std::string name, path;
    } cases[] = {
        {"truncated", write("t.gif", good.substr(0, good.size() / 2))},
        {"garbage", write("g.gif", std::string(400, 'x'))},
        {"bomb", write("b.gif", sandbox::bombGif())},
        {"missing", (dir / "none.gif").string()},
    };
    for (const auto& c : cases) {
        // One world serves all four cases and its log keeps growing, so each case counts only the
        // lines added since this point.
        int before = w.countLogged("GifImage: ");
        EXPECT_FALSE(gif->Load(c.path, "org.app")) << c.name;
        EXPECT_EQ(w.countLogged("GifImage: ") - before, 1) << c.name;
        EXPECT_EQ(raw->texture, still) << c.name << ": the picture on show stays";
        EXPECT_FALSE(gif->loaded());
        EXPECT_EQ(gif->heldKilobytes, 0);
    }
}

// Weak pointers watch the texture and its pixels without keeping them alive. They expire only once
// the last owner lets go, so a reference left behind in the player or the raw image would fail the
// test.
TEST_F(Player, FramesAreFreedByClearTheNextLoadAndTheObjectsEnd) {
    ASSERT_TRUE(gif->Load(write("a.gif", sandbox::promoGif(0, 48, 4)), "a"));
    std::weak_ptr<const std::vector<unsigned char>> first = raw->texture->rgba;
    std::weak_ptr<const host::Texture> texture = raw->texture;
    ASSERT_TRUE(gif->Load(write("b.gif", sandbox::promoGif(3, 48, 2)), "b"));
    EXPECT_TRUE(first.expired() && texture.expired()) << "the previous app's frames are gone";
    EXPECT_EQ(gif->frameCount, 2);
    gif->Clear();
    EXPECT_FALSE(raw->texture);
    EXPECT_EQ(gif->heldKilobytes, 0);
    ASSERT_TRUE(gif->Load(write("c.gif", sandbox::promoGif(4, 48, 2)), "c"));
    texture = raw->texture;
    // The raw image gives up its reference first. What is left to release the texture is then the
    // end of the object itself, followed by one short advance.
    raw->texture = nullptr;
    w.engine.destroy(promo);
    w.advance(0.02);
    EXPECT_TRUE(texture.expired()) << "the scene's end frees the frames";
}

// 4,000 frames of the longest delay a GIF can give (655.35 s) play for about
// 30 days: the sum of their delays does not fit in an int.
TEST_F(Player, FramesWhoseDelaysAddUpPastAnIntStillPlay) {
    ASSERT_TRUE(gif->Load(write("long.gif", sandbox::promoGif(0, 4, 4000, 65535)), "org.app"));
    EXPECT_EQ(gif->frameCount, 4000);
    EXPECT_EQ(gif->frame, 0);
    w.advance(655.4);
    EXPECT_EQ(gif->frame, 1) << "the second frame follows the first's 655.35 s";
}
