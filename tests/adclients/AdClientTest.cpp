// The four ad network clients and their shared transport, against the
// sandbox's ad networks on a loopback port.
#include <gtest/gtest.h>

#include <chrono>

#include "adclients/AdIronSourceClient.h"
#include "adclients/AdMaxClient.h"
#include "adclients/AdMobClient.h"
#include "adclients/AdTransport.h"
#include "adclients/AdZeltoClient.h"
#include "host/net/Web.h"
#include "sandbox/Sandbox.h"

using namespace host;

namespace {

// Checks four ad network clients over a real web client and a local sandbox server. Rig owns the
// server and the web client, while Net gives the differently shaped clients one set of calls and
// writes their callbacks down as strings that tests compare. A test starts a client, asks for
// loads, pumps until the answers are in, shows an ad and plays it out. Two kinds of time are in
// play: pump() waits in real time for web requests, while update() advances ad and start-up time
// by the seconds it is given. An answer therefore needs a pump, and a delay or an ad's length
// needs updates.
struct Rig {
    sandbox::Sandbox box;
    // Declared after box, so it is destroyed before the server it talks to. The clients keep a
    // pointer to it, so a Net has to be declared after its Rig and go first.
    CurlWebClient web;
    double longestDelivery = 0;
    Rig() { EXPECT_GT(box.start(0), 0); }
    std::string server(const std::string& network) { return box.base() + "/ads/" + network; }

