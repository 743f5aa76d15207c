// The SQLite store's write-ahead log and data folders it cannot write: a
// damaged log is noticed and kept, checkpoints leave nothing waiting in the
// log, and a read-only folder still gives what it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "StoreFixtures.h"
#include "host/services/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using host::LogLevel;
using prefs_test::fileIn;
using prefs_test::keyOf;
using prefs_test::LogLines;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

// A run that writes `count` keys and dies without closing the store (as a
// killed process does), leaving every write in the log.
void writeAndDie(const std::string& dataDir, int count) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::Log log;
        auto* store = new host::SqlitePrefStore(dataDir, log);  // never closed
        for (int i = 0; i < count; ++i) store->setInt(keyOf(i), i);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

uint32_t be32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

struct LogDamage {
    const char* name;
    std::function<void(std::string& log, size_t frameSize)> make;
    bool noticed;   // a warning and a copy
    int firstKept;  // keys 0..firstKept-1 must be readable afterwards
};

const LogDamage kLogDamages[] = {
    {"BitFlippedInAFrameOfTheMiddle", [](std::string& log, size_t frame) { log[32 + 40 * frame + 24 + 100] ^= 0x04; },
     true, 20},
    {"BitFlippedInTheHeader", [](std::string& log, size_t) { log[17] ^= 0x01; }, true, 0},
    // A write cut short by a kill was never acknowledged: nothing to say.
    {"LastFrameCutShort",
     [](std::string& log, size_t frame) { log.resize(32 + ((log.size() - 32) / frame - 1) * frame + frame / 2); },
     false, 99},
};

void PrintTo(const LogDamage& d, std::ostream* os) { *os << d.name; }

class SqliteLogDamage : public ::testing::TestWithParam<LogDamage> {};

TEST_P(SqliteLogDamage, IsNoticedKeptAsACopyAndTheWritesBeforeItStay) {
    TempDir dir;
    const std::string file = fileIn(dir), wal = file + "-wal";
    writeAndDie(dir.path, 100);
    std::string log = readFile(wal);
    ASSERT_GT(log.size(), 32u);
    const size_t frameSize = 24 + be32(log, 8);
    ASSERT_GT((log.size() - 32) / frameSize, 60u) << "the writes wait in the log";
    GetParam().make(log, frameSize);
    writeFile(wal, log);

    host::Log hostLog;
    LogLines logged(hostLog);
    {
        host::SqlitePrefStore store(dir.path, hostLog);
        EXPECT_TRUE(store.persistent());
        for (int i = 0; i < GetParam().firstKept; ++i) EXPECT_EQ(store.getInt(keyOf(i), -1), i) << keyOf(i);
        store.setInt("after", 1);
    }
    auto warnings = logged.at(LogLevel::Warning);
    if (GetParam().noticed) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with("Preference store " + file + " was damaged (")) << warnings[0];
        EXPECT_NE(warnings[0].find("kept a copy as " + file + ".damaged-1"), std::string::npos) << warnings[0];
        EXPECT_EQ(readFile(file + ".damaged-1-wal"), log) << "the damaged log is kept as it was";
        EXPECT_TRUE(fs::exists(file + ".damaged-1"));
    } else {
        EXPECT_TRUE(logged.lines.empty()) << logged.lines[0].second;
        EXPECT_FALSE(fs::exists(file + ".damaged-1"));
    }

    // The damage is behind us: the next start says nothing and has the new write.
    host::Log again;
    LogLines second(again);
    host::SqlitePrefStore store(dir.path, again);
    EXPECT_TRUE(second.lines.empty());
    EXPECT_EQ(store.getInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteLogDamage, ::testing::ValuesIn(kLogDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteLog, ACheckpointLeavesNothingWaitingInTheLog) {
    TempDir dir;
    host::Log log;
    host::SqlitePrefStore store(dir.path, log);
    for (int i = 0; i < 50; ++i) store.setInt(keyOf(i), i);
    EXPECT_GT(fs::file_size(fileIn(dir) + "-wal"), 0u);
    store.checkpoint();
    EXPECT_EQ(fs::file_size(fileIn(dir) + "-wal"), 0u);
    EXPECT_EQ(store.getInt(keyOf(49)), 49);
}

// A folder this process cannot write (as root every folder is writable, so
// the store is opened by a child that gave up root).
TEST(SqliteLog, AReadOnlyFolderGivesWhatItHoldsAndKeepsNewWritesInMemory) {
    for (bool leftInLog : {false, true}) {
        SCOPED_TRACE(leftInLog ? "the last writes are in the log" : "closed cleanly");
        TempDir dir;
        if (leftInLog) {
            writeAndDie(dir.path, 30);
        } else {
            host::Log log;
            host::SqlitePrefStore store(dir.path, log);
            for (int i = 0; i < 30; ++i) store.setInt(keyOf(i), i);
        }
        const std::string before = readFile(fileIn(dir));
        ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            host::Log log;
            LogLines logged(log);
            host::SqlitePrefStore store(dir.path, log);
            int code = 0;
            for (int i = 0; i < 30; ++i)
                if (store.getInt(keyOf(i), -1) != i) code = 11;
            store.setInt("new", 5);
            store.setInt("newer", 6);
            if (store.getInt("new") != 5 || store.getInt("newer") != 6) code = 12;
            if (store.persistent()) code = 13;
            auto warnings = logged.at(LogLevel::Warning);
            if (logged.lines.size() != 1 || warnings.size() != 1) code = 14;
            if (code)
                for (auto& [level, text] : logged.lines) fprintf(stderr, "%s\n", text.c_str());
            else if (warnings[0].find("cannot be written") == std::string::npos ||
                     warnings[0].find("keeping new preferences in memory for this run only") == std::string::npos)
                code = 15;
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        chmod(dir.path.c_str(), 0700);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not give up root, 11: a stored value missing, 12: a new "
                                             "write lost, 13: claims to persist, 14/15: not one warning";
        EXPECT_EQ(readFile(fileIn(dir)), before) << "the file is left as it was";
    }
}

}  // namespace
