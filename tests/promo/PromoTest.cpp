// The promotion descriptor, its cache and the GIF decoder: the version rule,
// the parser's errors, the cache against the services sandbox on a free
// loopback port, and the decoder on small pictures made here.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <gif_lib.h>
#include <unistd.h>

#include "host/core/Log.h"
#include "host/net/Web.h"
#include "host/render/ImageCodec.h"
#include "promo/Descriptor.h"
#include "promo/GifDecoder.h"
#include "sandbox/Sandbox.h"

using namespace game::promo;
namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& file) { return readFile(file, 1u << 30).value_or("<none>"); }

// Builds descriptor text with one entry per id, titled "App <id>". The tests that use it only
// parse it or put it on disk, so the icon address is never fetched.
std::string doc(int version, std::initializer_list<const char*> ids) {
    nlohmann::json list = nlohmann::json::array();
    for (auto id : ids)
        list.push_back({{"AppTitle", std::string("App ") + id}, {"IconUrl", "http://127.0.0.1:1/i.png"}, {"Id", id}});
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
}

}  // namespace

TEST(PromoDescriptor, VersionRule) {
    // Only the version is set, because that is all the cases below vary.
    auto d = [](int v) {
        CrossPromoDescriptor x;
        x.Version = v;
        return x;
    };
    // With no cache any download wins, even version -3. With a cache the download must be strictly
    // greater: 3 replaces 2, but 2 does not replace 2.
    struct Case {
        std::optional<CrossPromoDescriptor> current;
        int downloaded;
        bool replaces;
    } cases[] = {{std::nullopt, 0, true}, {std::nullopt, -3, true}, {d(2), 3, true},
                 {d(2), 2, false},        {d(2), 1, false},         {d(0), 0, false}};
    // The -99 appears only in a failure message, where it marks a case that had no cached
    // descriptor.
    for (const auto& c : cases)
        EXPECT_EQ(replacesCache(c.current, d(c.downloaded)), c.replaces)
            << (c.current ? c.current->Version : -99) << " vs " << c.downloaded;
}

// The same text is parsed with an empty app id and then with "me.game". The second result drops
// from three entries to two and closes the gap, so "a.two" moves from index 2 to index 1 and
// AppsCount follows the filtered list.
TEST(PromoDescriptor, ParsesEntriesAndLeavesOutTheRunningApp) {
    std::string error;
    auto all = parseResponse(doc(4, {"a.one", "me.game", "a.two"}), "", error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->Version, 4);
    EXPECT_EQ(all->AppsCount, 3);
    auto others = parseResponse(doc(4, {"a.one", "me.game", "a.two"}), "me.game", error);
    ASSERT_TRUE(others);
    ASSERT_EQ(others->AppsCount, 2);
    EXPECT_EQ(others->Items[1].Id, "a.two");
    EXPECT_EQ(others->Items[1].Print(), "Title: App a.two, icon url: http://127.0.0.1:1/i.png, id: a.two");
    EXPECT_EQ(others->Print(), "Version: 4, AppsCount: 2");
    // Missing members read as absent; a non-numeric version reads as 0.
    auto sparse = parseResponse(R"({"Version":"7","AppsList-Android":[{"Id":"x"}],"AppsList-iOS":5})", "", error);
    // The number under AppsList-iOS does not fail the parse either; only the Android list is
    // required here. The entry without an IconUrl is kept, with that member unset.
    ASSERT_TRUE(sparse) << error;
    EXPECT_EQ(sparse->Version, 0);
    EXPECT_FALSE(sparse->Items[0].IconUrl);
}

