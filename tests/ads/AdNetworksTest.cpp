// The four adapters, the rewarded and interstitial flows and the lock
// overlays, on the real web client against the sandbox's ad networks.
#include <gtest/gtest.h>

#include "ads/AdCard.h"
#include "ads/AdNetworks.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "ads/RewardedFlows.h"
#include "app/Game.h"
#include "host/analytics/Analytics.h"
#include "host/analytics/AnalyticsSystem.h"
#include "host/audio/AudioSource.h"
#include "host/modules/Modules.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/testing/World.h"
#include "host/ui/Button.h"
#include "kit/ParentalGate.h"
#include "sandbox/Sandbox.h"

using namespace game;
using adnet::Network;
using J = nlohmann::json;

namespace {

// Runs the game's ad scripts in a test world, with the sandbox answering as the four networks.
// NetWorld registers classes and systems, provides the services, clears the ad state shared
// between tests and builds the object that carries the ad scripts. Tests then start the networks,
// ask for an ad through an adapter, a flow or a lock overlay, and play frames. Results are read
// from the recorder's events, the toasts, the log and the saved preferences. Frames and web
// answers have to advance together, which is what pump() and play() are for.
struct NetWorld : host::testing::World {
    sandbox::Sandbox box;
    host::CurlWebClient web;
    host::ServicesConfig services;
    host::Recorder recorder;
    host::FixedRemoteSettings remote;
    host::FixedReachability reach;
    host::ScriptedPinger pinger;
    host::ManualClock clock;
    host::Analytics analytics{dataDir.path(), engine.log, nullptr, {}};
    AssignAdIds_QZ* ids = nullptr;
    std::vector<std::string> toasts;

