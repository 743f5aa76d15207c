// The analytics clients: a durable queue, batches to the collector once
// started, backoff while offline or on error, nothing sent twice once
// acknowledged, the consent flags on each batch and no identifiers.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "host/analytics/Analytics.h"
#include "host/core/Log.h"
#include "host/net/Network.h"
#include "host/net/Web.h"
#include "host/testing/World.h"
#include "sandbox/Sandbox.h"

using namespace host;

namespace {

// "e0", "e1" ... (appended: GCC 12 -O3 warns on "e" + std::to_string(i), -Wrestrict).
std::string eventName(int i) {
    std::string name = "e";
    name += std::to_string(i);
    return name;
}

struct Collecting : ::testing::Test {
    sandbox::Sandbox box;
    host::testing::World world;  // the engine the clients look their services up in
    host::testing::TempDir dir;
    CurlWebClient web;
    FixedReachability reach;
    ManualClock clock;
    double now = 0;
    void SetUp() override {
        ASSERT_GT(box.start(0), 0);
        world.engine.provide<Reachability>(&reach);
        world.engine.provide<Clock>(&clock);
    }
    std::map<std::string, std::string> urls() {
        return {{"gameanalytics", box.base() + "/collect/gameanalytics"},
                {"appmetrica", box.base() + "/collect/appmetrica"},
                {"engine", box.base() + "/collect/engine"}};
    }
    std::unique_ptr<Analytics> client() {
        auto a = std::make_unique<Analytics>(dir.path(), world.engine.log, &web, urls());
        a->flags = [] { return ConsentFlags{true, true}; };
        return a;
    }
    // `seconds` of the client's time in steps of 0.1 s, waiting for each transfer.
    void run(Analytics& a, double seconds) {
        for (double end = now + seconds; now < end; now += 0.1) {
            a.poll(now);
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (web.inFlight() > 0 && std::chrono::steady_clock::now() < limit) {
                web.deliverCompletions();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    std::vector<std::string> names(const std::string& service) {
        std::vector<std::string> out;
        nlohmann::json all = box.received();
        for (auto& e : all[service]) out.push_back(e["name"]);
        return out;
    }
};

}  // namespace

TEST_F(Collecting, NothingIsSentBeforeStartThenEverythingOnceInOrder) {
    auto a = client();
    AppMetrica::reportEvent("x", {});  // no analytics service provided: dropped, nothing fails
    world.engine.provide<Analytics>(a.get());
    AppMetrica::reportEvent("Kitchen Start", {{"Level Start", nullptr}});
    AppMetrica::reportEvent("Kitchen Start", {{"Level", "Start"}});
    GameAnalytics::addDesignEvent("Kitchen Start:LevelNumber:Start", 0);
    EngineAnalytics::customEvent("Self Retention", {{"AssignAdIds", "0.5"}});
    run(*a, 3);
    EXPECT_EQ(box.requestsTo("/collect"), 0);
    EXPECT_FALSE(GameAnalytics::isInitialized());

    GameAnalytics::initialize();
    EXPECT_TRUE(GameAnalytics::isInitialized());
    run(*a, 3);
    EXPECT_EQ(names("appmetrica"), (std::vector<std::string>{"Kitchen Start", "Kitchen Start"}));
    EXPECT_EQ(names("gameanalytics"), (std::vector<std::string>{"Kitchen Start:LevelNumber:Start"}));
    EXPECT_EQ(names("engine"), (std::vector<std::string>{"Self Retention"}));
    EXPECT_EQ(a->queue().count("appmetrica"), 0);
    world.engine.provide<Analytics>(nullptr);
}

// What a batch says about the child: the consent and family flags, and the
// events with only their own fields.
TEST_F(Collecting, EachBatchCarriesTheFlagsAndNoIdentifier) {
    RecordingWebClient recording;
    Analytics a(dir.path(), world.engine.log, &recording, urls());
    a.flags = [] { return ConsentFlags{false, true}; };
    a.start();
    a.track("appmetrica", {{"kind", "event"}, {"name", "Ads"}, {"params", {{"Interstitial", "Request"}}}});
    a.poll(0);
    ASSERT_EQ(recording.sent.size(), 1u);
    const WebRequest& r = recording.sent[0].request;
    EXPECT_EQ(r.method, "POST");
    auto body = nlohmann::json::parse(r.body);
    std::set<std::string> keys;
    for (auto& [k, v] : body.items()) keys.insert(k);
    EXPECT_EQ(keys, (std::set<std::string>{"service", "consent", "family", "events"}));
    EXPECT_EQ(body["consent"], false);
    EXPECT_EQ(body["family"], true);
    std::set<std::string> eventKeys;
    for (auto& [k, v] : body["events"][0].items()) eventKeys.insert(k);
    // "id" is the event's own random id, made when it was queued; nothing names the device.
    EXPECT_EQ(eventKeys, (std::set<std::string>{"id", "kind", "name", "params", "time"}));
}

TEST_F(Collecting, OfflineAndFailingCollectorsKeepTheEventsAndRetryWithBackoff) {
    auto a = client();
    a->start();
    reach.state = NetworkReachability::NotReachable;
    a->track("appmetrica", {{"name", "one"}});
    run(*a, 2);
    EXPECT_EQ(box.requestsTo("/collect"), 0);

    reach.state = NetworkReachability::ReachableViaLocalAreaNetwork;
    box.misbehave("/collect", {"error", 0, 503});
    run(*a, 0.2);  // the first attempt fails at once
    EXPECT_EQ(box.requestsTo("/collect"), 1);
    run(*a, 1.6);  // the next only 2 s later
    EXPECT_EQ(box.requestsTo("/collect"), 1);
    run(*a, 0.5);
    EXPECT_EQ(box.requestsTo("/collect"), 2);
    run(*a, 3.4);  // then 4 s later
    EXPECT_EQ(box.requestsTo("/collect"), 2);
    for (const char* mode : {"garbage", "reset", "huge"}) {
        box.misbehave("/collect", {mode, 0, 0});
        run(*a, 10);
    }
    EXPECT_EQ(a->queue().count("appmetrica"), 1);
    EXPECT_TRUE(names("appmetrica").empty());

    box.misbehave("/collect", {});
    run(*a, 130);  // the backoff never grows past 120 s
    EXPECT_EQ(names("appmetrica"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(a->queue().count("appmetrica"), 0);
}

TEST_F(Collecting, QueuedEventsSurviveARestartAndAcknowledgedOnesAreNotSentAgain) {
    {
        auto a = client();  // never started: the launch ended before consent
        for (int i = 0; i < 120; ++i) a->track("engine", {{"name", eventName(i)}});
    }
    auto b = client();
    b->start();
    run(*b, 3);
    auto got = names("engine");
    ASSERT_EQ(got.size(), 120u);  // in batches of 50
    for (int i = 0; i < 120; ++i) EXPECT_EQ(got[size_t(i)], eventName(i));
    EXPECT_GE(box.requestsTo("/collect/engine"), 3);
    int sent = box.requestsTo("/collect/engine");
    b.reset();
    auto c = client();
    c->start();
    run(*c, 3);
    EXPECT_EQ(box.requestsTo("/collect/engine"), sent);
    EXPECT_EQ(names("engine").size(), 120u);
}

TEST(AnalyticsQueue, ASeededIdSourceRepeatsItsIdsAndNeverQueuesOneTwice) {
    // Two queues drawing from the same seed number their events alike; over events still queued
    // from a run before, a repeated id is drawn again, so every event keeps an id of its own.
    host::testing::TempDir a, b;
    Log log;
    auto seeded = [](uint64_t seed) {
        auto g = std::make_shared<std::mt19937_64>(seed);
        return [g] { return (*g)(); };
    };
    AnalyticsQueue first(a.path(), log), second(b.path(), log);
    first.idSource = seeded(7);
    second.idSource = seeded(7);
    std::vector<std::string> ids1, ids2;
    for (int i = 0; i < 3; ++i) {
        ids1.push_back(first.add("engine", {{"name", "e"}}));
        ids2.push_back(second.add("engine", {{"name", "e"}}));
    }
    EXPECT_EQ(ids1, ids2);
    {
        AnalyticsQueue again(a.path(), log);  // the next run, from the same seed, over the queued three
        again.idSource = seeded(7);
        std::set<std::string> all(ids1.begin(), ids1.end());
        for (int i = 0; i < 3; ++i) all.insert(again.add("engine", {{"name", "e"}}));
        EXPECT_EQ(all.size(), 6u);
        EXPECT_EQ(again.count("engine"), 6);
    }
}