    // Lets the requests end and delivers them, timing each completion point.
    void pump(double seconds = 8) {
        // The limit is a ceiling and not a wait: the loop ends as soon as nothing is in flight.
        // Running out of time raises no failure here, so it is the caller's next expectation that
        // notices a missing answer.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (web.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
            web.settle(0.05);
            // The clock starts after settle(), which may wait on the network, so that just the
            // callbacks and their parsing are measured. The maximum is kept across pumps for the
            // test that bounds the cost of hostile answers.
            auto t0 = std::chrono::steady_clock::now();
            web.deliverCompletions();
            longestDelivery =
                std::max(longestDelivery, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    }
};

// One network's client behind the shape the four share, with its own events
// written down by name as they come.
struct Net {
    // Tests hold the adapters as unique_ptr<Net>, so deleting one through the base needs this to
    // be virtual.
    virtual ~Net() = default;
    virtual AdTransport& transport() = 0;
    virtual void start(bool consent, bool family) = 0;
    virtual bool started() = 0;
    virtual void loadInterstitial() = 0;
    virtual bool interstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewarded() = 0;
    virtual bool rewardedReady() = 0;
    virtual void showRewarded() = 0;
    virtual void update(double dt) { transport().update(dt); }
    std::vector<std::string> events;
    // Set by the start-up callbacks of AdMob and Max. Iron and Zelto leave it false and ask their
    // client or its transport instead.
    bool startedSignal = false;
    void note(std::string e) { events.push_back(std::move(e)); }
};

// AdMob's ads are objects with handlers of their own, so the adapter holds the current one of each
// kind and wires it anew at each load. The handlers capture this, which is why the adapter must
// stay at one address while an ad is alive.
struct AdMob : Net {
    AdMobClient c;
    std::shared_ptr<AdMobClient::InterstitialAd> inter;
    std::shared_ptr<AdMobClient::RewardedAd> rewarded;
    AdMob(Rig& r) : c(&r.web, r.server("admob")) {}
    AdTransport& transport() override { return c.transport(); }
    void start(bool consent, bool family) override {
        // Kept for later, because this adapter passes consent along with each ad request and not
        // through a call on the client.
        consent_ = consent;
        c.setTagForUnderAgeOfConsent(family);
        c.initialize([this] { startedSignal = true; });
    }
    bool started() override { return startedSignal; }
    AdMobClient::Request request() const { return {{{"npa", consent_ ? "1" : "0"}}}; }
    void loadInterstitial() override {
        // Assigning the new ad releases the adapter's hold on the previous one, and with it a load
        // still under way. The handlers are attached before load(), so no event can come too early
        // to be noted.
        inter = c.createInterstitial("admob-inter");
        inter->onAdLoaded = [this] { note("loaded"); };
        inter->onAdFailedToLoad = [this](const std::string&) { note("failed to load"); };
        inter->onAdOpening = [this] { note("opening"); };
        inter->onAdFailedToShow = [this](const std::string&) { note("failed to show"); };
        inter->onAdClosed = [this] { note("closed"); };
        inter->load(request());
    }
    // No ad object exists before the first load, so the null test makes the answer a plain no.
    bool interstitialReady() override { return inter && inter->isLoaded(); }
    // There is no null test here: a load must have been asked for first, even if it then failed.
    void showInterstitial() override { inter->show(); }
    void loadRewarded() override {
        rewarded = c.createRewarded("admob-rewarded");
        rewarded->onAdLoaded = [this] { note("loaded"); };
        rewarded->onAdFailedToLoad = [this](const std::string&) { note("failed to load"); };
        rewarded->onAdOpening = [this] { note("opening"); };
        // The reward's type becomes part of the note, so a reward of type "reward" reads "earned
        // reward", the string the payment tests look for.
        rewarded->onUserEarnedReward = [this](const AdMobClient::Reward& r) { note("earned " + r.type); };
        rewarded->onAdClosed = [this] { note("closed"); };
        rewarded->load(request());
    }
    bool rewardedReady() override { return rewarded && rewarded->isLoaded(); }
    void showRewarded() override { rewarded->show(); }
    bool consent_ = false;
};

struct Max : Net {
    AdMaxClient c;
    Max(Rig& r) : c(&r.web, r.server("applovin")) {
        // Makes a handler that notes an event name and its ad unit, for example "hidden
        // max-rewarded". The handler keeps the bare name pointer, which is fine for string
        // literals but would dangle for a temporary string.
        auto info = [this](const char* name) {
            // The parentheses matter: " " + unit makes a std::string first, to which the name can
            // be added. Without them two character pointers would be added, which does not
            // compile.
            return [this, name](const std::string& unit, const AdMaxClient::AdInfo&) { note(name + (" " + unit)); };
        };
        c.onInterstitialLoaded = info("loaded");
        c.onInterstitialLoadFailed = [this](const std::string&, const AdMaxClient::ErrorInfo& e) {
            note(std::string("load failed ") + AdMaxClient::codeName(e.code));
        };
        c.onInterstitialDisplayed = info("displayed");
        c.onInterstitialHidden = info("hidden");
        c.onInterstitialClicked = info("clicked");
        c.onRewardedAdLoaded = info("loaded");
        c.onRewardedAdDisplayed = info("displayed");
        c.onRewardedAdHidden = info("hidden");
        c.onRewardedAdClicked = info("clicked");
        // Noted without the unit, so the payment tests look for exactly "received reward".
        c.onRewardedAdReceivedReward = [this](const std::string&, const AdMaxClient::Reward&,
                                              const AdMaxClient::AdInfo&) { note("received reward"); };
        c.onSdkInitialized = [this] { startedSignal = true; };
    }
    AdTransport& transport() override { return c.transport(); }
    void start(bool consent, bool family) override {
        // Consent, the family flag and the key go in before initializeSdk(), so they are in place
        // when the first request is made.
        c.setHasUserConsent(consent);
        c.setIsAgeRestrictedUser(family);
        c.setSdkKey("sdk-key");
        c.initializeSdk();
    }
    // Asks for both the callback and the client's own state, so a client that reports one without
    // the other does not count as started.
    bool started() override { return startedSignal && c.isInitialized(); }
    void loadInterstitial() override { c.loadInterstitial("max-inter"); }
    bool interstitialReady() override { return c.isInterstitialReady("max-inter"); }
    void showInterstitial() override { c.showInterstitial("max-inter"); }
    void loadRewarded() override { c.loadRewardedAd("max-rewarded"); }
    bool rewardedReady() override { return c.isRewardedAdReady("max-rewarded"); }
    void showRewarded() override { c.showRewardedAd("max-rewarded"); }
};

struct Iron : Net {
    AdIronSourceClient c;
    Iron(Rig& r) : c(&r.web, r.server("ironsource")) {
        // For events whose name says enough. As in Max, the name pointer is kept and has to be a
        // literal.
        auto plain = [this](const char* name) { return [this, name] { note(name); }; };
        c.onRewardedVideoAvailabilityChanged = [this](bool a) { note(a ? "available" : "unavailable"); };
        c.onRewardedVideoAdOpened = plain("opened");
        c.onRewardedVideoAdStarted = plain("started");
        c.onRewardedVideoAdEnded = plain("ended");
        c.onRewardedVideoAdRewarded = [this](const AdIronSourceClient::Placement& p) {
            // The amount goes into the note, so a placement that pays 1 gives "rewarded 1" and a
            // wrong amount fails the comparison.
            note("rewarded " + std::to_string(p.rewardAmount));
        };
        c.onRewardedVideoAdClosed = plain("closed");
        c.onRewardedVideoAdClicked = [this](const AdIronSourceClient::Placement&) { note("clicked"); };
        c.onInterstitialAdReady = plain("ready");
        c.onInterstitialAdLoadFailed = [this](const AdIronSourceClient::Error& e) {
            // The code separates the kinds of failure: the failed-load test expects 2 for no fill
            // and 1 for errors and malformed answers.
            note("load failed " + std::to_string(e.code));
        };
        c.onInterstitialAdOpened = plain("opened");
        c.onInterstitialAdShowSucceeded = plain("show succeeded");
        c.onInterstitialAdClicked = plain("clicked");
        c.onInterstitialAdClosed = plain("closed");
    }
    AdTransport& transport() override { return c.transport(); }
    void start(bool consent, bool family) override {
        c.setConsent(consent);
        c.setMetaData("is_child_directed", family ? "true" : "false");
        c.init("app-key");
    }
    // No start-up callback is wired in this adapter, so the transport is asked directly.
    bool started() override { return c.transport().isStarted(); }
    void loadInterstitial() override { c.loadInterstitial(); }
    bool interstitialReady() override { return c.isInterstitialReady(); }
    void showInterstitial() override { c.showInterstitial(); }
    void loadRewarded() override {}  // the client keeps one available by itself
    bool rewardedReady() override { return c.isRewardedVideoAvailable(); }
    void showRewarded() override { c.showRewardedVideo(); }
    // Runs the client's own update, where Net::update would go straight to the transport and pass
    // the client by.
    void update(double dt) override { c.update(dt); }
};

// This client reports through a listener and not through separate callbacks, so the adapter is the
// listener and registers its own address. It must not be copied or moved afterwards; make() builds
// it on the heap, where it stays put.
struct Zelto : Net, AdZeltoClient::Listener {
    AdZeltoClient c;
    Zelto(Rig& r) : c(&r.web, r.server("zelto")) {
        // Names the placements that are not interstitials. "video" is left undefined, yet the
        // click test expects it to be sent as format=interstitial.
        c.definePlacement("rewardedVideo", AdFormat::Rewarded);
        c.definePlacement("bannerPlacement", AdFormat::Banner);
        c.addListener(this);
    }
    void onReady(const std::string& p) override { note("ready " + p); }
    void onFinished(const std::string& p, AdZeltoClient::Result r) override {
        // One callback covers three outcomes, so the result is added as a last word: "finished
        // rewardedVideo skipped" is an early end and "finished rewardedVideo finished" a paid one.
        note("finished " + p +
             (r == AdZeltoClient::Result::Finished  ? " finished"
              : r == AdZeltoClient::Result::Skipped ? " skipped"
                                                    : " failed"));
    }
    void onError(const std::string&) override { note("error"); }
    void onStarted(const std::string& p) override { note("started " + p); }
    AdTransport& transport() override { return c.transport(); }
    void start(bool consent, bool family) override {
        // The metadata is set before initialize(), and the tests expect to find it in the load
        // queries as gdpr_consent=true and family=1.
        c.setMetaData("gdpr", "consent", consent ? "true" : "false");
        c.setMetaData("privacy", "mode", family ? "app" : "none");
        c.initialize("game-id", false);
    }
    bool started() override { return c.isInitialized(); }
    void loadInterstitial() override { c.load("video"); }
    bool interstitialReady() override { return c.isReady("video"); }
    void showInterstitial() override { c.show("video"); }
    void loadRewarded() override { c.load("rewardedVideo"); }
    bool rewardedReady() override { return c.isReady("rewardedVideo"); }
    void showRewarded() override { c.show("rewardedVideo"); }
};

// A name that matches none of the first three gives a Zelto, so a misspelt network is not reported
// here.
std::unique_ptr<Net> make(const std::string& network, Rig& r) {
    if (network == "admob") return std::make_unique<AdMob>(r);
    if (network == "applovin") return std::make_unique<Max>(r);
    if (network == "ironsource") return std::make_unique<Iron>(r);
    return std::make_unique<Zelto>(r);
}

// Starts a network against the sandbox and lets its start-up answer come.
std::unique_ptr<Net> started(const std::string& network, Rig& r, bool consent = true, bool family = true) {
    // pump() brings the start answer in, and update(0) lets the client act on it without any ad
    // time passing. With a start-up delay the expectation below would fail, so the delay test
    // calls make() and start() itself.
    auto n = make(network, r);
    n->start(consent, family);
    r.pump();
    n->update(0);
    EXPECT_TRUE(n->started()) << network;
    return n;
}

// Plays the ad on screen in frames of 1/60 s; the seconds it took.
double play(Net& n, double limit = 200) {
    // Counts simulated seconds, so a 30 s ad takes 1800 quick frames and no real wait. It returns
    // 0 when nothing is showing, and the limit stops the loop if an ad does not end.
    double t = 0;
    while (n.transport().showing() && t < limit) {
        n.update(1.0 / 60);
        t += 1.0 / 60;
    }
    return t;
}

const char* const kNetworks[] = {"admob", "applovin", "ironsource", "zelto"};

}  // namespace

// ---------------------------------------------------- the four clients ---

TEST(AdNetworkClients, EachStartsAndLoadsWithItsConsentFormTheFamilyFlagAndNoIdentifier) {
    struct Case {
        const char* network;
        const char* consent;
    };
    for (Case c : {Case{"admob", "npa=1"}, Case{"applovin", "has_user_consent=true"},
                   Case{"ironsource", "consent=true"}, Case{"zelto", "gdpr_consent=true"}}) {
        SCOPED_TRACE(c.network);
        Rig rig;
        auto n = started(c.network, rig);
        // One start request per client: a second would mean that the start-up was repeated.
        EXPECT_EQ(rig.box.adStarts(c.network), 1);
        n->loadRewarded();
        n->loadInterstitial();
        rig.pump();
        EXPECT_TRUE(n->rewardedReady());
        EXPECT_TRUE(n->interstitialReady());
        auto q = rig.box.adQueries(c.network);
        // One query for the rewarded video and one for the interstitial. For ironSource the first
        // comes from the client itself, as the adapter's loadRewarded() does nothing, so an extra
        // automatic load would show up here as a third.
        ASSERT_EQ(q.size(), 2u);
        for (const std::string& query : q) {
            EXPECT_NE(query.find(c.consent), std::string::npos) << query;
            EXPECT_NE(query.find("family=1"), std::string::npos) << query;
            // These are plain substring searches over the whole query, values included. "key"
            // therefore also catches the values "sdk-key" and "app-key" that the adapters pass at
            // start-up.
            for (const char* id : {"device", "idfa", "gaid", "advertising", "android_id", "key"})
                EXPECT_EQ(query.find(id), std::string::npos) << query;
        }
    }
}

TEST(AdNetworkClients, APaidRewardedVideoRaisesEachNetworksOwnEventsInOrder) {
    struct Case {
        const char* network;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"admob", {"loaded", "opening", "earned reward", "closed"}},
        {"applovin", {"loaded max-rewarded", "displayed max-rewarded", "received reward", "hidden max-rewarded"}},
        // ironSource keeps a video available: the next one is asked for at the close.
        {"ironsource", {"available", "unavailable", "opened", "started", "ended", "rewarded 1", "closed", "available"}},
        {"zelto", {"ready rewardedVideo", "started rewardedVideo", "finished rewardedVideo finished"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.network);
        Rig rig;
        // Set before the start, because ironSource asks for its first video by itself and would
        // otherwise get one of another length.
        rig.box.setAdNetwork(k.network, {{"length", 8.0}});
        auto n = started(k.network, rig);
        n->loadRewarded();
        rig.pump();
        ASSERT_TRUE(n->rewardedReady());
        n->showRewarded();
        EXPECT_FALSE(n->rewardedReady()) << "a shown ad is used up";
        // The margin of 0.05 s is three frames of 1/60 s, room for rounding in the summed frame
        // times.
        EXPECT_NEAR(play(*n), 8.0, 0.05);
        // ironSource asks for its next video at the close. This pump brings that answer in, which
        // is the second "available" at the end of its list.
        rig.pump();
        // Comparing whole lists checks the order and also that no event is missing, repeated or
        // extra.
        EXPECT_EQ(n->events, k.events);
    }
}

TEST(AdNetworkClients, AVideoClosedEarlyPaysNothingAndEachNetworkSaysSoItsOwnWay) {
    struct Case {
        const char* network;
        std::string last;
        std::string paid;  // the event that would have paid
    };
    for (const Case& k :
         {Case{"admob", "closed", "earned reward"}, Case{"applovin", "hidden max-rewarded", "received reward"},
          Case{"ironsource", "closed", "rewarded 1"},
          Case{"zelto", "finished rewardedVideo skipped", "finished rewardedVideo finished"}}) {
        SCOPED_TRACE(k.network);
        Rig rig;
        // The viewer closes at the first chance, so of the 30 s just the first 5 are played.
        rig.box.setAdNetwork(k.network, {{"length", 30.0}, {"choice", "close"}});
        auto n = started(k.network, rig);
        n->loadRewarded();
        rig.pump();
        n->showRewarded();
        EXPECT_NEAR(play(*n), 5.0, 0.05) << "closed as soon as the control shows";
        EXPECT_EQ(std::count(n->events.begin(), n->events.end(), k.paid), 0);
        // "ended" is noted by the ironSource adapter alone; there it would mean that the video had
        // run to its end.
        EXPECT_EQ(std::count(n->events.begin(), n->events.end(), "ended"), 0);
        // There is deliberately no pump between the play and this line. With one, ironSource's
        // next video could arrive and "available" would follow "closed".
        EXPECT_EQ(n->events.back(), k.last);
    }
}

TEST(AdNetworkClients, TheStartUpDelayHoldsTheStartedSignalAndTheLoadsAskedMeanwhile) {
    for (const char* network : kNetworks) {
        SCOPED_TRACE(network);
        Rig rig;
        // The delay is counted down by update() and not by the wall clock, so the 3 s pass in 180
        // frames.
        rig.box.setAdNetwork(network, {{"startDelay", 3.0}});
        auto n = make(network, rig);
        n->start(false, false);
        rig.pump();
        n->loadInterstitial();  // waits for the start-up
        // 170 frames are 2.83 s, which leaves about 0.17 s, above the 0.1 expected below. The 20
        // frames that follow reach 3.17 s, past the delay.
        for (int i = 0; i < 170; ++i) n->update(1.0 / 60);
        rig.pump();
        EXPECT_FALSE(n->started()) << "2.8 s into a 3 s start-up";
        EXPECT_TRUE(rig.box.adQueries(network).empty()) << "no load before the network has started";
        EXPECT_GT(n->transport().startLeft(), 0.1);
        for (int i = 0; i < 20; ++i) n->update(1.0 / 60);
        EXPECT_TRUE(n->started());
        // The held load goes out when the start-up completes, so its answer needs one more pump.
        rig.pump();
        EXPECT_TRUE(n->interstitialReady()) << "the load asked for while starting was sent";
    }
}

TEST(AdNetworkClients, ATapOnTheCreativeIsTheNetworksClickOnceAndReachesOnlyTheAdServer) {
    struct Case {
        const char* network;
        const char* clicked;  // the network's own event, or none
    };
    for (Case k : {Case{"admob", nullptr}, Case{"applovin", "clicked max-inter"}, Case{"ironsource", "clicked"},
                   Case{"zelto", nullptr}}) {
        SCOPED_TRACE(k.network);
        Rig rig;
        auto n = started(k.network, rig);
        n->loadInterstitial();
        rig.pump();
        n->showInterstitial();
        n->transport().click();
        n->transport().click();  // a second tap is the same click
        rig.pump();
        int clicks = 0;
        // A null name means that this adapter notes no click. It is tested first, because
        // comparing a std::string with a null pointer is undefined.
        for (auto& e : n->events) clicks += k.clicked && e == k.clicked;
        EXPECT_EQ(clicks, k.clicked ? 1 : 0);
        auto sent = rig.box.adClicks(k.network);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("format=interstitial"), std::string::npos) << sent[0];
        EXPECT_TRUE(n->transport().showing()) << "the ad plays on after a click";
        // rfind with position 0 can match just at the start, so this is a prefix test: a URL
        // outside the sandbox would give a value other than 0.
        for (auto& r : rig.web.requested()) EXPECT_EQ(r.rfind(rig.box.base(), 0), 0u) << r;
    }
}