    // The argument is keyed by network, for example {"admob": {"fill": 0.0}}. It reaches the
    // sandbox before any request is made, so it holds from the first load on.
    explicit NetWorld(nlohmann::json ads = nlohmann::json::object()) : box(nlohmann::json{{"ads", ads}}) {
        host::registerHostClasses(engine.registry());
        host::addHostSystems(engine);
        engine.addSystem(std::make_unique<host::NetworkSystem>(engine));
        engine.addSystem(std::make_unique<host::AnalyticsSystem>(engine));
        app::registerGameScripts(engine.registry());
        EXPECT_GT(box.start(0), 0);
        std::string error;
        EXPECT_TRUE(services.pointAt(box.base(), error)) << error;
        services.pingTarget = "127.0.0.1";
        // The engine is given plain addresses of this world's members, so they have to stay in
        // place for as long as scripts run.
        engine.provide<host::WebClient>(&web);
        engine.provide<host::ServicesConfig>(&services);
        engine.provide<host::Recorder>(&recorder);
        engine.provide<host::RemoteSettings>(&remote);
        engine.provide<host::Reachability>(&reach);
        engine.provide<host::Pinger>(&pinger);
        engine.provide<host::Clock>(&clock);
        engine.provide<host::Analytics>(&analytics);
        recorder.onRecord = [this](const nlohmann::json& e) {
            if (e.value("event", "") == "toast") toasts.push_back(e.value("text", ""));
        };
        // Ads are held back while this preference is 0, so the tests start from a player who has
        // agreed.
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt(gate::kPref, 0);  // the one-tap flows: no grown-ups' gate in front of the video
        // The networks, both requester slots and the flag below are static and outlive a world.
        // Without this a test would begin with the ads and requesters of the one before.
        adnet::reset();
        adslots::rewarded().reset();
        adslots::interstitial().reset();
        AdsInitilizer::PersonlizedAds = false;
        host::Object* o = create("Services");
        ids = o->add<AssignAdIds_QZ>();
        ids->admobInterstial = "admob-inter";
        ids->admobRewarded = "admob-rewarded";
        ids->LovinInter = "max-inter";
        ids->LovinRewarded = "max-rewarded";
        ids->IsForFamily = true;
        auto* caller = o->add<AdsCaller_QZ>();
        caller->isSplash = true;
        ids->adCaller.reset(caller);
        o->add<CheckInternetConnectivity_QZ>();
        o->add<AddReporting>();
        o->add<WatchRewardedVideoAd_QZ>();
        o->add<InterstitialBasedItemsUnlocking_QZ>();
        // Runs the scripts' first frame, so they are set up before a test calls them.
        step();
    }
    ~NetWorld() {
        // Runs while the web client and the engine still exist; the members are destroyed after
        // this body.
        adnet::reset();
        // analytics is a member and so is gone before the engine, which belongs to the base class.
        // Withdrawing it here keeps the engine from holding a dead pointer during its own
        // teardown.
        engine.provide<host::Analytics>(nullptr);
    }
    void startAll() {
        for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin}) adnet::start(n);
        step();
        pump();
    }
    // Frames until the web requests in flight have ended and been delivered.
    void pump() {
        // The count is checked anew each round, so loads that a start answer sets off are waited
        // for too. The cap of 400 rounds, at most about 20 s of settling, ends the loop if a
        // request hangs. Each round also runs a frame, so some game time passes.
        for (int i = 0; i < 400 && web.inFlight() > 0; ++i) {
            web.settle(0.05);
            step();
        }
    }
    // `seconds` of frames, delivering web answers as they come.
    void play(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame, so a product of 47.999 still
        // gives 48 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            web.settle(0.0);
            step();
            // Answers are waited for at once, so a slow server does not eat into the game time
            // under test. The frames this adds come on top, so slightly more than the asked
            // seconds may pass.
            if (web.inFlight() > 0) pump();
        }
    }
    int traced(const char* event, const char* what, const std::string& network = "") const {
        int n = 0;
        // The name is looked for under "what" and, where that is absent, under "call". Without a
        // network the events of all networks are counted.
        for (auto& e : recorder.events)
            if (e.value("event", "") == event && e.value("what", e.value("call", "")) == what &&
                (network.empty() || e.value("network", "") == network))
                ++n;
        return n;
    }
    std::vector<double> retries(const char* format) const {
        std::vector<double> out;
        for (auto& e : recorder.events)
            if (e.value("call", "") == "retry" && e.value("format", "") == format)
                out.push_back(e["after"].get<double>());
        return out;
    }
    // A lockable item (a button) with its rewarded lock overlay named `key`.
    DestroyableRewardedAdCaller_QZ* lockedItem(const std::string& key, RewardedVideoType type, int count = 1) {
        host::Object* item = create("Toy");
        // The member follows the newest item, so after a second call w.button is the second item's
        // button.
        button = item->add<host::Button>();
        host::Object* overlay = create(key, item);
        // Kept inactive while the script is added and filled in, so that the lock first wakes with
        // its type and video count set and not with the defaults.
        overlay->setActive(false);
        auto* lock = overlay->add<DestroyableRewardedAdCaller_QZ>();
        lock->rewardedVideoType = type;
        lock->unLockOnVideoCount = count;
        overlay->setActive(true);
        step();
        return lock;
    }
    host::Button* button = nullptr;
};

}  // namespace

// -------------------------------------------------------------- chains ---

TEST(AdChains, RewardedFallsThroughNetworksWithoutFillToTheFirstWithOne) {
    // Three networks answer without a fill, which leaves MAX, on the sandbox's default settings,
    // as the one that can show a video.
    NetWorld w(J{{"admob", {{"fill", 0.0}}}, {"ironsource", {{"fill", 0.0}}}, {"zelto", {{"fill", 0.0}}}});
    w.remote.set("showAds", true);
    w.startAll();
    WatchRewardedVideoAd_QZ::instance->CallRewardedAd();
    w.play(1.5);
    EXPECT_EQ(w.traced("ad-client", "card", "admob"), 0);
    EXPECT_EQ(w.traced("ad-client", "card", "applovin"), 1) << "MAX is the first with a fill";
    // The misses on the way to MAX stay silent; the player is not told of a failure when a video
    // follows.
    EXPECT_TRUE(w.toasts.empty());
}

