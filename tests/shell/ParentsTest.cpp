// The grown-ups' gate, the privacy page's truth per configuration and the addresses links open.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/Game.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/ServicesConfig.h"
#include "host/testing/World.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "kit/ParentalGate.h"
#include "shell/PrivacyPage.h"

namespace {

// Boots a whole headless game on its own temporary data folder and works the parental gate as a
// grown-up would: read the question, add up its number words, press the pad keys. The tests look
// only at what the gate then lets through, and the privacy test changes the services of the
// running game and reads the page again. `data` is declared before `game`, so the game is
// destroyed first and its folder outlives it.
struct ParentsGame {
    host::testing::TempDir data;
    std::unique_ptr<app::Game> game;

    ParentsGame() {
        app::Options o;
        o.headless = true;
        o.echoLog = false;
        o.contentDir = host::testing::contentDir();
        o.dataDir = data.path();
        game = std::make_unique<app::Game>(o);
        std::string error;
        // `&&` keeps `boot` from running when the services failed, and either failure prints
        // `error`. A constructor cannot use the ASSERT macros, since they return from the function
        // they stand in.
        EXPECT_TRUE(game->bootServices(error) && game->boot(error)) << error;
        game->frame(1.0 / 60.0);
    }
    // The body of a destructor runs before the members go, so an open gate is closed while the
    // game still exists. The gate is worked through free functions and is not a member that would
    // be cleaned up here.
    ~ParentsGame() { game::gate::close(); }
    host::Engine& engine() { return game->engine(); }
    host::ServicesConfig& services() { return *engine().service<host::ServicesConfig>(); }