TEST(PromoDescriptor, ParserErrors) {
    std::string many = R"({"AppsList-Android":[)";
    // Makes 65 entries, one past the limit of 64, with a comma before each entry but the first so
    // that the text stays valid JSON and only the count is at fault.
    for (int i = 0; i < 65; ++i) many += std::string(i ? "," : "") + R"({"Id":"x"})";
    many += "]}";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"Version\": 2, \"AppsList-Android\": [", "not JSON"},  // truncated
        {"\x89PNG\r\n", "not JSON"},
        {"[1,2]", "not an object"},
        {R"({"Version": 2})", "no array under AppsList-Android"},
        {R"({"Version": 2, "AppsList-iOS": []})", "no array under AppsList-Android"},
        {R"({"AppsList-Android": {"Id": "x"}})", "no array under AppsList-Android"},
        {R"({"AppsList-Android": ["x"]})", "entry 0 is not an object"},
        {R"({"AppsList-Android": [{"Id": "a"}, {"Id": 5}]})", "entry 1 has a Id that is not text"},
        {R"({"AppsList-Android": [{"IconUrl": ["u"]}]})", "entry 0 has a IconUrl that is not text"},
        {many, "65 apps, more than 64"},
        {std::string(kMaxDescriptorBytes + 1, ' '), "bytes, more than"},
    };
    // The expected text is searched for inside the message, so a case may name just its fixed
    // part. The oversized case is all spaces, which is not JSON either; expecting the size message
    // shows that the length is checked before the text is parsed.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseResponse(c.text, "", error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 40) << " -> " << error;
    }
}

TEST(PromoDescriptor, StorePageAndCacheNames) {
    EXPECT_EQ(storePageUrl("http://127.0.0.1:9/store/apps/details", "org.pp.a_b-c"),
              "http://127.0.0.1:9/store/apps/details?id=org.pp.a_b-c");
    // Reserved characters in the id are percent-encoded, so "&" and "=" stay part of the id value
    // instead of starting another query parameter.
    EXPECT_EQ(storePageUrl("http://127.0.0.1:9/d", "a&b=c d"), "http://127.0.0.1:9/d?id=a%26b%3Dc%20d");
    // An empty store address gives an empty result, not a bare "?id=" link.
    EXPECT_EQ(storePageUrl("", "org.pp.a"), "");
    host::Log log;
    EXPECT_EQ(fs::path(PromoCache("/d", nativeAdsNames(), "", log).imagePath(3)).filename(), "NativeAds_3.png");
    EXPECT_EQ(fs::path(PromoCache("/d", gifNames(), "", log).imagePath(0)).filename(), "StaticAds_0.jpg");
    EXPECT_EQ(fs::path(PromoCache("/d", moreAppsNames(), "", log).imagePath(12)).filename(), "MoreAppIcon_12.png");
    EXPECT_EQ(fs::path(PromoCache("/d", selfCrossPromoNames(), "", log).settingsFilePath()).filename(),
              "Vudo730_SelfCrossPromo.json");
}