TEST(AdChains, WithNoFillAnywhereNothingShowsAndTheRequesterIsToldByName) {
    NetWorld w(J{{"admob", {{"fill", 0.0}}},
                 {"ironsource", {{"fail", true}}},
                 {"zelto", {{"fill", 0.0}}},
                 {"applovin", {{"fill", 0.0}}}});
    w.remote.set("showAds", true);
    w.startAll();
    auto* lock = w.lockedItem("LockedBall", RewardedVideoType::PremanentUnlock);
    lock->CallRewardedVideo();
    w.play(1.5);
    EXPECT_EQ(w.traced("ad-client", "card"), 0);
    EXPECT_FALSE(adnet::adOnScreen());
    int failed = 0;
    // The message must be addressed to the overlay by its object name. At least one is asked for,
    // since more than one report is acceptable, while the toast below has to be single.
    for (auto& e : w.recorder.events)
        failed += e.value("event", "") == "ad-message" && e.value("message", "") == "RewardedVideoFailed" &&
                  e.value("to", "") == "LockedBall";
    EXPECT_GE(failed, 1);
    EXPECT_EQ(w.toasts, (std::vector<std::string>{"Sorry,No Video Available"})) << "one tap, one failure toast";
    EXPECT_FALSE(w.button->enabled()) << "still locked";
    // The next tap is a request of its own, with its own toast.
    lock->CallRewardedVideo();
    w.play(1.5);
    // Two in total, one for each tap, so whatever holds back repeated toasts is renewed with a new
    // request.
    EXPECT_EQ(w.toasts.size(), 2u);
}

// -------------------------------------------------------------- adapters ---

TEST(AdAdapters, TheStartQueriesShapeOfAllFour) {
    // Before start every query answers false; after start and a fill, true.
    NetWorld w;
    struct Case {
        Network n;
        bool rewarded;
    };
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin}) {
        SCOPED_TRACE(adnet::nameOf(n));
        EXPECT_FALSE(adnet::hasInterstitial(n));
        EXPECT_FALSE(adnet::hasRewarded(n));
    }
    w.startAll();
    w.pump();
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin}) {
        SCOPED_TRACE(adnet::nameOf(n));
        EXPECT_TRUE(adnet::hasInterstitial(n));
        EXPECT_TRUE(adnet::hasRewarded(n));
    }
    // The family flag was set on the ids script in NetWorld's constructor; here it must have
    // reached the load queries of all four networks.
    for (const char* net : {"admob", "applovin", "ironsource", "zelto"})
        for (auto& q : w.box.adQueries(net)) EXPECT_NE(q.find("family=1"), std::string::npos) << net << " " << q;
}

TEST(AdAdapters, AdMobAsksForNonPersonalisedAdsUnlessTheUserAgreed) {
    // Without consent (the flag as every launch leaves it after CallAdsNow) every AdMob load carries
    // npa=1; with it, npa=0.
    for (bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        NetWorld w;
        // Set after the world is built, because the constructor clears it, and before startAll(),
        // which sends the first loads.
        AdsInitilizer::PersonlizedAds = consent;
        w.startAll();
        w.pump();
        auto queries = w.box.adQueries("admob");
        // Without this an empty list would pass the loop below with nothing checked.
        ASSERT_FALSE(queries.empty());
        for (auto& q : queries) EXPECT_NE(q.find(consent ? "npa=0" : "npa=1"), std::string::npos) << q;
    }
}

TEST(AdAdapters, AdMobNotReadyStartsAFreshLoadAndAPaidVideoIsNoFailure) {
    NetWorld w(J{{"admob", {{"fill", 0.0}}}});
    w.startAll();
    auto* admob = IntitializeAdmobAds_QZ::instance();
    // Counted from here because the start-up has already asked for a load. Two calls must add
    // exactly two.
    int before = admob->interstitialLoads;
    EXPECT_FALSE(admob->HasAdmobInterstitialAvailable());
    EXPECT_FALSE(admob->HasAdmobInterstitialAvailable());
    EXPECT_EQ(admob->interstitialLoads, before + 2) << "every not-ready answer asks for a load";
    EXPECT_EQ(w.web.inFlight(), 1u) << "the dropped interstitial took its load with it";
    w.pump();
    // The server begins to fill after the earlier loads have come back empty. The first question
    // below still answers no but sets off a load, and after the pump the second answers yes.
    w.box.setAdNetwork("admob", {{"fill", 1.0}, {"length", 10.0}});
    EXPECT_FALSE(admob->HasRewardedAvailable());
    w.pump();
    ASSERT_TRUE(admob->HasRewardedAvailable());
    host::Object* requester = w.create("Requester");
    adslots::rewarded().reset(requester);
    adnet::showRewarded(Network::AdMob);
    // One second more than the video's 10, enough to cover its end and the messages that follow.
    w.play(11);
    std::vector<std::string> messages;
    for (auto& e : w.recorder.events)
        if (e.value("event", "") == "ad-message") messages.push_back(e.value("message", ""));
    // The list holds all ad messages of the test, so a failure sent next to the payment would show
    // up as a second entry.
    EXPECT_EQ(messages, (std::vector<std::string>{"VideoWatches"})) << "a paid video is not reported as failed";
    EXPECT_TRUE(w.logged("HandleRewardBasedVideoRewarded event received for 1 reward"));
    EXPECT_TRUE(admob->HasRewardedAvailable()) << "the next video loaded right after the reward";
}