TEST(AdNetworkClients, ABannerShowsThePictureItsServerSent) {
    Rig rig;
    auto admob = started("admob", rig);
    // Banners are not part of the shared Net shape, so the test goes down to the client. The cast
    // is unchecked and holds because started() was given this very name.
    auto& c = static_cast<AdMob&>(*admob).c;
    auto banner = c.createBanner("admob-banner", AdMobClient::BannerSize::Smart, AdMobClient::Position::Bottom);
    banner->show();  // asked before it has loaded: it shows once it has
    banner->load({{{"npa", "0"}}});
    rig.pump();
    EXPECT_TRUE(c.transport().bannerShowing());
    EXPECT_EQ(c.transport().bannerCreative(), "/ads/creative/admob-banner.png");
    EXPECT_NE(rig.box.adQueries("admob").back().find("format=banner"), std::string::npos);
    EXPECT_NE(rig.box.adQueries("admob").back().find("size=smart"), std::string::npos);
    EXPECT_FALSE(c.transport().showing()) << "a banner is a strip, not a card";
    banner->hide();
    EXPECT_FALSE(c.transport().bannerShowing());

    auto zelto = started("zelto", rig);
    auto& z = static_cast<Zelto&>(*zelto).c;
    z.setBannerPosition(AdZeltoClient::BannerPosition::TOP_CENTER);
    // No load is asked for here: showing the placement makes the client fetch its banner, which
    // the pump then delivers.
    z.showBanner("bannerPlacement");
    rig.pump();
    EXPECT_TRUE(z.transport().bannerShowing());
    EXPECT_EQ(z.transport().bannerCreative(), "/ads/creative/zelto-banner.png");

    // The picture itself: a PNG strip at the banner's proportions.
    WebResponse got;
    WebRequest r;
    r.url = rig.box.base() + "/ads/creative/admob-banner.png";
    rig.web.send(r, [&](const WebResponse& res) { got = res; });
    rig.pump();
    ASSERT_TRUE(got.ok());
    // A PNG has an 8-byte signature, then the header chunk's length and type, then the width at
    // bytes 16 to 19 and the height at 20 to 23. The reads below need those 24 bytes, so a shorter
    // body must stop the test here.
    ASSERT_GT(got.body.size(), 24u);
    EXPECT_EQ(got.body.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        // PNG numbers have their highest byte first: 00 00 02 80 is 2 * 256 + 128 = 640. Each char
        // goes through uint8_t because a signed 0x80 would widen to a negative number and spoil
        // the upper bytes.
        return uint32_t(uint8_t(got.body[at])) << 24 | uint32_t(uint8_t(got.body[at + 1])) << 16 |
               uint32_t(uint8_t(got.body[at + 2])) << 8 | uint32_t(uint8_t(got.body[at + 3]));
    };
    EXPECT_GT(be32(16), 6 * be32(20)) << "wide as a banner";
}

