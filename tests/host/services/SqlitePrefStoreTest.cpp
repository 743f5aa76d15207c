// The SQLite store's own promises: acknowledged writes survive a killed
// process, damaged files are set aside, and no failure stops the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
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

// --- durability ---

void writeNumbered(host::PrefStore& p, int i) {
    // The remainder picks the type, so all three are mixed in one run: key 4 gets the float 4.25.
    // A quarter is exact in binary at these sizes, which lets holdsNumbered compare with ==.
    switch (i % 3) {
        case 0: p.setInt(keyOf(i), i * 7); break;
        case 1: p.setFloat(keyOf(i), i + 0.25f); break;
        default: p.setString(keyOf(i), "value " + std::to_string(i)); break;
    }
}

// Mirrors writeNumbered and must change with it. The defaults (-1 and the empty string) never
// equal an expected value for i from 0 up, so a missing key counts as not held.
bool holdsNumbered(host::PrefStore& p, int i) {
    switch (i % 3) {
        case 0: return p.getInt(keyOf(i), -1) == i * 7;
        case 1: return p.getFloat(keyOf(i), -1) == i + 0.25f;
        default: return p.getString(keyOf(i)) == "value " + std::to_string(i);
    }
}

// Reads one whole int from the pipe. A read may return fewer bytes than asked for, so it loops
// until all have arrived. End of file or an error gives false, and value may then be partly
// overwritten, so callers use it only after true.
bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child writes keys one by one and reports each acknowledged write; the
// parent kills it mid-stream and then looks for every reported key.
TEST(SqlitePrefStoreDurability, EveryAcknowledgedWriteSurvivesSigkill) {
    // Kills after the first write, after some, and after many, to catch the store at different
    // stages of its life.
    for (int killAfter : {1, 97, 1500}) {
        SCOPED_TRACE(killAfter);
        TempDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            host::Log log;
            host::SqlitePrefStore store(dir.path, log);
            for (int i = 0;; ++i) {  // until killed
                writeNumbered(store, i);
                // Sent only after the setter has returned, so a number in the pipe means that the
                // store had accepted that key. The child leaves this loop by the kill or by _exit,
                // and never runs on into the parent's test code.
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        // The parent has to drop its own write end, or the drain after the kill would never see
        // end of file and would block for good.
        close(pipeFds[1]);
        int acknowledged = -1, i = 0;
        while (acknowledged + 1 < killAfter && readInt(pipeFds[0], i)) acknowledged = i;
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really dead, so that its hold on the database is gone before
        // the parent opens the same file.
        waitpid(child, &status, 0);
        while (readInt(pipeFds[0], i)) acknowledged = i;  // reported before the kill
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(acknowledged, killAfter - 1);

        host::Log log;
        LogLines logged(log);
        host::SqlitePrefStore store(dir.path, log);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(logged.lines.empty());
        int lost = 0;
        // Keys count from 0, so an acknowledged value of 96 means 97 keys to look for.
        for (int k = 0; k <= acknowledged; ++k) lost += holdsNumbered(store, k) ? 0 : 1;
        EXPECT_EQ(lost, 0) << "of " << acknowledged + 1 << " acknowledged writes";
        // The write in flight at the kill is either absent or whole.
        int inFlight = acknowledged + 1;
        EXPECT_TRUE(!store.hasKey(keyOf(inFlight)) || holdsNumbered(store, inFlight));
    }
}

// --- damaged files ---

void fillRealStore(const TempDir& dir) {
    host::Log log;
    host::SqlitePrefStore store(dir.path, log);
    // 300 values of 300 bytes make at least 90,000 bytes, enough for the damages below to cut or
    // overwrite pages in a file of several pages. The store closes on return, so the damage is
    // done to a file no one has open.
    for (int i = 0; i < 300; ++i) store.setString(keyOf(i), std::string(300, static_cast<char>('a' + i % 26)));
}

// Pseudo-random bytes from a fixed seed: the same size always gives the same bytes, so a test can
// call it again to compare instead of keeping a copy. Unsigned overflow wraps by definition, and
// the top byte of the state is used.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Works on the file through a connection of its own, beside any store that has it open.
// sqlite3_open creates a missing file, which is how the unusable table gets made in an empty
// folder.
void sqlOn(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const TempDir&)> make;
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const TempDir& dir) { writeFile(fileIn(dir), garbage(8192)); }},
    {"ShortText", [](const TempDir& dir) { writeFile(fileIn(dir), "just some text\n"); }},
    {"TruncatedDatabase",
     [](const TempDir& dir) {
         fillRealStore(dir);
         // Multiplying before dividing matters: 2 / 5 on its own is 0 in integers. A file of
         // 100,000 bytes is cut to 40,000, and its intact start still looks like a database.
         fs::resize_file(fileIn(dir), fs::file_size(fileIn(dir)) * 2 / 5);
     }},
    {"OverwrittenPage",
     [](const TempDir& dir) {
         fillRealStore(dir);
         std::string bytes = readFile(fileIn(dir));
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Replaces bytes 4096 to 8191 and leaves the first 4096, with the SQLite header, as they
         // were. The size check above makes sure there is more file after the damage.
         bytes.replace(4096, 4096, garbage(4096));
         writeFile(fileIn(dir), bytes);
     }},
    {"UnusableTable",
     [](const TempDir& dir) {
         // A sound SQLite file whose prefs table has just the columns name and data. The bytes are
         // fine, so the table itself has to be found unfit.
         sqlOn(fileIn(dir), "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('key-0', 1)");
     }},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SqlitePrefStoreRecovery : public ::testing::TestWithParam<Damage> {};