TEST(PromoDescriptor, OpeningACacheFinishesAPendingReplacementOrDropsAPartialOne) {
    fs::path dir = fs::temp_directory_path() / ("pp_promo_pending_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    host::Log log;
    auto put = [&](const std::string& name, const std::string& bytes) { std::ofstream(dir / name) << bytes; };
    // Writes a complete version 1 cache: three entries and their icons, holding "old0" to "old2".
    // Calling it again before the second scenario puts back whatever the first one changed.
    auto old = [&] {
        put("Vudo730_MoreApps.json", doc(1, {"a", "b", "c"}));
        for (int i = 0; i < 3; ++i) put("MoreAppIcon_" + std::to_string(i) + ".png", "old" + std::to_string(i));
    };
    // Killed while fetching: the staged icons go, the old cache stays whole.
    old();
    // The descriptor still carries ".pending.tmp", so the staging never completed. That is what
    // separates this state from the one below, where it is named ".pending" and the replacement
    // must be carried through.
    put("MoreAppIcon_0.png.new", "new0");
    put("MoreAppIcon_1.png.new.tmp", "ne");
    put("Vudo730_MoreApps.json.pending.tmp", "{");
    // Constructing the cache is enough to recover the folder; no other method is called before the
    // folder is checked. The set comparison also catches any leftover staging file.
    PromoCache(dir.string(), moreAppsNames(), "", log);
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Vudo730_MoreApps.json", "MoreAppIcon_0.png", "MoreAppIcon_1.png",
                                            "MoreAppIcon_2.png"}));
    EXPECT_EQ(slurp((dir / "MoreAppIcon_0.png").string()), "old0");
    // Killed while moving in (part of the icons moved already): it is finished.
    // Icon 1 could not be had (an empty mark), and entry 2 is gone.
    old();
    put("Vudo730_MoreApps.json.pending", doc(2, {"b", "c"}));
    // The new entry 1 is "c", while the icon on disk at index 1 belongs to the old "b". The empty
    // staged file therefore has to remove the old icon, or "c" would be shown with the picture of
    // "b".
    put("MoreAppIcon_1.png.new", "");
    // After these three steps icon 0 holds the new bytes and has no ".new" file beside it, as it
    // would after its own move. Recovery must accept an icon with nothing staged and leave it
    // alone.
    fs::rename(dir / "MoreAppIcon_0.png", dir / "MoreAppIcon_0.png.bak");
    put("MoreAppIcon_0.png", "new0");  // already moved in
    fs::remove(dir / "MoreAppIcon_0.png.bak");
    PromoCache cache(dir.string(), moreAppsNames(), "", log);
    ASSERT_TRUE(cache.loadConfig());
    EXPECT_EQ(cache.current()->Version, 2);
    EXPECT_EQ(slurp((dir / "MoreAppIcon_0.png").string()), "new0");
    EXPECT_FALSE(fs::exists(dir / "MoreAppIcon_1.png")) << "no icon of another app in its place";
    // The new list has two entries, so index 2 no longer belongs to any app.
    EXPECT_FALSE(fs::exists(dir / "MoreAppIcon_2.png"));
    EXPECT_FALSE(fs::exists(dir / "Vudo730_MoreApps.json.pending"));
    fs::remove_all(dir);
}

namespace {

// Runs each test against its own sandbox server, web client and folder. The control method changes
// what the server sends, launch runs one read and refresh of the cache, and files takes a snapshot
// of the folder to compare before and after. Requests complete only while pump is running, so each
// helper that sends one waits there.
struct Served : ::testing::Test {
    sandbox::Sandbox box;
    host::CurlWebClient web;
    host::Log log;
    std::vector<std::string> lines;
    fs::path dir;
    void SetUp() override {
        // Port 0 asks for any free port; the URLs are then built from box.base().
        ASSERT_GT(box.start(0), 0);
        // The process id and the test name keep runs in parallel from sharing a folder.
        dir = fs::temp_directory_path() / ("pp_promo_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.addSink([this](host::LogLevel, const std::string& s) { lines.push_back(s); });
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string url() const { return box.base() + "/promo/apps/descriptor.json"; }
    void control(nlohmann::json j) {
        host::WebRequest r;
        r.url = box.base() + "/_control/promo";
        r.method = "POST";
        r.body = j.dump();
        bool done = false;
        // Any response ends the wait; its status is not looked at.
        web.send(r, [&](const host::WebResponse&) { done = true; });
        pump(done);
    }
    // Delivers completions on the test's own thread until the callback sets the flag or 15 seconds
    // pass. The flag is taken by reference so that the loop sees it change. A failed ASSERT here
    // leaves only this function: the test is marked as failed, but the caller carries on.
    void pump(const bool& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done && std::chrono::steady_clock::now() < end) {
            web.deliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done);
    }
    // One launch of a promotion: read the cache, then refresh it.
    bool launch(const CacheNames& names, bool splash = false) {
        // A new PromoCache for each call keeps no descriptor in memory between launches, so the
        // next launch depends only on the files in the folder.
        PromoCache cache(dir.string(), names, "org.pretendplay.house", log);
        cache.loadConfig();
        bool done = false, changed = false;
        cache.refresh(
            web, url(), [&](bool c) { done = true, changed = c; }, splash);
        pump(done);
        return changed;
    }
    // Maps each file name to its full contents, so comparing two snapshots finds added, missing
    // and altered files alike.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = slurp(e.path().string());
        return out;
    }
};

}  // namespace