TEST(AdNetworkClients, AnAdMobAdDroppedWhileLoadingTakesItsLoadWithIt) {
    Rig rig;
    auto n = started("admob", rig);
    auto& admob = static_cast<AdMob&>(*n);
    admob.loadInterstitial();
    admob.loadInterstitial();  // a fresh interstitial; the first is dropped
    // Two loads were asked for and one is left: releasing the first ad cancelled its request.
    // Otherwise two answers would come and "loaded" could be noted twice.
    EXPECT_EQ(rig.web.inFlight(), 1u);
    rig.pump();
    EXPECT_EQ(admob.events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(admob.interstitialReady());
}

// ---------------------------------------------------- the transport ---

TEST(AdTransport, TheCloseControlShowsWithinFiveSecondsAndATapClosesThere) {
    Rig rig;
    // A length of 60 s and no skipping leave the close control as the one way to end near 5 s.
    rig.box.setAdNetwork("applovin", {{"length", 60.0}, {"skippable", false}});
    auto n = started("applovin", rig);
    n->loadInterstitial();
    rig.pump();
    n->showInterstitial();
    n->transport().closeNow();  // a tap before the control shows waits for it
    // 240 frames are 4 s. The early tap is still pending then, and play() should need the one
    // second left until the control shows at 5 s.
    for (int i = 0; i < 60 * 4; ++i) n->update(1.0 / 60);
    ASSERT_TRUE(n->transport().showing());
    EXPECT_FALSE(n->transport().showing()->closeVisible);
    EXPECT_NEAR(play(*n), 1.0, 0.05);
}

TEST(AdTransport, TheViewersChoiceDecidesTheEnd) {
    struct Case {
        const char* choice;
        bool skippable;
        double seconds;  // when the ad ends
        bool paid;
    };
    // "watch" runs the full 30 s although skipping is allowed, and "close" works at 5 s whether or
    // not the ad is skippable. "skip" depends on the flag: without it the ad runs to its end and
    // pays.
    for (Case k : {Case{"watch", true, 30, true}, Case{"close", false, 5, false}, Case{"skip", true, 5, false},
                   Case{"skip", false, 30, true}}) {
        SCOPED_TRACE(std::string(k.choice) + (k.skippable ? " skippable" : ""));
        Rig rig;
        rig.box.setAdNetwork("zelto", {{"length", 30.0}, {"choice", k.choice}, {"skippable", k.skippable}});
        auto n = started("zelto", rig);
        n->loadRewarded();
        rig.pump();
        n->showRewarded();
        EXPECT_NEAR(play(*n), k.seconds, 0.05);
        EXPECT_EQ(n->events.back(), k.paid ? "finished rewardedVideo finished" : "finished rewardedVideo skipped");
    }
}

TEST(AdTransport, NoFillFailureAndHostileServersAreFailedLoadsThatCostNoFrame) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        const char* misbehave;
        const char* event;  // ironSource's load failure, with its code
    };
    // The first three cases go through the network's settings and the other four break the
    // server's response itself. No fill has a code of its own, 2; the rest give 1.
    for (const Case& k :
         {Case{"no fill", {{"fill", 0.0}}, "", "load failed 2"}, Case{"failure", {{"fail", true}}, "", "load failed 1"},
          Case{"bad length", {{"length", -3}}, "", "load failed 1"}, Case{"garbage", {}, "garbage", "load failed 1"},
          Case{"huge", {}, "huge", "load failed 1"}, Case{"reset", {}, "reset", "load failed 1"},
          Case{"stall", {}, "stall", "load failed 1"}}) {
        SCOPED_TRACE(k.name);
        Rig rig;
        // Started while the server still behaves, so the trouble set up next meets the loads and
        // not the start-up.
        auto n = started("ironsource", rig);
        if (!k.settings.empty()) rig.box.setAdNetwork("ironsource", k.settings);
        if (*k.misbehave) rig.box.misbehave("/ads/ironsource", {k.misbehave, 0, 503});
        n->loadInterstitial();
        // For the stalled server the client has to give up by itself within these 8 real seconds,
        // or the failure event below would be missing.
        rig.pump(8);
        EXPECT_EQ(std::count(n->events.begin(), n->events.end(), k.event), 1);
        EXPECT_EQ(std::count(n->events.begin(), n->events.end(), "ready"), 0);
        EXPECT_FALSE(n->interstitialReady());
        n->showInterstitial();
        EXPECT_FALSE(n->transport().showing()) << "nothing comes on screen";
        EXPECT_LT(rig.longestDelivery, 0.25);
    }
}