TEST_P(SqlitePrefStoreRecovery, SetsTheFileAsideAndStartsFresh) {
    TempDir dir;
    const std::string file = fileIn(dir), aside = file + ".damaged-1";
    GetParam().make(dir);
    // Read before the store opens, since opening moves the file away.
    const std::string damagedBytes = readFile(file);
    {
        host::Log log;
        LogLines logged(log);
        host::SqlitePrefStore store(dir.path, log);
        ASSERT_EQ(logged.lines.size(), 1u);
        auto& [level, line] = logged.lines[0];
        EXPECT_EQ(level, LogLevel::Warning);
        EXPECT_TRUE(line.starts_with("Preference store " + file + " was damaged (")) << line;
        EXPECT_TRUE(line.ends_with("); moved it to " + aside + " and started fresh")) << line;
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
        EXPECT_TRUE(readFile(aside) == damagedBytes) << "the moved file differs from the damaged one";

        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasKey(keyOf(0)));
        store.setInt("after", 5);
    }
    host::Log log;
    LogLines logged(log);
    // The first store was closed at the end of its block. This one must find a healthy file: no
    // second warning, and the value written after the recovery is there.
    host::SqlitePrefStore reopened(dir.path, log);
    EXPECT_TRUE(logged.lines.empty());
    EXPECT_EQ(reopened.getInt("after"), 5);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqlitePrefStoreRecovery, ::testing::ValuesIn(kDamages),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SqlitePrefStore, MovesTheCompanionsToTheFirstFreeName) {
    TempDir dir;
    const std::string file = fileIn(dir);
    writeFile(file, garbage(4096));
    writeFile(file + "-wal", "old log");
    // Takes the first name, so the store has to go on to .damaged-2 and leave this file untouched.
    writeFile(file + ".damaged-1", "an earlier one");
    {
        host::Log log;
        LogLines logged(log);
        host::SqlitePrefStore store(dir.path, log);
        ASSERT_EQ(logged.at(LogLevel::Warning).size(), 1u);
        EXPECT_NE(logged.at(LogLevel::Warning)[0].find("moved it to " + file + ".damaged-2 "), std::string::npos);
    }
    EXPECT_EQ(readFile(file + ".damaged-1"), "an earlier one");
    EXPECT_TRUE(readFile(file + ".damaged-2") == garbage(4096));
    // The log moves under the same number as its database, so the two still belong together.
    EXPECT_EQ(readFile(file + ".damaged-2-wal"), "old log");
    // An old log left under this name would sit beside a fresh database that it does not belong
    // to.
    EXPECT_FALSE(fs::exists(file + "-wal"));
}

// --- nothing stops the game ---

struct Unopenable {
    const char* name;
    std::function<std::string(const TempDir&)> dataDir;  // prepares it, returns the data folder
};

const Unopenable kUnopenables[] = {
    {"FolderCannotBeMade",
     [](const TempDir& dir) {
         writeFile(dir.path + "/blocker", "a file where a folder should be");
         // A path below a regular file cannot be created even by root, so this case does not
         // depend on who runs the tests.
         return dir.path + "/blocker/data";
     }},
    {"FileIsAFolder",
     [](const TempDir& dir) {
         // A folder stands where the database file should be, so the data folder itself is usable
         // and only opening the file fails.
         fs::create_directory(fileIn(dir));
         return dir.path;
     }},
};

void PrintTo(const Unopenable& u, std::ostream* os) { *os << u.name; }

class SqlitePrefStoreFallback : public ::testing::TestWithParam<Unopenable> {};

TEST_P(SqlitePrefStoreFallback, KeepsValuesInMemoryAndSaysSo) {
    TempDir dir;
    const std::string dataDir = GetParam().dataDir(dir);
    host::Log log;
    LogLines logged(log);
    // The constructor has to cope with the failure itself: one error line, then a store that works
    // from memory.
    host::SqlitePrefStore store(dataDir, log);

    ASSERT_EQ(logged.lines.size(), 1u);
    auto& [level, line] = logged.lines[0];
    EXPECT_EQ(level, LogLevel::Error);
    EXPECT_TRUE(line.starts_with("Preference store " + dataDir + "/prefs.sqlite3 could not be opened (")) << line;
    EXPECT_TRUE(line.ends_with("keeping preferences in memory for this run only")) << line;
    EXPECT_FALSE(store.persistent());

    int heard = 0;
    store.addWriteListener([&](const std::string&, const char*, const std::string&) { ++heard; });
    store.setInt("Coins", 4);
    EXPECT_EQ(store.getInt("Coins"), 4);
    // Listeners are told of writes in this mode too, so code that depends on them sees no
    // difference.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(fs::exists(fileIn(dir) + ".damaged-1"));  // nothing was damaged
}

INSTANTIATE_TEST_SUITE_P(Unopenables, SqlitePrefStoreFallback, ::testing::ValuesIn(kUnopenables),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SqlitePrefStore, AFailedWriteIsLoggedAndNotReportedAsAWrite) {
    TempDir dir;
    host::Log log;
    LogLines logged(log);
    host::SqlitePrefStore store(dir.path, log);
    int heard = 0;
    store.addWriteListener([&](const std::string&, const char*, const std::string&) { ++heard; });
    // Removes the table behind the open store's back. Opening has already succeeded, so the
    // failure shows up in the next write and not in recovery.
    sqlOn(fileIn(dir), "DROP TABLE prefs");

    store.setInt("Coins", 1);
    // A listener hears of a write only once it is stored, so the failed one must leave the count
    // at 0.
    EXPECT_EQ(heard, 0);
    auto errors = logged.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Preference store " + fileIn(dir) + ": could not store \"Coins\" (no such table: prefs)");
}

}  // namespace
