// The ad clients against the sandbox's four ad networks on a loopback port.
#include <gtest/gtest.h>

#include <chrono>

#include "host/services/AdClient.h"
#include "host/services/Web.h"
#include "sandbox/Sandbox.h"

using namespace host;

namespace {

// Joins a sandbox, the real web client and a record of ad events. Tests build a client with
// client(), let its loads finish with pump(), then run the shown ad with play(). Network time is
// real, while ad time is only what update() is given. The rig has to outlive its clients, which
// hold a pointer to its web client and a callback into it.
struct AdRig {
    sandbox::Sandbox box;
    CurlWebClient web;
    std::vector<AdEvent> events;
    double longestDelivery = 0;
    // A constructor cannot use the fatal assertions, so a sandbox that fails to start is recorded
    // here and the test goes on.
    AdRig() { EXPECT_GT(box.start(0), 0); }

    std::unique_ptr<AdClient> client(const std::string& network) {
        auto c = std::make_unique<AdClient>(network, &web, box.base() + "/ads/" + network);
        // Set before start(), so that no event can be missed.
        c->onEvent = [this](const AdEvent& e) { events.push_back(e); };
        c->start("key", true, true);
        c->update(0);
        return c;
    }
    // Lets the requests end and delivers them, timing each completion point.
    void pump(double seconds = 8) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (web.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
            // The waiting is done in settle(), outside the timed part, so longestDelivery holds
            // only what a frame would pay for delivering answers.
            web.settle(0.05);
            auto t0 = std::chrono::steady_clock::now();
            web.deliverCompletions();
            longestDelivery =
                std::max(longestDelivery, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    int count(AdEventKind k) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : events) n += e.kind == k;
        return n;
    }
    // Plays the ad on screen in frames of 1/60 s; the seconds it took.
    double play(AdClient& c, double limit = 200) {
        // This is simulated time, so a 30 s ad takes no 30 s to test. An ad that never closes
        // stops at the limit and fails the caller's check instead of hanging it. The result can
        // overshoot by about one frame, 0.017 s, hence the tolerance of 0.05 in the tests.
        double t = 0;
        while (c.showing() && t < limit) {
            c.update(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
};

}  // namespace

TEST(AdClient, EachNetworkLoadsWithItsConsentFormAndTheFamilyFlagAndNoIdentifier) {
    struct Case {
        const char* network;
        const char* consent;
    };
    // Each network has its own consent parameter, so the expected text differs by row, while the
    // family flag is the same for all.
    for (Case c : {Case{"admob", "npa=1"}, Case{"applovin", "has_user_consent=true"},
                   Case{"ironsource", "consent=true"}, Case{"zelto", "gdpr_consent=true"}}) {
        SCOPED_TRACE(c.network);
        AdRig rig;
        auto client = rig.client(c.network);
        client->load(AdFormat::Rewarded, "unit 1");
        rig.pump();
        ASSERT_EQ(rig.count(AdEventKind::Loaded), 1);
        EXPECT_TRUE(client->isReady(AdFormat::Rewarded, "unit 1"));
        auto q = rig.box.adQueries(c.network);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NE(q[0].find(c.consent), std::string::npos) << q[0];
        EXPECT_NE(q[0].find("family=1"), std::string::npos) << q[0];
        // Searched as fragments anywhere in the query, so a longer parameter name containing one
        // of them fails too.
        for (const char* id : {"device", "idfa", "gaid", "advertising", "android_id"})
            EXPECT_EQ(q[0].find(id), std::string::npos) << q[0];
    }
}

TEST(AdClient, ARewardedVideoPlaysItsLengthPaysThenCloses) {
    AdRig rig;
    rig.box.setAdNetwork("admob", {{"length", 12.0}});
    auto c = rig.client("admob");
    c->load(AdFormat::Rewarded, "r");
    rig.pump();
    c->show(AdFormat::Rewarded, "r");
    ASSERT_TRUE(c->showing());
    EXPECT_FALSE(c->isReady(AdFormat::Rewarded, "r")) << "a shown ad is used up";
    double t = rig.play(*c);
    EXPECT_NEAR(t, 12.0, 0.05);
    ASSERT_GE(rig.events.size(), 3u);
    // The reward must come directly before the close, so that whoever reacts to Closed already
    // knows whether it was earned.
    EXPECT_EQ(rig.events[rig.events.size() - 2].kind, AdEventKind::RewardEarned);
    EXPECT_EQ(rig.events.back().kind, AdEventKind::Closed);
    EXPECT_TRUE(rig.events.back().completed);
}

TEST(AdClient, TheViewersChoiceDecidesTheEnd) {
    struct Case {
        const char* choice;
        bool skippable;
        double seconds;  // when the ad ends
        bool paid;
    };
    // Closing ends the 30 s ad after 5 s without pay even when it is not skippable. Skipping does
    // so only if the ad allows it; in the last row the choice has no effect, so the ad runs to its
    // end and pays.
    for (Case k : {Case{"watch", true, 30, true}, Case{"close", false, 5, false}, Case{"skip", true, 5, false},
                   Case{"skip", false, 30, true}}) {
        SCOPED_TRACE(std::string(k.choice) + (k.skippable ? " skippable" : ""));
        AdRig rig;
        rig.box.setAdNetwork("zelto", {{"length", 30.0}, {"choice", k.choice}, {"skippable", k.skippable}});
        auto c = rig.client("zelto");
        c->load(AdFormat::Rewarded, "rewardedVideo");
        rig.pump();
        c->show(AdFormat::Rewarded, "rewardedVideo");
        EXPECT_NEAR(rig.play(*c), k.seconds, 0.05);
        EXPECT_EQ(rig.count(AdEventKind::RewardEarned), k.paid ? 1 : 0);
    }
}

TEST(AdClient, TheCloseControlShowsWithinFiveSecondsAndATapClosesThere) {
    AdRig rig;
    rig.box.setAdNetwork("applovin", {{"length", 60.0}, {"skippable", false}});
    auto c = rig.client("applovin");
    c->load(AdFormat::Interstitial, "i");
    rig.pump();
    c->show(AdFormat::Interstitial, "i");
    c->closeNow();  // a tap before the control shows waits for it
    // 240 frames are 4 s, one short of the control. The tap made at the start is remembered, so
    // the ad closes 1 s later, at 5 s instead of 60, and does not count as completed.
    for (int i = 0; i < 60 * 4; ++i) c->update(1.0 / 60);
    ASSERT_TRUE(c->showing());
    EXPECT_FALSE(c->showing()->closeVisible);
    EXPECT_NEAR(rig.play(*c), 1.0, 0.05);
    EXPECT_FALSE(rig.events.back().completed);
}

TEST(AdClient, NoFillFailureAndHostileServersAreFailedLoadsThatCostNoFrame) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        const char* misbehave;
    };
    for (const Case& k : {Case{"no fill", {{"fill", 0.0}}, ""}, Case{"failure", {{"fail", true}}, ""},
                          Case{"bad length", {{"length", -3}}, ""}, Case{"garbage", {}, "garbage"},
                          Case{"huge", {}, "huge"}, Case{"reset", {}, "reset"}, Case{"stall", {}, "stall"}}) {
        SCOPED_TRACE(k.name);
        AdRig rig;
        // A row sets either the network's settings or a misbehaviour of the server; whichever it
        // leaves empty is not applied.
        if (!k.settings.empty()) rig.box.setAdNetwork("ironsource", k.settings);
        if (*k.misbehave) rig.box.misbehave("/ads/ironsource", {k.misbehave, 0, 503});
        auto c = rig.client("ironsource");
        c->load(AdFormat::Interstitial, "DefaultInterstitial");
        // The stalled server never answers, so the client's own time limit has to end that load
        // within these 8 s.
        rig.pump(8);
        ASSERT_EQ(rig.count(AdEventKind::FailedToLoad), 1);
        EXPECT_EQ(rig.count(AdEventKind::Loaded), 0);
        EXPECT_FALSE(c->isReady(AdFormat::Interstitial, "DefaultInterstitial"));
        // Showing an ad that is not loaded must answer with an event too, or a caller waiting for
        // the ad to end would wait for good.
        c->show(AdFormat::Interstitial, "DefaultInterstitial");
        EXPECT_FALSE(c->showing()) << "nothing comes on screen";
        EXPECT_EQ(rig.count(AdEventKind::FailedToShow), 1);
        EXPECT_LT(rig.longestDelivery, 0.25);
    }
}

TEST(AdClient, AFillRateFillsThatShareOfLoads) {
    AdRig rig;
    rig.box.setAdNetwork("admob", {{"fill", 0.5}});
    auto c = rig.client("admob");
    for (int i = 0; i < 4; ++i) {
        c->load(AdFormat::Interstitial, "i");
        rig.pump();
    }
    // The counts are exact, so the sandbox has to spread its fills evenly over the loads: 0.5 of
    // four is two every time, not just on average.
    EXPECT_EQ(rig.count(AdEventKind::Loaded), 2);
    EXPECT_EQ(rig.count(AdEventKind::FailedToLoad), 2);
}

TEST(AdClient, WithoutAServerEveryLoadFailsAtTheNextUpdateAndNothingIsSent) {
    CurlWebClient web;
    AdClient c("admob", &web, "");
    std::vector<AdEvent> events;
    c.onEvent = [&](const AdEvent& e) { events.push_back(e); };
    c.load(AdFormat::Interstitial, "i");
    c.update(0);
    EXPECT_TRUE(events.empty()) << "a load before start is ignored";
    c.start("", false, false);
    c.load(AdFormat::Interstitial, "i");
    EXPECT_TRUE(events.empty()) << "never inside load()";
    // The failure is held until the next update, so a caller's event handler never runs while the
    // caller is still inside load().
    c.update(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEventKind::FailedToLoad);
    // No address was even tried: the failure comes from the client itself, not from a request that
    // went wrong.
    EXPECT_TRUE(web.requested().empty());
}

TEST(AdClient, ParsesOnlyWellFormedAnswers) {
    // A well-formed refusal is a normal answer and gives an empty result; only a malformed one
    // throws.
    EXPECT_FALSE(parseAdAnswer(R"({"fill": false})"));
    auto f = parseAdAnswer(R"({"fill": true, "creative": "/c.png", "length": 7, "skippable": true, "choice": "skip"})");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->length, 7);
    EXPECT_EQ(f->choice, AdChoice::Skip);
    // Among these are a fill that is a number instead of a truth value, an ad without its
    // creative, a length of 1e9 and a choice that does not exist. None may be replaced by a
    // default.
    for (const char* bad : {"", "[]", "{}", R"({"fill": 1})", R"({"fill": true, "length": 5})",
                            R"({"fill": true, "creative": "c", "length": 1e9})",
                            R"({"fill": true, "creative": "c", "length": 5, "choice": "stay"})"})
        EXPECT_THROW(parseAdAnswer(bad), std::runtime_error) << bad;
}
