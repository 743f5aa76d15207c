// The behaviour every preference store shares, run against the test double
// and the SQLite store alike.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "StoreFixtures.h"
#include "host/services/PrefStore.h"
#include "host/services/SqlitePrefStore.h"

namespace {

using prefs_test::LogLines;
using prefs_test::TempDir;

// One store under test. The memory store ignores the folder; the SQLite store keeps its file
// there.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<host::PrefStore>(const std::string& dir, host::Log& log)> make;
};

const StoreKind kStores[] = {
    {"Memory", [](const std::string&, host::Log&) { return std::make_unique<host::MemoryPrefStore>(); }},
    {"Sqlite",
     [](const std::string& dir, host::Log& log) { return std::make_unique<host::SqlitePrefStore>(dir, log); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

class PrefStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    TempDir dir;
    host::Log log;
    LogLines logged{log};
    // Declared last so that it is destroyed first: the store closes while its folder and log still
    // exist. Initialising it also needs dir and log to be ready.
    std::unique_ptr<host::PrefStore> store = GetParam().make(dir.path, log);

    // Any logged line fails the test, so every case also checks that the store stays quiet. The
    // message is built only on failure, when front() has a line to return.
    void TearDown() override { EXPECT_TRUE(logged.lines.empty()) << logged.lines.front().second; }
};

TEST_P(PrefStoreContract, ReadsEachValueAsItsOwnTypeAndDefaultsOtherwise) {
    auto& p = *store;
    // Quotes and a semicolon would break an SQL statement made by pasting the value into its text.
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs; --";
    p.setInt("int", -42);
    p.setFloat("float", 0.1f);
    p.setString("string", awkward);
    p.setString("", "empty key");
    // A default string_view has a null data pointer as well as zero length; it must still be
    // stored as an empty string under an existing key.
    p.setString("empty", std::string_view{});

    struct Case {
        const char* key;
        bool has;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used below: int -1, float -1, string "def".
    const Case cases[] = {
        {"int", true, -42, -1, "def"},   {"float", true, -1, 0.1f, "def"}, {"string", true, -1, -1, awkward},
        {"", true, -1, -1, "empty key"}, {"empty", true, -1, -1, ""},      {"missing", false, -1, -1, "def"},
        {"INT", false, -1, -1, "def"},  // keys are case-sensitive
    };
    // Every key is read through all three getters. A getter of another type gives its default
    // rather than a conversion: "int" holds -42, yet getFloat returns -1.
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.hasKey(c.key), c.has);
        EXPECT_EQ(p.getInt(c.key, -1), c.asInt);
        EXPECT_EQ(p.getFloat(c.key, -1), c.asFloat);
        EXPECT_EQ(p.getString(c.key, "def"), c.asString);
    }
    EXPECT_EQ(p.getInt("missing"), 0);
    EXPECT_EQ(p.getFloat("missing"), 0.f);
    EXPECT_EQ(p.getString("missing"), "");
}

TEST_P(PrefStoreContract, KeepsExtremeValuesExactly) {
    auto& p = *store;
    for (int value : {INT_MIN, INT_MAX, 0}) {
        p.setInt("i", value);
        // The default of 1 is not among the values, so a lost 0 cannot pass as a stored one.
        EXPECT_EQ(p.getInt("i", 1), value);
    }
    for (float value : {FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, -0.f, 1.f / 3, INFINITY, -INFINITY}) {
        p.setFloat("f", value);
        float back = p.getFloat("f", 1);
        EXPECT_EQ(back, value);
        // -0.f equals 0.f, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    p.setFloat("f", NAN);
    // NaN is unequal to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(p.getFloat("f", 1)));

    // The length is needed: without it the constructor would stop at the NUL and give just "a".
    const std::string withNul("a\0b", 3);
    const std::string big(200'000, 'x');
    for (const std::string& value : {withNul, big, std::string("h\xC3\xA9llo")}) {
        p.setString("s", value);
        EXPECT_EQ(p.getString("s"), value);
    }
}

TEST_P(PrefStoreContract, OverwriteReplacesTheTypeAndDeletesRemoveKeys) {
    auto& p = *store;
    p.setInt("a", 1);
    p.setString("a", "x");
    EXPECT_EQ(p.getInt("a", 5), 5);
    EXPECT_EQ(p.getString("a"), "x");

    p.deleteKey("a");
    // Deleting an absent key is not an error, and TearDown would catch a line logged about it.
    p.deleteKey("never stored");
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getString("a", "d"), "d");

    p.setInt("b", 1);
    p.setFloat("c", 2);
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_FALSE(p.hasKey("c"));
    p.setInt("b", 3);
    p.save();
    EXPECT_EQ(p.getInt("b"), 3);
}

TEST_P(PrefStoreContract, ListenersHearEveryWriteAndNoRead) {
    auto& p = *store;
    struct Event {
        std::string key, type, text;
        bool operator==(const Event&) const = default;
    };
    // The listener captures this by reference, so it has to outlive the registration.
    std::vector<Event> events;
    int id = p.addWriteListener([&](const std::string& key, const char* type, const std::string& text) {
        events.push_back({key, type, text});
    });

    p.setInt("coins", 3);
    p.setFloat("volume", 0.1f);
    p.setString("name", "Orlo");
    p.getInt("coins");
    p.getString("name");
    p.hasKey("volume");
    p.deleteKey("volume");
    p.setInt("b", -7);
    // Expected as deletes in key order (b, coins, name), not in the order of writing. "volume" is
    // already gone and gets no second event.
    p.deleteAll();
    p.removeWriteListener(id);
    // Written after the listener is removed, so it must not appear among the events.
    p.setInt("after", 1);

    const std::vector<Event> expected = {
        {"coins", "int", "3"},
        {"volume", "float", "0.1"},
        {"name", "string", "Orlo"},
        {"volume", "delete", ""},
        {"b", "int", "-7"},
        // deleteAll: one delete per stored key
        {"b", "delete", ""},
        {"coins", "delete", ""},
        {"name", "delete", ""},
    };
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreContract, ::testing::ValuesIn(kStores),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
