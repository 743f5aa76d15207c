// Screenshots handed to the share sheet, and the reminders scheduled when the
// app first goes to the background, in the game as it boots headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AssignAdIds_QZ.h"
#include "ads/TestPanels.h"
#include "app/Game.h"
#include "host/render/ImageCodec.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"
#include "kit/ParentalGate.h"
#include "shell/GeneralScript.h"
#include "shell/PopupHandler_QZ.h"
#include "shell/SendNotificationScript.h"

namespace {

namespace fs = std::filesystem;

// Boots the headless game on the share fixtures with a set clock, so that file names and dates are
// known beforehand. The share sheet, notifications and application it runs with record what they
// are asked to do, and the tests run some frames and then read those records. Saved pictures are
// read back from disk and compared with the screen pixel by pixel.
struct SharingGame {
    host::testing::TempDir data;
    std::unique_ptr<app::Game> game;

    explicit SharingGame(const std::string& clock = "2024-03-03T10:05:07") {
        app::Options o;
        o.headless = true;
        o.echoLog = false;
        o.contentDir = host::testing::fixturePath("share");
        o.dataDir = data.path();
        // The clock gives pictures taken within one test the same second, which the test of
        // repeated names relies on.
        o.clock = clock;
        game = std::make_unique<app::Game>(o);
        std::string error;
        EXPECT_TRUE(game->bootServices(error) && game->boot(error)) << error;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0 / 60.0);
    }
    host::Engine& engine() { return game->engine(); }
    game::GeneralScript& general() { return *game::GeneralScript::_instance.get(); }
    // A cast to a reference throws std::bad_cast when the game has another kind of share sheet, so
    // a wrong setup fails at once.
    host::RecordingShareSheet& sheet() { return dynamic_cast<host::RecordingShareSheet&>(game->shareSheet()); }
    host::RecordingNotifications& notes() { return dynamic_cast<host::RecordingNotifications&>(game->notifications()); }
    std::shared_ptr<host::Texture> screen() { return engine().system<host::RenderSystem>()->captureScreen(); }
    std::shared_ptr<host::Texture> read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this line from being read as a
        // function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        // The error text is dropped; callers notice a missing or broken picture by the null they
        // get.
        return host::decodeImage(bytes, error);
    }
};

bool samePixels(const host::Texture& a, const host::Texture& b) {
    // The pointers are checked before they are followed, so a texture without pixels equals
    // nothing, not even another one without. The bytes must match exactly, which works because PNG
    // loses nothing.
    return a.width == b.width && a.height == b.height && a.rgba && b.rgba && *a.rgba == *b.rgba;
}

TEST(Screenshot, StampHasNoLeadingZerosAndThePictureNameHasNoColon) {
    // Year, month and day run together as 2024, 3, 3, and the time as 10, 5, 7. Without padding
    // the stamp cannot be split back into its parts: 1:00:57 would end in "1057" too.
    EXPECT_EQ(game::screenshotStamp({2024, 3, 3, 10, 5, 7}), "202433_1057");
    EXPECT_EQ(game::screenshotStamp({2025, 11, 15, 0, 0, 0}), "20251115_000");
    EXPECT_EQ(game::sharedPictureName("2024-03-03 10:05:07"), "pretendplay 2024-03-03 10-05-07");
}

TEST(Screenshot, ThePictureNamedAfterTheGameAndDateGoesToTheShareSheetWithTheText) {
    SharingGame g;
    g.general().TakeScreenShot(nullptr, nullptr);
    // Taking, writing and sharing the picture spread over several frames. The wait is built on the
    // script's own constant, so it follows when that changes.
    g.frames(3 + game::GeneralScript::kShareWriteFrames);
    std::string file = g.data.path() + "/cache/pictures/pretendplay 2024-03-03 10-05-07.png";
    ASSERT_TRUE(fs::exists(file));
    auto saved = g.read(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 1920);
    EXPECT_EQ(saved->height, 1080);
    // The screen is captured only now, after the sharing. The comparison holds because nothing in
    // the scene has changed since the picture was taken.
    EXPECT_TRUE(samePixels(*saved, *g.screen())) << "the picture is not the screen as shown";

    ASSERT_EQ(g.sheet().opened.size(), 1u);
    EXPECT_EQ(g.sheet().opened[0].text, "Look at our room!");
    EXPECT_EQ(g.sheet().opened[0].files, std::vector<std::string>{file});
    EXPECT_EQ(g.general().imageFinalPath, file);
    EXPECT_EQ(g.general().currentDateTime, "2024-03-03 10:05:07");

    // The text goes along even when it is empty.
    game::AssignAdIds_QZ::instance.get()->textToShare = "";
    // Called by itself, `ShareImage` takes no new picture: it opens the sheet again with the file
    // saved before.
    g.general().ShareImage();
    ASSERT_EQ(g.sheet().opened.size(), 2u);
    EXPECT_EQ(g.sheet().opened[1].text, "");
    EXPECT_EQ(g.sheet().opened[1].files, std::vector<std::string>{file});
}