    host::Object* gateObject(const std::string& path) {
        // Looked up anew on each call, because the gate leaves the scene once it has closed. Null
        // without a gate, which makes `question` empty and `answer` 0.
        host::Object* root = engine().find("ParentalGate");
        return root ? root->find(path) : nullptr;
    }
    std::string question() {
        host::Object* q = gateObject("Card/Question");
        return q ? q->get<host::Text>()->text : std::string();
    }
    // The sum the question asks for, read from its words.
    int answer() {
        static const std::map<std::string, int> numbers = {{"zero", 0},  {"one", 1},  {"two", 2}, {"three", 3},
                                                           {"four", 4},  {"five", 5}, {"six", 6}, {"seven", 7},
                                                           {"eight", 8}, {"nine", 9}};
        std::istringstream words(question());
        std::string w;
        int sum = 0;
        while (words >> w) {
            // The last number carries the question mark: "eight?" becomes "eight" and adds 8.
            // Words that are not in the table add nothing.
            if (!w.empty() && w.back() == '?') w.pop_back();
            if (auto it = numbers.find(w); it != numbers.end()) sum += it->second;
        }
        return sum;
    }
    void press(const std::string& key) {
        host::Object* k = gateObject("Card/Pad/" + key);
        // ASSERT returns from `press` alone, so a missing key is reported by its name while `type`
        // goes on with the next one.
        ASSERT_NE(k, nullptr) << key;
        k->get<host::Button>()->click();
    }
    void type(int number) {
        // Typed digit by digit as on the pad: 12 presses Key1, Key2 and then OK.
        for (char c : std::to_string(number)) press(std::string("Key") + c);
        press("OK");
        game->frame(1.0 / 60.0);  // the closed gate goes at the frame's end
    }
};

TEST(ParentalGate, OnlyTheRightSumLetsTheActionThroughAndTheQuestionShowsNoDigits) {
    ParentsGame g;
    // A fixed seed gives the same twenty rounds of questions on each run, so a failure can be
    // repeated.
    game::gate::seedQuestions(7);
    int passed = 0;
    for (int round = 0; round < 20; ++round) {
        game::gate::ask([&] { ++passed; });
        ASSERT_TRUE(game::gate::isOpen());
        std::string q = g.question();
        SCOPED_TRACE(q);
        EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << "the numbers are asked in words";
        int sum = g.answer();
        EXPECT_GE(sum, 5);
        EXPECT_LE(sum, 18);
        g.type(sum + 1);  // wrong: closes, runs nothing
        EXPECT_FALSE(game::gate::isOpen());
        // Each finished round has added exactly one pass, so after the wrong answer the count must
        // still equal `round`.
        EXPECT_EQ(passed, round);
        game::gate::ask([&] { ++passed; });
        // The second `ask` may put another question, so the sum is read again instead of reusing
        // `sum`.
        g.type(g.answer());
        EXPECT_FALSE(game::gate::isOpen());
        EXPECT_EQ(passed, round + 1);
    }
}

TEST(ParentalGate, TheCloseButtonDropsTheActionAndSwitchedOffItRunsAtOnce) {
    ParentsGame g;
    int passed = 0;
    EXPECT_TRUE(game::gate::enabled()) << "on by default";
    game::gate::ask([&] { ++passed; });
    g.gateObject("Card/Close")->get<host::Button>()->click();
    g.game->frame(1.0 / 60.0);
    EXPECT_FALSE(game::gate::isOpen());
    EXPECT_EQ(g.engine().find("ParentalGate"), nullptr);
    EXPECT_EQ(passed, 0);

    // No frame runs between `ask` and the checks: with the gate off the action has to run inside
    // the call itself.
    game::gate::setEnabled(false);
    game::gate::ask([&] { ++passed; });
    EXPECT_FALSE(game::gate::isOpen());
    EXPECT_EQ(passed, 1);

    // Switched on again so that a gate could open here; otherwise the check below would hold
    // whatever the address was.
    game::gate::setEnabled(true);
    game::gate::openOutside("");  // no address: nothing to ask about
    EXPECT_FALSE(game::gate::isOpen());
}

TEST(PrivacyPage, SaysWhatThisCopySendsForItsSettings) {
    ParentsGame g;
    // Each name is followed by a space, hence the one at the end of the expected texts. Comparing
    // the joined names checks their order and that no other paragraph is there.
    auto names = [] {
        std::string out;
        for (const auto& p : game::privacy::pageParagraphs()) out += p.name + " ";
        return out;
    };
    // As shipped: nothing is configured, so nothing is sent and the consent mentions no ads.
    EXPECT_EQ(names(), "Stored0 Stored1 Stored2 Stored3 Sends0 Sends1 ");
    EXPECT_NE(game::privacy::pageText().find("Nothing."), std::string::npos);
    EXPECT_NE(game::privacy::consentText().find("shows no ads"), std::string::npos);
    EXPECT_FALSE(game::privacy::adsConfigured());

    // Only counting configured: the page names it alone, the consent mentions counting and no switch.
    g.services().analytics["gameanalytics"] = "http://127.0.0.1:9/collect";
    EXPECT_EQ(names(), "Stored0 Stored1 Stored2 Stored3 Sends0 Sends1 SendsCounting ");
    std::string consent = game::privacy::consentText();
    EXPECT_NE(consent.find("counts how it is played"), std::string::npos);
    // This is a plain substring search, so even a word such as "loads" in the consent text would
    // fail it.
    EXPECT_EQ(consent.find("ads"), std::string::npos) << consent;

    // Everything configured (the sandbox's form).
    std::string error;
    ASSERT_TRUE(g.services().pointAt("http://127.0.0.1:9", error)) << error;
    EXPECT_EQ(names(),
              "Stored0 Stored1 Stored2 Stored3 Sends0 Sends1 SendsSettings SendsPing SendsAds SendsCounting "
              "SendsPromotion SendsLinks ");
    EXPECT_EQ(game::privacy::pageText().find("Nothing."), std::string::npos);
    EXPECT_NE(game::privacy::consentText().find("It shows ads"), std::string::npos);
    EXPECT_TRUE(game::privacy::adsConfigured());
}

TEST(ServicesAddresses, EveryLinkAddressIsReadAndMovesWithOneBase) {
    host::testing::TempDir dir;
    std::string file = dir.path() + "/services.json";
    {
        std::ofstream out(file);
        out << R"({"services": {"storePage": "http://127.0.0.1:1/store", "moreGames": "http://127.0.0.1:1/more",
                   "privacyPolicy": "http://127.0.0.1:1/privacy", "adServers": {"admob": ""}}})";
    }
    host::ServicesConfig c;
    std::string error;
    ASSERT_TRUE(c.load(file, error)) << error;
    EXPECT_EQ(c.moreGames, "http://127.0.0.1:1/more");
    EXPECT_EQ(c.privacyPolicy, "http://127.0.0.1:1/privacy");
    EXPECT_FALSE(c.anyAdServer()) << "an empty ad server is none";
    // The base ends in a slash, yet the results hold just one between base and path. The paths do
    // not come from the file either: "/more" turns into "/more-games" and "/privacy" into
    // "/privacy-policy".
    ASSERT_TRUE(c.pointAt("http://127.0.0.1:8765/", error)) << error;
    EXPECT_EQ(c.storePage, "http://127.0.0.1:8765/store/apps/details");
    EXPECT_EQ(c.moreGames, "http://127.0.0.1:8765/more-games");
    EXPECT_EQ(c.privacyPolicy, "http://127.0.0.1:8765/privacy-policy");
    EXPECT_TRUE(c.anyAdServer());

    host::ServicesConfig shipped;
    ASSERT_TRUE(shipped.load(host::testing::contentDir() + "/services.json", error)) << error;
    EXPECT_EQ(shipped.moreGames + shipped.privacyPolicy + shipped.storePage, "") << "the shipped game links nowhere";
    EXPECT_FALSE(shipped.anyAdServer());
}

}  // namespace
