/*
 * Checks that the desktop share sheet, toasts, pictures folder and notifications leave the right
 * objects, files and counts behind. Files go to the test world's data folder or to a temporary
 * home. The sheet and the toasts need the UI system, and their parts are looked up in the scene by
 * path after a frame has run. Toasts and notifications are handed the time by the test, so nothing
 * has to wait.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/platform/desktop/DesktopServices.h"
#include "host/render/ImageCodec.h"
#include "host/testing/World.h"
#include "host/ui/Button.h"
#include "host/ui/RawImage.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, as opening a stream does not make them.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DesktopShareSheet, ShowsThePictureAndTextAndSavesACopyWithoutReplacingOne) {
    host::testing::World w;
    host::registerUiClasses(w.engine.registry());
    w.engine.addSystem(std::make_unique<host::UiSystem>(w.engine));
    host::Texture picture;
    picture.width = 4;
    picture.height = 2;
    picture.rgba = std::make_shared<std::vector<unsigned char>>(4 * 2 * 4, 200);
    std::string file = w.dataDir.path() + "/Tallowin/TempImages1.png";
    fs::create_directories(w.dataDir.path() + "/Tallowin");
    std::string error;
    ASSERT_TRUE(host::writeBytes(file, host::encodePng(picture), error)) << error;

    host::RecordingToasts toasts;
    host::DesktopShareSheet sheet(w.engine, &toasts);
    sheet.saveFolder = w.dataDir.path() + "/Pictures/pretendplay";
    // Takes the name that the sheet would save under, so the copy has to go to "TempImages1
    // (2).png".
    writeFile(sheet.saveFolder + "/TempImages1.png", "an earlier picture");
    std::vector<host::ShareRequest> heard;
    sheet.addListener([&](const host::ShareRequest& r) { heard.push_back(r); });

    sheet.setText("Look!");
    sheet.addFile(file);
    sheet.open();
    w.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].files, std::vector<std::string>{file});
    host::Object* root = sheet.sheetObject();
    ASSERT_TRUE(root);
    host::Object* shown = w.engine.findPath("ShareSheet/Card/Picture");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get<host::RawImage>()->texture->width, 4);
    EXPECT_EQ(w.engine.findPath("ShareSheet/Card/Text")->get<host::Text>()->text, "Look!");

    w.engine.findPath("ShareSheet/Card/Save")->get<host::Button>()->click();
    w.step();
    EXPECT_FALSE(sheet.sheetObject());
    EXPECT_EQ(readFile(sheet.saveFolder + "/TempImages1.png"), "an earlier picture");
    // Compares the raw bytes, so the saved copy must be identical to the shared file.
    EXPECT_EQ(readFile(sheet.saveFolder + "/TempImages1 (2).png"), readFile(file));
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Saved in Pictures/pretendplay"});

    // A new request starts empty; Close saves nothing.
    sheet.open();
    EXPECT_EQ(heard.back().text, "");
    EXPECT_TRUE(heard.back().files.empty());
    w.engine.findPath("ShareSheet/Card/Close")->get<host::Button>()->click();
    w.step();
    EXPECT_FALSE(sheet.sheetObject());
    EXPECT_FALSE(fs::exists(sheet.saveFolder + "/TempImages1 (3).png"));
}

TEST(DesktopToasts, DrawnOverTheGameForTheirTimeAndANewOneReplacesTheLast) {
    host::testing::World w;
    host::registerUiClasses(w.engine.registry());
    w.engine.addSystem(std::make_unique<host::UiSystem>(w.engine));
    host::DesktopToasts toasts(w.engine);
    std::vector<std::string> heard;
    toasts.addListener([&](const std::string& text, float) { heard.push_back(text); });
    toasts.show("Saved", 2);
    w.step();
    // The toast's time starts at this first update, not at show(), so its two seconds run from 10
    // to 12 and it is still up at 11.9.
    toasts.update(10.0);
    ASSERT_TRUE(toasts.shownObject());
    EXPECT_EQ(w.engine.findPath("Toast/Back/Text")->get<host::Text>()->text, "Saved");
    toasts.update(11.9);
    EXPECT_TRUE(toasts.shownObject());
    toasts.show("Again");
    w.step();
    // The new toast starts its own time at 12.0, the moment the first would have ended.
    toasts.update(12.0);
    EXPECT_EQ(w.engine.findPath("Toast/Back/Text")->get<host::Text>()->text, "Again");
    // With no time passed to show(), the toast is gone after the short time, and it ends as soon
    // as that time is reached.
    toasts.update(12.0 + host::Toasts::kShortSeconds);
    w.step();
    EXPECT_FALSE(toasts.shownObject());
    EXPECT_FALSE(w.engine.findPath("Toast"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Saved", "Again"}));
}

TEST(PicturesFolder, ReadsTheUsersDirsFileAndFallsBackToPictures) {
    host::testing::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    // Otherwise the configuration folder of the user running the test could be read instead of the
    // one under HOME.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(host::picturesFolder(), home.path() + "/Pictures");
    // The value holds a literal $HOME, which must be replaced by the home folder.
    writeFile(home.path() + "/.config/user-dirs.dirs", "# made by xdg-user-dirs\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(host::picturesFolder(), home.path() + "/Bilder");
}

TEST(DesktopNotifications, KeptInTheDataFolderUntilDueAndCancelledOnlyWhenAsked) {
    // No desktop session here: showing fails quickly, once with a warning.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    host::testing::World w;
    // With the clock fixed here, delays of 60 and 3600 seconds make the two notifications due at
    // 1060 and 4600.
    int64_t now = 1000;
    {
        // The scope ends this object's life, so the next one can know the notifications only from
        // the data folder.
        host::DesktopNotifications n(w.dataDir.path());
        n.now = [&] { return now; };
        n.initialize(false);
        n.schedule({"Bath time", "The tub is ready", 60, "icon_0", "icon_1", "data"});
        n.schedule({"Snack", "Cookies", 3600, "icon_0", "icon_1", "data"});
    }
    host::DesktopNotifications later(w.dataDir.path());
    later.initialize(false);
    EXPECT_EQ(later.pendingCount(), 2u) << "an earlier run's notifications stay scheduled";
    // One second early delivers nothing; at exactly 1060 the first one goes out.
    later.deliverDue(1059);
    EXPECT_EQ(later.pendingCount(), 2u);
    later.deliverDue(1060);
    EXPECT_EQ(later.pendingCount(), 1u);
    // A fresh object counts what the folder holds, so the removal must have been written at
    // delivery.
    EXPECT_EQ(host::DesktopNotifications(w.dataDir.path()).pendingCount(), 1u) << "delivery is kept too";
    // True cancels what is pending, in the folder too, while false above kept it.
    later.initialize(true);
    EXPECT_EQ(later.pendingCount(), 0u);
    EXPECT_EQ(host::DesktopNotifications(w.dataDir.path()).pendingCount(), 0u);
}

}  // namespace