TEST(Screenshot, TheDeveloperPanelSharesOneCachePictureWithItsSubjectAndText) {
    SharingGame g;
    auto* panel = g.engine().createObject("Panel")->add<game::TestAdCalls>();
    g.frames(1);
    // The name is fixed and has no date in it, so both rounds of the loop write to this one path.
    std::string file = g.data.path() + "/cache/shared/shared img.png";
    for (int i = 0; i < 2; ++i) {
        panel->TakeScreenShotAndShare();
        // In round `i` the sheet has been opened `i` times before the frames run and `i + 1` times
        // after, so each tap shares exactly once.
        EXPECT_EQ(g.sheet().opened.size(), size_t(i)) << "the picture waits for the end of the frame";
        g.frames(2);
        ASSERT_EQ(g.sheet().opened.size(), size_t(i + 1));
        const host::ShareRequest& r = g.sheet().opened.back();
        EXPECT_EQ(r.subject, "Subject goes here");
        EXPECT_EQ(r.text, "Check My Progress");
        EXPECT_EQ(r.files, std::vector<std::string>{file});
    }
    auto saved = g.read(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(samePixels(*saved, *g.screen()));
    // A default directory iterator marks the end, so the distance is the number of entries in the
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(g.data.path() + "/cache/shared"), fs::directory_iterator()), 1)
        << "the second picture replaces the first";
}

TEST(Screenshot, HidesAndShowsTheGivenObjectsOnlyForThePicture) {
    SharingGame g;
    host::Object* buttons = g.engine().find("Buttons");
    host::Object* logo = g.engine().findPath("Canvas/Logo");
    ASSERT_TRUE(buttons && logo);
    // The first object is hidden for the picture and the second is shown. Afterwards both must be
    // back as they were, the buttons visible and the logo not.
    g.general().TakeScreenShot(buttons, logo);
    g.frames(3 + game::GeneralScript::kShareWriteFrames);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(logo->activeSelf());
    auto saved = g.read(g.general().imageFinalPath);
    ASSERT_TRUE(saved);
    // Puts the scene by hand into the state the picture should have caught, so the next capture
    // can be compared with it.
    buttons->setActive(false);
    logo->setActive(true);
    EXPECT_TRUE(samePixels(*saved, *g.screen()));
    buttons->setActive(true);
    logo->setActive(false);
    // The counter-check: had the two objects no effect on the pixels, the comparison above would
    // pass for a picture that hid nothing.
    EXPECT_FALSE(samePixels(*saved, *g.screen()));
}

// Two pictures in the same second: the later keeps the earlier one and takes
// the next free name.
TEST(Screenshot, ARepeatedNameDoesNotReplaceAnEarlierPicture) {
    SharingGame first("2024-01-15T01:23:45");
    first.general().TakeScreenShot(nullptr, nullptr);
    first.frames(3 + game::GeneralScript::kShareWriteFrames);
    std::string earlier = first.data.path() + "/cache/pictures/pretendplay 2024-01-15 01-23-45.png";
    ASSERT_TRUE(fs::exists(earlier));
    auto before = fs::file_size(earlier);
    // Makes the second picture differ from the first, so that overwriting the earlier file would
    // very likely change the size compared below.
    first.engine().find("Buttons")->setActive(false);
    first.general().startRoutine(first.general().ScreenShot(nullptr, nullptr));
    first.frames(3 + game::GeneralScript::kShareWriteFrames);
    // January 15 gives "2024115", and 01:23:45 loses its leading zero to become "12345". The stamp
    // gets no suffix for the repeat; only the file name does.
    EXPECT_EQ(first.general().fileNameByDate, "2024115_12345");
    std::string later = first.data.path() + "/cache/pictures/pretendplay 2024-01-15 01-23-45_2.png";
    EXPECT_TRUE(fs::exists(later));
    EXPECT_EQ(fs::file_size(earlier), before);
    EXPECT_EQ(first.general().imageFinalPath, later);
    EXPECT_EQ(first.sheet().opened.back().files, std::vector<std::string>{later});
}