TEST_F(Served, FirstRunCachesThenOnlyNewerReplaces) {
    EXPECT_TRUE(launch(moreAppsNames()));
    auto first = files();
    ASSERT_EQ(first.size(), 4u);  // the descriptor and three icons
    EXPECT_NE(first["Vudo730_MoreApps.json"].find("Teddy Picnic"), std::string::npos);
    std::string error;
    // Decoding a stored icon shows that the cache holds a real picture and not merely a file of
    // the right name.
    EXPECT_TRUE(host::decodeImage(std::span(reinterpret_cast<const unsigned char*>(first["MoreAppIcon_2.png"].data()),
                                            first["MoreAppIcon_2.png"].size()),
                                  error));

    // Equal, then older: nothing changes.
    EXPECT_FALSE(launch(moreAppsNames()));
    control({{"version", 0}});
    EXPECT_FALSE(launch(moreAppsNames()));
    EXPECT_EQ(files(), first);

    // Newer with fewer apps: replaces the cache and drops the surplus icon.
    control({{"version", 2}, {"count", 2}});
    EXPECT_TRUE(launch(moreAppsNames()));
    auto now = files();
    EXPECT_EQ(now.size(), 3u);
    EXPECT_FALSE(now.count("MoreAppIcon_2.png"));
    // The space after the colon matters: dump() without an indent writes none, so this search
    // would fail if the cache stored its descriptor in that compact form.
    EXPECT_NE(now["Vudo730_MoreApps.json"].find("\"Version\": 2"), std::string::npos);

    // The splash copy takes any download without comparing versions.
    control({{"version", 1}, {"count", 3}});
    // Version 1 is older than the cached version 2 and would be turned down without the splash
    // flag. Its three apps bring the folder back to a descriptor and three icons.
    EXPECT_TRUE(launch(moreAppsNames(), true));
    EXPECT_EQ(files().size(), 4u);
}

TEST_F(Served, OfflineLaunchReadsTheCache) {
    launch(nativeAdsNames());
    // The files were written by launch under another app id. Opening them as one of the listed
    // apps shows that the running app is also left out when the cache is read, not just on
    // download.
    PromoCache cache(dir.string(), nativeAdsNames(), "org.pretendplay.teddypicnic", log);
    ASSERT_TRUE(cache.loadConfig());
    EXPECT_EQ(cache.current()->AppsCount, 2);  // the running app is left out
    EXPECT_EQ(cache.current()->Items[0].AppTitle, "Garden Friends");
}

TEST_F(Served, BrokenDownloadsKeepTheLastGoodCacheByteForByte) {
    launch(moreAppsNames());
    auto good = files();
    // A case breaks either the content, through the sandbox's "broken" setting, or the transfer,
    // through misbehave. The first kind reaches the parser; the second ends as a WWW error before
    // there is anything to parse.
    struct Case {
        const char* name;
        nlohmann::json promo;
        const char* misbehave;
        const char* line;
    } cases[] = {
        {"truncated", {{"broken", "truncate"}}, "", "MoreAppsPage: Error parsing downloaded descriptor file: not JSON"},
        {"garbage", {{"broken", "garbage"}}, "", "MoreAppsPage: Error parsing downloaded descriptor file: not JSON"},
        {"huge", {}, "huge", "MoreAppsPage: WWW error: "},
        {"reset", {}, "reset", "MoreAppsPage: WWW error: "},
        {"error", {}, "error", "MoreAppsPage: WWW error: HTTP 503"},
    };
    for (const auto& c : cases) {
        // A case with no promo setting still sends one, to replace the value left by the case
        // before it. Otherwise "huge" would run with "garbage" still set.
        control(c.promo.empty() ? nlohmann::json{{"broken", ""}} : c.promo);
        box.misbehave("/promo/apps/descriptor.json", {c.misbehave});
        lines.clear();
        EXPECT_FALSE(launch(moreAppsNames())) << c.name;
        EXPECT_EQ(files(), good) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // Finding the text at position 0 makes this a prefix test, since the rest of a transfer
        // error is not fixed. The ASSERT above guards the index.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << c.name << ": " << lines[0];
    }
    box.misbehave("/promo/apps/descriptor.json", {""});
    control({{"broken", ""}});
    // Icons that come broken: each keeps its old file and logs why, and the
    // download step logs its failure.
    for (const char* broken : {"reset", "huge", "truncate", "garbage", "bomb"}) {
        bool transport = std::string(broken) == "reset" || std::string(broken) == "huge";
        if (transport)
            box.misbehave("/promo/apps/icon", {broken});
        else
            control({{"broken", broken}});
        PromoCache cache(dir.string(), moreAppsNames(), "", log);
        // The icons to fetch come from the loaded descriptor, so it must be read before
        // downloadImages.
        ASSERT_TRUE(cache.loadConfig());
        lines.clear();
        bool done = false;
        // Starts at -1 so that a reported count of 0 cannot be mistaken for a callback that never
        // ran.
        int got = -1;
        cache.downloadImages(web, true, [&](int n) { done = true, got = n; });
        pump(done);
        box.misbehave("/promo/apps/icon", {""});
        control({{"broken", ""}});
        EXPECT_EQ(got, 0) << broken;
        EXPECT_EQ(files(), good) << broken;
        // Three icons with two lines each make six.
        EXPECT_EQ(lines.size(), 6u) << broken;  // per icon: why, and "Failded to load image"
        if (!lines.empty()) {
            EXPECT_EQ(lines[0].rfind("MoreAppsPage: Icon ", 0), 0u) << lines[0];
        }
    }
}

