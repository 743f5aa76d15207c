// The one file writer: a replacement killed at any moment leaves the old or
// the new file whole, and every failure is reported with the file untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/core/DurableFile.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<none>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("pp_durable_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

}  // namespace

TEST(DurableFile, WritesAndReplacesWhole) {
    Folder dir("replace");
    std::string file = (dir.path / "a.json").string(), error;
    ASSERT_TRUE(host::writeFileDurably(file, "first", error)) << error;
    ASSERT_TRUE(host::writeFileDurably(file, "", error)) << error;
    EXPECT_EQ(slurp(file), "");
    ASSERT_TRUE(host::writeFileDurably(file, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(slurp(file), std::string(100000, 'x'));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST(DurableFile, KilledReplacementLeavesOldOrNewWhole) {
    Folder dir("kill");
    std::string file = (dir.path / "Vudo730_MoreApps.json").string();
    std::string a(300000, 'a'), b(300000, 'b'), error;
    ASSERT_TRUE(host::writeFileDurably(file, a, error));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        if (child == 0) {
            for (int i = 0;; ++i) host::writeFileDurably(file, i % 2 ? a : b, error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 2));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string now = slurp(file);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

// Each failure is false with a reason naming the file, leaves no temporary
// file behind, and leaves what was there as it was.
TEST(DurableFile, FailuresAreReportedAndChangeNothing) {
    Folder dir("fail");
    fs::path locked = dir.path / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::path taken = dir.path / "taken";  // a folder where the file should be: the rename fails
    fs::create_directories(taken / "inside");
    std::ofstream(dir.path / "plain") << "x";

    struct Case {
        std::string file;
        const char* reason;  // the start of the error
    } cases[] = {
        {"/sys/pp-durable-test.json", "cannot write '/sys/pp-durable-test.json.tmp': "},  // unwritable even for root
        {(dir.path / "missing" / "a.json").string(), "cannot write '"},
        {(dir.path / "plain" / "a.json").string(), "cannot write '"},
        {taken.string(), "cannot rename '"},
        {(locked / "a.json").string(), "cannot write '"},  // unwritable unless run as root
    };
    for (const Case& c : cases) {
        if (c.file.rfind(locked.string(), 0) == 0 && geteuid() == 0) continue;  // root writes anywhere
        std::string error;
        EXPECT_FALSE(host::writeFileDurably(c.file, "bytes", error)) << c.file;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.file << ": " << error;
        EXPECT_FALSE(fs::exists(c.file + ".tmp")) << c.file;
    }
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
}