TEST(AdTransport, AHostileStartUpStartsTheNetworkAtOnce) {
    for (const char* mode : {"garbage", "error", "huge"}) {
        SCOPED_TRACE(mode);
        Rig rig;
        // Here the trouble is in place before the start. started() already expects the client to
        // be up after update(0), so a bad start answer must count as no delay.
        rig.box.misbehave("/ads/applovin/start", {mode, 0, 503});
        auto n = started("applovin", rig);
        EXPECT_LT(n->transport().startLeft(), 0);
    }
    // Wrong shape, negative, absurdly long and wrong type. The parser throws for these, and the
    // garbage case above shows that the client turns a bad answer into an immediate start.
    for (const char* bad : {"[]", R"({"delay": -1})", R"({"delay": 1e9})", R"({"delay": "3"})"})
        EXPECT_THROW(parseStartAnswer(bad), std::runtime_error) << bad;
    EXPECT_EQ(parseStartAnswer(R"({"delay": 2.5})"), 2.5);
}

TEST(AdTransport, AFillRateFillsThatShareOfLoads) {
    Rig rig;
    rig.box.setAdNetwork("admob", {{"fill", 0.5}});
    auto n = started("admob", rig);
    // Each load is answered before the next is asked for, because a fresh AdMob interstitial would
    // drop the pending one. Exactly two fills in four means that the sandbox spreads the share
    // evenly and does not draw at random.
    for (int i = 0; i < 4; ++i) {
        n->loadInterstitial();
        rig.pump();
    }
    EXPECT_EQ(std::count(n->events.begin(), n->events.end(), "loaded"), 2);
    EXPECT_EQ(std::count(n->events.begin(), n->events.end(), "failed to load"), 2);
}