TEST(PromoDescriptor, PictureSizeFromHeaders) {
    // The size is found for a PNG, while GIF bytes, plain text and empty input give no value
    // instead of a made-up size.
    EXPECT_EQ(pictureSize(sandbox::promoIconPng(0, 20)), (std::pair{20, 20}));
    EXPECT_FALSE(pictureSize(sandbox::bombGif(10, 1)));
    EXPECT_FALSE(pictureSize("garbage"));
    EXPECT_FALSE(pictureSize(""));
}

// ---- the GIF decoder ---------------------------------------------------------

namespace {

// Output callback for giflib. UserData is the string handed to EGifOpen, and returning the full
// length tells the library that everything was written; a smaller count would be taken as a write
// error.
int toString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// A 4 x 4 GIF: frame 0 fills red; frame 1 draws a 2 x 2 blue square at (1,1)
// whose top-left pixel is transparent, with `disposal`; frame 2 draws one
// green pixel at (0,0).
std::string threeFrames(int disposal) {
    std::string out;
    int err = 0;
    GifFileType* g = EGifOpen(&out, toString, &err);
    // Index 3 is used only as the transparent index of frame 1, so its black should never show up
    // in a decoded frame. giflib wants the number of colours to be a power of two.
    GifColorType colors[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Selects GIF89a, the version that defines the graphics control extension used for delays,
    // disposal and transparency.
    EGifSetGifVersion(g, true);
    EGifPutScreenDesc(g, 4, 4, 2, 0, map);
    // Writes one frame at (l, t). The control extension must come before the image it applies to.
    // The pixels are colour indices, row by row, so px needs w * h of them. The null colour map
    // makes the frame use the global one.
    auto frame = [&](int l, int t, int w, int h, std::vector<GifByteType> px, int delayCs, int disp, int transparent) {
        GraphicsControlBlock gcb{disp, false, delayCs, transparent};
        GifByteType ext[4];
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&gcb, ext)), ext);
        EGifPutImageDesc(g, l, t, w, h, false, nullptr);
        for (int y = 0; y < h; ++y) EGifPutLine(g, px.data() + y * w, w);
    };
    // Delays are in hundredths of a second: 5 here and 20 in the next frame become the 50 ms and
    // 200 ms the test expects.
    frame(0, 0, 4, 4, std::vector<GifByteType>(16, 0), 5, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR);
    frame(1, 1, 2, 2, {3, 1, 1, 1}, 20, disposal, 3);
    frame(0, 0, 1, 1, {2}, 0, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR);
    EGifCloseFile(g, &err);
    // giflib keeps its own copy of the colour map, so this one is still ours to free after the
    // file is closed.
    GifFreeMapObject(map);
    return out;
}