TEST(AdAdapters, MaxRetriesFailedLoadsAfter2_4_8SecondsAndResetsOnSuccess) {
    NetWorld w(J{{"applovin", {{"fail", true}}}});
    adnet::start(Network::AppLovin);
    w.step();
    w.pump();
    // The wait doubles with each failure in a row: 2 to the power of the attempt number, so 2, 4
    // and 8 s for attempts 1, 2 and 3. The load at start-up was the first failure.
    EXPECT_EQ(w.retries("interstitial"), (std::vector<double>{2}));
    // These 2 s bring the first retry, whose failure sets the wait to 4. The next 4 s bring the
    // second, whose failure sets it to 8.
    w.play(2.0);
    w.play(4.0);
    EXPECT_EQ(w.retries("interstitial"), (std::vector<double>{2, 4, 8}));
    EXPECT_EQ(IntiizeLovin_QZ::instance()->interstitialRetryAttempt, 3);
    // The server recovers while the third retry is still waiting, so the load sent after the 8 s
    // succeeds.
    w.box.setAdNetwork("applovin", {{"fail", false}});
    w.play(8.0);
    EXPECT_EQ(IntiizeLovin_QZ::instance()->interstitialRetryAttempt, 0);
    EXPECT_TRUE(adnet::hasInterstitial(Network::AppLovin));
    EXPECT_EQ(w.retries("interstitial").size(), 3u) << "no retry after the success";
}