TEST(Screenshot, AFailedWriteEndsItBeforeTheShareSheetOpens) {
    SharingGame g;
    fs::create_directories(g.data.path() + "/cache");
    // A plain file in this place makes it impossible to create the folder, so the write has to
    // fail. The unnamed stream closes at the end of the statement, and the file is on disk before
    // the picture is taken. The cache folder is made first because a stream creates no folders.
    std::ofstream(g.data.path() + "/cache/pictures") << "a file where the folder belongs";
    std::vector<std::string> errors;
    g.engine().log.addSink([&](host::LogLevel level, const std::string& text) {
        if (level == host::LogLevel::Error) errors.push_back(text);
    });
    g.general().TakeScreenShot(nullptr, nullptr);
    g.frames(3 + game::GeneralScript::kShareWriteFrames);
    EXPECT_TRUE(g.sheet().opened.empty());
    // One failure gives exactly one error line; the steps after it must not run and add their own.
    EXPECT_EQ(errors.size(), 1u);
    // The path is still unset, so a failed write leaves no file name behind for a later share.
    EXPECT_EQ(g.general().imageFinalPath, "");
}

TEST(RateUs, OpensTheStorePageOnAndroidAndTheRateAddressElsewhereAndFailsWithoutStoring) {
    SharingGame g;
    g.game->prefs().setInt(game::gate::kPref, 0);  // the one-tap rating (the gate's own tests ask it)
    auto& app = dynamic_cast<host::RecordingApplication&>(g.game->application());
    auto* popup = g.engine().createObject("Popup")->add<game::PopupHandler_QZ>();
    game::AssignAdIds_QZ::instance.get()->rates_us = "http://127.0.0.1/rate";
    popup->storeDetailsPage = "http://127.0.0.1/store/apps/details";

    // The platform is read at each call, so one popup can be tried on both. The list below is in
    // call order: first `rates_us`, then the store page with "?id=" and the app's identifier
    // added.
    app.platform = host::RuntimePlatform::LinuxPlayer;
    popup->RateUs();
    app.platform = host::RuntimePlatform::Android;
    popup->RateUs();
    EXPECT_EQ(app.opened, (std::vector<std::string>{"http://127.0.0.1/rate",
                                                    "http://127.0.0.1/store/apps/details?id=" + app.identifier}));
    EXPECT_EQ(g.game->prefs().getInt("AppRate", 0), 1);

    // A second game has its own data folder, so the "AppRate" stored by the first is not seen here
    // and has to stay at its default of 0.
    SharingGame failing;
    auto& app2 = dynamic_cast<host::RecordingApplication&>(failing.game->application());
    app2.platform = host::RuntimePlatform::Android;
    auto* unset = failing.engine().createObject("Popup")->add<game::PopupHandler_QZ>();
    unset->RateUs();  // no store page set: the catch-all ends it
    EXPECT_TRUE(app2.opened.empty());
    EXPECT_EQ(failing.game->prefs().getInt("AppRate", 0), 0);
}

TEST(Reminders, ScheduledOnceOnTheFirstFocusLossAndAnEmptyListStillCounts) {
    SharingGame g;
    auto* script = g.engine().find("Services")->get<game::SendNotificationScript>();
    ASSERT_TRUE(script);
    EXPECT_EQ(g.notes().initializations, std::vector<bool>{false}) << "pending ones must stay scheduled";
    script->Data = {{"Bath time", "The tub is ready", {1, 2, 3}}, {"Snack", "Cookies!", {0, 0, 30}}};

    g.engine().applicationFocus(true);
    EXPECT_TRUE(g.notes().scheduled.empty()) << "gaining focus does nothing";
    // Focus is lost twice here. With two reminders in `Data`, a second scheduling would give four
    // entries instead of two.
    g.engine().applicationFocus(false);
    g.engine().applicationFocus(true);
    g.engine().applicationFocus(false);
    // Has to stop the test when it fails, because entries 0 and 1 are read below.
    ASSERT_EQ(g.notes().scheduled.size(), 2u);
    const host::LocalNotification& n = g.notes().scheduled[0];
    EXPECT_EQ(n.title, "Bath time");
    EXPECT_EQ(n.text, "The tub is ready");
    // The three numbers are hours, minutes and seconds: 1 * 3600 + 2 * 60 + 3 = 3723. The second
    // reminder, {0, 0, 30}, gives 30.
    EXPECT_DOUBLE_EQ(n.delaySeconds, 3723);
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.data, "Opened from Minimized Notification");
    EXPECT_DOUBLE_EQ(g.notes().scheduled[1].delaySeconds, 30);
    EXPECT_EQ(g.game->prefs().getInt("NotificationSent", 0), 1);

    // Nothing fills `Data` in this game. The mark is stored all the same, so it records that the
    // first focus loss was handled, not that a reminder was scheduled.
    SharingGame empty;
    empty.engine().applicationFocus(false);
    EXPECT_TRUE(empty.notes().scheduled.empty());
    EXPECT_EQ(empty.game->prefs().getInt("NotificationSent", 0), 1);
}

}  // namespace