// Reads one pixel from four-byte RGBA rows. In the 4 x 4 picture, pixel (2,2) starts at byte (2 *
// 4 + 2) * 4 = 40. This works for each frame because a decoded frame covers the whole canvas, even
// when the GIF frame drew only one pixel.
std::array<int, 4> at(const GifAnimation& a, size_t frame, int x, int y) {
    const unsigned char* p = &a.frames[frame].rgba[(size_t(y) * a.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A view without ownership: the string must outlive its use. A temporary passed straight into
// decodeGif lasts until that call returns.
std::span<const unsigned char> bytesOf(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

}  // namespace

TEST(GifDecoder, DelaysTransparencyAndDisposal) {
    using C = std::array<int, 4>;
    const C red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, clear{0, 0, 0, 0};
    struct Case {
        int disposal;
        C afterAt22;  // pixel (2,2) in frame 2, once frame 1 is disposed of
    } cases[] = {{DISPOSE_DO_NOT, blue}, {DISPOSE_BACKGROUND, clear}, {DISPOSE_PREVIOUS, red}};
    // Pixel (2,2) is red in frame 0 and blue in frame 1, and frame 2 does not touch it, so its
    // colour in frame 2 depends on the disposal alone. Background disposal is expected to leave it
    // fully transparent, although the screen's background index 0 is red.
    for (const auto& c : cases) {
        std::string error;
        auto a = decodeGif(bytesOf(threeFrames(c.disposal)), error);
        ASSERT_TRUE(a) << error;
        ASSERT_EQ(a->frames.size(), 3u);
        EXPECT_EQ(a->frames[0].delayMs, 50);
        EXPECT_EQ(a->frames[1].delayMs, 200);
        EXPECT_EQ(a->frames[2].delayMs, 100);  // no delay plays at 100 ms
        EXPECT_EQ(at(*a, 1, 1, 1), red) << "transparent pixel shows what is under it";
        EXPECT_EQ(at(*a, 1, 2, 2), blue);
        EXPECT_EQ(at(*a, 2, 2, 2), c.afterAt22) << "disposal " << c.disposal;
        EXPECT_EQ(at(*a, 2, 0, 0), green);
        // With delays of 50, 200 and 100 ms, frame 0 runs from 0, frame 1 from 50 and frame 2 from
        // 250, and the loop is 350 ms long. So 60 falls in frame 1, 260 in frame 2, and 360 wraps
        // to 10, back in frame 0.
        EXPECT_EQ(a->frameAt(0), 0u);
        EXPECT_EQ(a->frameAt(60), 1u);
        EXPECT_EQ(a->frameAt(260), 2u);
        EXPECT_EQ(a->frameAt(350 + 10), 0u);  // loops
    }
}

TEST(GifDecoder, DamagedAndOversizedPicturesAreRefused) {
    std::string good = sandbox::promoGif(1, 64, 4), error;
    // The whole picture must decode first; otherwise the cut copies below could fail for a reason
    // other than the cut.
    auto a = decodeGif(bytesOf(good), error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->frames.size(), 4u);
    EXPECT_EQ(a->width, 64);
    // The 13 bytes of "header only" are the 6-byte signature and the 7-byte screen descriptor,
    // with nothing after them. The last two cases meet different limits: one is refused for its
    // screen size, the other for the pixels of its frames taken together.
    struct Case {
        std::string name, bytes, error;
    } cases[] = {
        {"empty", "", "not a GIF"},
        {"png", sandbox::promoIconPng(0, 16), "not a GIF"},
        {"truncated", good.substr(0, good.size() / 2), "damaged GIF"},
        {"header only", good.substr(0, 13), "not a GIF"},
        {"huge screen", sandbox::bombGif(65535, 2), "65535 x 65535 refused"},
        {"many frames", sandbox::bombGif(2000, 40), "pixels of frames refused"},
    };
    for (const auto& c : cases) {
        std::string e;
        EXPECT_FALSE(decodeGif(bytesOf(c.bytes), e)) << c.name;
        EXPECT_NE(e.find(c.error), std::string::npos) << c.name << ": " << e;
    }
}