TEST(AdAdapters, MaxMutesTheGameWhileItsAdShowsAndRestoresTheVolume) {
    NetWorld w(J{{"applovin", {{"length", 6.0}}}});
    // Not the full volume, so that restoring the saved value can be told from simply setting 1.
    host::audio::setMasterVolume(0.5f);
    w.startAll();
    ASSERT_TRUE(adnet::hasInterstitial(Network::AppLovin));
    adnet::showInterstitial(Network::AppLovin);
    // Checked before a frame has run: the sound is off by the time the show call returns. The old
    // volume is kept in the preferences meanwhile.
    EXPECT_FLOAT_EQ(host::audio::masterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(w.prefs.getFloat("AudioListenerVolume", -1), 0.5f);
    w.play(7);
    EXPECT_FLOAT_EQ(host::audio::masterVolume(), 0.5f);
    // A rewarded video: restored at the reward and again at the close; the next one loads while it plays.
    adnet::showRewarded(Network::AppLovin);
    EXPECT_FLOAT_EQ(host::audio::masterVolume(), 0.0f);
    w.play(7);
    // The volume is put back twice for a rewarded video, and the second time must give 0.5 as well
    // and not the 0 of the muted game.
    EXPECT_FLOAT_EQ(host::audio::masterVolume(), 0.5f);
    EXPECT_TRUE(adnet::hasRewarded(Network::AppLovin));
    EXPECT_TRUE(w.logged("Rewarded ad received reward"));
}

TEST(AdAdapters, IronSourcePaysOnCloseAndZeltoCountsASkippedVideoAsWatched) {
    NetWorld w(
        J{{"ironsource", {{"length", 20.0}, {"choice", "close"}}}, {"zelto", {{"length", 20.0}, {"choice", "skip"}}}});
    w.startAll();
    host::Object* requester = w.create("Requester");
    adslots::rewarded().reset(requester);
    adnet::showRewarded(Network::IronSource);
    // The close control shows at 5 s, so 6 s cover the early end of a 20 s video.
    w.play(6);
    int watched = 0;
    for (auto& e : w.recorder.events) watched += e.value("message", "") == "VideoWatches";
    EXPECT_EQ(watched, 1) << "closed early and still paid";
    EXPECT_TRUE(w.logged("zelto-script: I got RewardedVideoAdClosedEvent"));

    adslots::interstitial().reset(requester);
    auto* zelto = IntitializeZeltoAds_QZ::instance();
    ASSERT_TRUE(zelto->HasVideoAd());
    adnet::showInterstitial(Network::Zelto);
    w.play(6);
    int adWatched = 0;
    for (auto& e : w.recorder.events) adWatched += e.value("message", "") == "AdWatched";
    EXPECT_EQ(adWatched, 1);
    EXPECT_TRUE(w.logged("video ad Skipped loading it again "));
    // A skipped rewarded video pays nothing and keeps its flag.
    adnet::showRewarded(Network::Zelto);
    w.play(6);
    // Counted again over the whole record, so the 1 expected below is still ironSource's payment
    // and the skipped Zelto video has added none.
    watched = 0;
    for (auto& e : w.recorder.events) watched += e.value("message", "") == "VideoWatches";
    EXPECT_EQ(watched, 1);
    EXPECT_TRUE(zelto->IsRewardedLoaded);
}

TEST(AdAdapters, ZeltoShowsItsBannerWhereAskedOnceItHasStartedAndTheStripShowsItsPicture) {
    NetWorld w(J{{"zelto", {{"startDelay", 1.0}}}});
    adnet::start(Network::Zelto);
    auto* zelto = IntitializeZeltoAds_QZ::instance();
    zelto->ShowBannerWithPlace(IntitializeZeltoAds_QZ::BannerPosition::TOP_CENTER);
    w.pump();  // the start-up answer: a second to go
    EXPECT_FALSE(zelto->transport().bannerShowing());
    // Stays short of the 1 s delay even with the few frames pump() has run. The next second then
    // passes it for certain.
    w.play(0.8);
    EXPECT_FALSE(zelto->transport().bannerShowing()) << "not before the network has started";
    w.play(1.0);
    ASSERT_TRUE(zelto->transport().bannerShowing());
    w.play(0.2);
    host::Object* strip = w.engine.findPath("AdBanner/Strip");
    ASSERT_TRUE(strip);
    EXPECT_GT(strip->localPosition.y, 400) << "at the top edge";
    // Half the strip's width may be at most 660, so the whole strip at most 1320, which leaves 300
    // free on either side of a half-width of 960.
    EXPECT_LE(strip->rectSize.x / 2, 960 - 300) << "clear of the corner buttons";
    EXPECT_TRUE(adnet::bannerPictureShown());
    zelto->HideBanner();
    // The strip is taken down by a later frame and not inside HideBanner(), so a few frames have
    // to run first.
    w.play(0.1);
    EXPECT_FALSE(w.engine.findPath("AdBanner/Strip"));
}

TEST(AdAdapters, NoAdComesOnScreenBeforeConsentOrOverAnother) {
    NetWorld w;
    w.startAll();
    // Consent is withdrawn after the ads have loaded, so a missing ad cannot be what keeps the
    // screen empty. The same call works once the preference is back at 1.
    w.prefs.setInt("PrivacyPolicy", 0);
    adnet::showInterstitial(Network::AdMob);
    EXPECT_FALSE(adnet::adOnScreen());
    w.prefs.setInt("PrivacyPolicy", 1);
    adnet::showInterstitial(Network::AdMob);
    EXPECT_TRUE(adnet::adOnScreen());
    adnet::showRewarded(Network::AppLovin);
    // Counts cards over the whole test: AdMob's one, with none from the refused call before it or
    // from MAX's attempt on top of it.
    EXPECT_EQ(w.traced("ad-client", "card"), 1);
}

// ------------------------------------------------------------- unlocking ---

TEST(Unlocking, EachKindOpensAsItSaysAndKeepsItAcrossVisits) {
    struct Case {
        RewardedVideoType type;
        int count;
        int videosToOpen;
        bool openNextVisit;
    };
    for (Case k :
         {Case{RewardedVideoType::TempUnlock, 1, 1, false}, Case{RewardedVideoType::PremanentUnlock, 1, 1, true},
          Case{RewardedVideoType::VideoCountUnlock, 3, 3, true}}) {
        SCOPED_TRACE(int(k.type));
        NetWorld w(J{{"admob", {{"length", 5.0}}}});
        w.startAll();
        auto* lock = w.lockedItem("LockedTeddy", k.type, k.count);
        EXPECT_FALSE(w.button->enabled());
        // A Ref and not a raw pointer, because unlocking destroys the overlay and the Ref then
        // tests false. The lock script goes with it, so the loop checks the overlay before it uses
        // lock again.
        host::Ref<host::Object> overlay(&lock->object());
        for (int v = 1; v <= k.videosToOpen; ++v) {
            ASSERT_TRUE(overlay) << "video " << v;
            lock->CallRewardedVideo();
            w.play(1.5);  // the ping
            w.play(6);    // the video
            // With a count of 3 the button must stay off after videos 1 and 2 and come on after
            // the third, so opening too early fails as well as not opening.
            EXPECT_EQ(w.button->enabled(), v == k.videosToOpen) << "after video " << v;
        }
        EXPECT_FALSE(overlay) << "the overlay is gone";
        // The next visit: a fresh item with an overlay of the same name.
        w.lockedItem("LockedTeddy", k.type, k.count);
        EXPECT_EQ(w.button->enabled(), k.openNextVisit);
    }
}

TEST(Unlocking, AClosedVideoLeavesTheItemLocked) {
    NetWorld w(J{{"admob", {{"length", 30.0}, {"choice", "close"}}}});
    w.startAll();
    w.lockedItem("LockedDrum", RewardedVideoType::PremanentUnlock);
    auto* lock = w.engine.find("LockedDrum")->get<DestroyableRewardedAdCaller_QZ>();
    lock->CallRewardedVideo();
    // Covers the ping and the 5 s until the viewer can close, far short of the video's 30 s.
    w.play(8);
    EXPECT_FALSE(w.button->enabled());
    // The preference that records an unlock bears the overlay's own name, and it must not have
    // been written.
    EXPECT_EQ(w.prefs.getInt("LockedDrum", 0), 0);
    EXPECT_NE(std::find(w.toasts.begin(), w.toasts.end(), "Rewarded Video Ad Failed"), w.toasts.end());
}

TEST(Unlocking, AnInterstitialOverlayOpensWhenTheNextInterstitialEnds) {
    NetWorld w(J{{"admob", {{"length", 5.0}}}});
    w.startAll();
    host::Object* item = w.create("Drawer");
    auto* button = item->add<host::Button>();
    host::Object* overlay = w.create("DrawerLock", item);
    auto* lock = overlay->add<DestroyableInterstitialAdCaller_QZ>();
    // Set before the first frame, so the lock starts with the right type.
    lock->interstitialAdType = InterstitialAdType::PermanentUnlock;
    w.step();
    EXPECT_FALSE(button->enabled());
    lock->CallInterstitialAdForReward();
    w.play(1.5);
    w.play(6);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(w.prefs.getInt("DrawerLock", 0), 1);
    // The slot is emptied after the ad, so a later interstitial does not reward this overlay
    // again.
    EXPECT_FALSE(adslots::interstitial());
}

TEST(Unlocking, WhenOnlyTheVendorNetworkHasAnInterstitialMaxIsAskedToLoadFirst) {
    // AdMob and MAX have nothing to show, while Zelto has a short video.
    NetWorld w(J{{"admob", {{"fill", 0.0}}}, {"applovin", {{"fill", 0.0}}}, {"zelto", {{"length", 5.0}}}});
    w.remote.set("showAds", true);
    w.startAll();
    w.play(1);
    host::Object* item = w.create("Drawer");
    item->add<host::Button>();
    host::Object* overlay = w.create("DrawerLock", item);
    auto* lock = overlay->add<DestroyableInterstitialAdCaller_QZ>();
    lock->interstitialAdType = InterstitialAdType::PermanentUnlock;
    w.step();
    lock->CallInterstitialAdForReward();
    w.play(1.5);
    // The calls in order: MAX's load comes before the vendor network's show.
    std::vector<std::string> calls;
    for (auto& e : w.recorder.events)
        if (e.value("event", "") == "ad" &&
            (e.value("call", "") == "LoadInterstitial" || e.value("call", "") == "ShowInterstitial"))
            calls.push_back(e.value("network", "") + " " + e.value("call", ""));
    // The whole list is compared, so this also rules out a second load request and a show by
    // another network.
    EXPECT_EQ(calls, (std::vector<std::string>{"AppLovin LoadInterstitial", "Zelto ShowInterstitial"}));
    EXPECT_EQ(w.traced("ad-client", "card", "zelto"), 1);
}