TEST(AdTransport, WithoutAServerEveryLoadFailsAtTheNextUpdateAndNothingIsSent) {
    CurlWebClient web;
    AdTransport t("admob", &web, "");
    std::vector<AdEvent> events;
    t.onEvent = [&](const AdEvent& e) { events.push_back(e); };
    t.load(AdFormat::Interstitial, "s", "i");
    t.update(0);
    EXPECT_TRUE(events.empty()) << "a load before start is ignored";
    // From here a load is accepted, but its failure is held until update(), so a caller is not
    // called back from inside its own load().
    t.start();
    t.load(AdFormat::Interstitial, "s", "i");
    EXPECT_TRUE(events.empty()) << "never inside load()";
    t.update(0);
    EXPECT_TRUE(t.isStarted());
    // One event, not two: the load asked for before start() was dropped and not kept for later.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEventKind::FailedToLoad);
    EXPECT_TRUE(web.requested().empty());
}

TEST(AdTransport, ParsesOnlyWellFormedAnswers) {
    // No fill is a valid answer and gives an empty result, while a malformed one throws. That is
    // how the caller can tell the two apart.
    EXPECT_FALSE(parseAdAnswer(R"({"fill": false})"));
    auto f = parseAdAnswer(R"({"fill": true, "creative": "/c.png", "length": 7, "skippable": true, "choice": "skip"})");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->length, 7);
    EXPECT_EQ(f->choice, AdChoice::Skip);
    // Besides the empty text and the wrong shapes, these break one field each: fill that is not a
    // boolean, no creative, an absurd length, skippable as text and an unknown choice.
    for (const char* bad : {"", "[]", "{}", R"({"fill": 1})", R"({"fill": true, "length": 5})",
                            R"({"fill": true, "creative": "c", "length": 1e9})",
                            R"({"fill": true, "creative": "c", "length": 5, "skippable": "yes"})",
                            R"({"fill": true, "creative": "c", "length": 5, "choice": "stay"})"})
        EXPECT_THROW(parseAdAnswer(bad), std::runtime_error) << bad;
}
