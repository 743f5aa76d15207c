// Caches that an earlier version kept in the data folder move to the cache
// folder at start: once, losing nothing, leaving the data where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/Log.h"
#include "host/services/DataFolder.h"
#include "host/testing/World.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string cacheName(const std::string& name) {
    if (name == "remote_settings.json" || name.rfind("Promo_", 0) == 0) return name;
    if (name == "Shared") return "pictures";
    if (name == "cache") return "older";
    return "";
}

}  // namespace

TEST(DataFolder, MovesCachesOutOnceWithoutLossAndLeavesTheData) {
    host::testing::TempDir data, cache;
    host::Log log;
    writeFile(data.path() + "/prefs.sqlite3", "the store");
    writeFile(data.path() + "/notifications.json", "[]");
    writeFile(data.path() + "/remote_settings.json", "old settings");
    writeFile(data.path() + "/Promo_1.png", "icon");
    writeFile(data.path() + "/Shared/a.png", "picture a");
    writeFile(data.path() + "/Shared/b.png", "picture b (old)");
    writeFile(data.path() + "/Shared/deeper/c.png", "picture c");
    // The cache folder already has some of these names.
    writeFile(cache.path() + "/remote_settings.json", "new settings");
    writeFile(cache.path() + "/pictures/b.png", "picture b (new)");

    EXPECT_EQ(host::moveCachesOut(data.path(), cache.path(), cacheName, log), 5);

    // The data stays.
    EXPECT_EQ(readFile(data.path() + "/prefs.sqlite3"), "the store");
    EXPECT_EQ(readFile(data.path() + "/notifications.json"), "[]");
    // The caches are gone from the data folder and all in the cache folder,
    // a taken name kept beside under a free one.
    for (const char* gone : {"remote_settings.json", "Promo_1.png", "Shared"})
        EXPECT_FALSE(fs::exists(data.path() + "/" + gone)) << gone;
    EXPECT_EQ(readFile(cache.path() + "/remote_settings.json"), "new settings");
    EXPECT_EQ(readFile(cache.path() + "/remote_settings (2).json"), "old settings");
    EXPECT_EQ(readFile(cache.path() + "/Promo_1.png"), "icon");
    EXPECT_EQ(readFile(cache.path() + "/pictures/a.png"), "picture a");
    EXPECT_EQ(readFile(cache.path() + "/pictures/b.png"), "picture b (new)");
    EXPECT_EQ(readFile(cache.path() + "/pictures/b (2).png"), "picture b (old)");
    EXPECT_EQ(readFile(cache.path() + "/pictures/deeper/c.png"), "picture c");

    // Once: a second start finds nothing to move and changes nothing.
    EXPECT_EQ(host::moveCachesOut(data.path(), cache.path(), cacheName, log), 0);
    EXPECT_FALSE(fs::exists(cache.path() + "/remote_settings (3).json"));
}

TEST(DataFolder, AWholeFolderCountsItsFilesAndTheCacheFolderItselfStays) {
    host::testing::TempDir data, parent;
    host::Log log;
    writeFile(data.path() + "/Shared/a.png", "a");
    writeFile(data.path() + "/Shared/x/b.png", "b");
    std::string cache = parent.path() + "/not/made/yet";
    EXPECT_EQ(host::moveCachesOut(data.path(), cache, cacheName, log), 2);
    EXPECT_EQ(readFile(cache + "/pictures/x/b.png"), "b");

    writeFile(data.path() + "/remote_settings.json", "kept");
    EXPECT_EQ(host::moveCachesOut(data.path(), data.path(), cacheName, log), 0);
    EXPECT_EQ(readFile(data.path() + "/remote_settings.json"), "kept");

    // A cache folder inside the data folder, under a name that is a cache
    // itself, is not moved into itself.
    writeFile(data.path() + "/cache/x.png", "x");
    EXPECT_EQ(host::moveCachesOut(data.path(), data.path() + "/cache", cacheName, log), 1);
    EXPECT_EQ(readFile(data.path() + "/cache/x.png"), "x");
    EXPECT_EQ(readFile(data.path() + "/cache/remote_settings.json"), "kept");
}
