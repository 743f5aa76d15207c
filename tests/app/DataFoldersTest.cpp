// The game's folders: the data folder and the cache folder apart, and an
// earlier version's caches moved out of the data folder at start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "host/testing/World.h"

namespace fs = std::filesystem;

namespace {

// An output stream does not create missing folders, so they are made first; the picture in
// `Tallowin` depends on it.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(DataFolders, DefaultsFollowXdgAndAGivenDataFolderKeepsItsCache) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    // The values are copied because `setenv` may invalidate what `getenv` returned. Afterwards the
    // old pointers are only compared with null.
    std::string savedData = oldData ? oldData : "", savedCache = oldCache ? oldCache : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("XDG_CACHE_HOME", "/x/cache", 1);
    EXPECT_EQ(app::defaultDataDir(), "/x/data/pretendplay");
    EXPECT_EQ(app::defaultCacheDir("/x/data/pretendplay", false), "/x/cache/pretendplay");
    // With `true` the cache goes inside the given data folder, and the XDG cache path set above is
    // ignored.
    EXPECT_EQ(app::defaultCacheDir("/tmp/run", true), "/tmp/run/cache");
    // A variable that was unset is unset again, not left as an empty string.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldCache ? setenv("XDG_CACHE_HOME", savedCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
}

TEST(DataFolders, AnEarlierVersionsCachesMoveOutAtStartAndTheDataStays) {
    host::testing::TempDir data, cache;
    writeFile(data.path() + "/remote_settings.json", "{}");
    writeFile(data.path() + "/Vudo730_MoreApps.json", "{}");
    writeFile(data.path() + "/MoreAppIcon_0.png", "icon");
    writeFile(data.path() + "/Tallowin/TempImages202433_1057.png", "a picture");
    writeFile(data.path() + "/notifications.json", "[]");
    writeFile(data.path() + "/analytics.sqlite3", "");
    app::Options options;
    options.headless = true;
    options.echoLog = false;
    options.contentDir = std::string(PP_SOURCE_DIR) + "/tests/fixtures/minimal";
    options.dataDir = data.path();
    options.cacheDir = cache.path();
    app::Game game(options);
    std::string error;
    // The files must have moved by the time this returns; the game itself is never booted here.
    ASSERT_TRUE(game.bootServices(error)) << error;
    for (const char* moved : {"remote_settings.json", "Vudo730_MoreApps.json", "MoreAppIcon_0.png"}) {
        EXPECT_FALSE(fs::exists(data.path() + "/" + moved)) << moved;
        EXPECT_TRUE(fs::exists(cache.path() + "/" + moved)) << moved;
    }
    // The old picture folder disappears too, and its picture lands directly in `pictures` without
    // the `Tallowin` level.
    EXPECT_FALSE(fs::exists(data.path() + "/Tallowin"));
    EXPECT_TRUE(fs::exists(cache.path() + "/pictures/TempImages202433_1057.png"));
    // `prefs.sqlite3` was not written above, so finding it shows that starting the services
    // creates it in the data folder.
    for (const char* kept : {"notifications.json", "analytics.sqlite3", "prefs.sqlite3"})
        EXPECT_TRUE(fs::exists(data.path() + "/" + kept)) << kept;
}
