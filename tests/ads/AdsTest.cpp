// The ad configuration, the placement policy and the analytics helpers on
// the recording doubles of the network services.
#include <gtest/gtest.h>

#include "ads/AdNetworks.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AnalyticsScripts.h"
#include "ads/AssignAdIds_QZ.h"
#include "app/Game.h"
#include "host/analytics/Analytics.h"
#include "host/analytics/AnalyticsSystem.h"
#include "host/modules/Modules.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/services/Application.h"
#include "host/testing/World.h"
#include "host/ui/Button.h"

using namespace game;

namespace {

// The fixture that each test builds afresh: a test engine whose network, clock, application and
// web services are doubles held as members. A test steers the ad code through them (remote
// settings, reachability, ping result, clock) and then reads what happened from the recorder, the
// preferences and the analytics queue. Time moves when the test calls advance, so delayed work
// such as the remote update or a connectivity check stays pending until then.
struct AdsWorld : host::testing::World {
    host::FixedRemoteSettings remote;
    host::FixedReachability reach;
    host::ScriptedPinger pinger;
    host::ManualClock clock;
    host::Recorder recorder;
    host::RecordingApplication app;
    host::RecordingWebClient web;
    host::ServicesConfig services;
    // Declared after web because it takes that member's address: members are built in declaration
    // order and destroyed in reverse, so web outlives it.
    host::Analytics analytics{dataDir.path(), engine.log, &web, {}};

    AdsWorld() {
        host::registerHostClasses(engine.registry());
        host::addHostSystems(engine);
        engine.addSystem(std::make_unique<host::NetworkSystem>(engine));
        engine.addSystem(std::make_unique<host::AnalyticsSystem>(engine));
        app::registerGameScripts(engine.registry());
        // The engine is given the addresses of this struct's members, so a test can change a
        // double after construction and the scripts see the new state at their next query.
        engine.provide<host::RemoteSettings>(&remote);
        engine.provide<host::Reachability>(&reach);
        engine.provide<host::Pinger>(&pinger);
        engine.provide<host::Clock>(&clock);
        engine.provide<host::Recorder>(&recorder);
        engine.provide<host::Application>(&app);
        engine.provide<host::WebClient>(&web);
        engine.provide<host::ServicesConfig>(&services);
        engine.provide<host::Analytics>(&analytics);
        services.pingTarget = "127.0.0.1";
        adnet::reset();
        // A static flag outlives a single world, as does the ad network state reset above. Without
        // both resets a test would start with whatever the previous one left.
        AdsInitilizer::PersonlizedAds = false;
    }
    ~AdsWorld() {
        adnet::reset();  // the ad clients go before the web client they use
        // The engine belongs to the base class and is destroyed after the members of this struct.
        // Withdrawing the pointer keeps engine teardown from reaching an Analytics object that no
        // longer exists.
        engine.provide<host::Analytics>(nullptr);
    }

    // The ad configuration object as the splash carries it.
    AssignAdIds_QZ* configuration() {
        // Each call creates a new object with new scripts while the preferences stay, so a second
        // call in the same world acts as the next launch. The caller and checker fields then point
        // at the newest scripts.
        host::Object* o = create("Services");
        auto* ids = o->add<AssignAdIds_QZ>();
        caller = o->add<AdsCaller_QZ>();
        caller->isSplash = true;
        ids->adCaller.reset(caller);
        checker = o->add<CheckInternetConnectivity_QZ>();
        o->add<AddReporting>();
        return ids;
    }
    // The empty defaults let events without these keys, such as toasts, pass through without a
    // match instead of throwing.
    int calls(const std::string& network, const std::string& call) const {
        int n = 0;
        for (auto& e : recorder.events)
            if (e.value("network", "") == network && e.value("call", "") == call) ++n;
        return n;
    }
    // Keeps the recorded order, skips events that are not ad calls, and returns fewer than n
    // entries when fewer were recorded. Check for an empty result before indexing it.
    std::vector<std::string> firstCalls(size_t n) const {
        std::vector<std::string> out;
        for (auto& e : recorder.events)
            if (e.value("event", "") == "ad" && out.size() < n)
                out.push_back(e.value("network", "") + " " + e.value("call", ""));
        return out;
    }
    std::vector<std::pair<std::string, std::string>> tracked() const { return analytics.tracked(); }
    // Null until configuration() has run, like checker below.
    AdsCaller_QZ* caller = nullptr;
    CheckInternetConnectivity_QZ* checker = nullptr;
};

using Tracked = std::vector<std::pair<std::string, std::string>>;

}  // namespace

// ---------------------------------------------------------- remote ids ---

TEST(RemoteIds, StoredWhenTheRemoteCounterIsHigherAndUsedFromTheNextLaunch) {
    // An equal counter (5 and 5) writes nothing, so the remote one must be strictly higher. With
    // none stored, remote 5 is written and remote 0 is not, so a missing counter behaves like 0.
    struct Case {
        int stored;  // -1: none
        int remote;
        bool written;
    } cases[] = {{-1, 5, true}, {4, 5, true}, {5, 5, false}, {7, 5, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", remote " << c.remote);
        AdsWorld w;
        if (c.stored >= 0) w.prefs.setInt("updateCounter", c.stored);
        w.remote.set("updateCounter", c.remote);
        w.remote.set("admobBanner", "remote-banner");
        w.remote.set("LovinID", "remote-lovin");
        w.remote.set("show_banner", 0);
        AssignAdIds_QZ* ids = w.configuration();
        ids->admobBanner = "scene-banner";
        // The two steps bracket the delayed write: nothing is stored at 2.9 s, and at 3.1 s the
        // values are there if the counter allowed it.
        w.advance(2.9);
        EXPECT_FALSE(w.prefs.hasKey("admobBanner"));
        w.advance(0.2);
        EXPECT_EQ(w.prefs.hasKey("admobBanner"), c.written);
        EXPECT_EQ(ids->admobBanner, "scene-banner") << "the running ids do not change";
        if (!c.written) continue;
        EXPECT_EQ(w.prefs.getInt("updateCounter", 0), c.remote);
        EXPECT_EQ(w.prefs.getString("admobBanner"), "remote-banner");
        // The default 9 differs from the expected 0, so a key that was never written fails the
        // check instead of passing by accident.
        EXPECT_EQ(w.prefs.getInt("show_banner", 9), 0);
        // Show_QZ was not set on the remote double, yet the update stores 0 for it: the whole set
        // of keys is written, not just those the remote side supplied.
        EXPECT_EQ(w.prefs.getInt("Show_QZ", 9), 0);
        // The next launch.
        AssignAdIds_QZ* next = w.configuration();
        EXPECT_EQ(next->admobBanner, "remote-banner");
        EXPECT_EQ(next->showBanner, ShowBannerEnum::hideBanner);
        // The Lovin id is read back into a static member, unlike the banner id, which lands in the
        // instance.
        EXPECT_EQ(AssignAdIds_QZ::_lovinid, "remote-lovin");
        EXPECT_EQ(next->LovinID, "");
    }
}

TEST(RemoteIds, ABadStartDateEndsCreationBeforeTheStorePageAndTheUpdate) {
    AdsWorld w;
    w.prefs.setString("StartDate", "yesterday");
    w.remote.set("updateCounter", 5);
    AssignAdIds_QZ* ids = w.configuration();
    EXPECT_EQ(ids->rates_us, "");
    // Goes beyond the 3.1 s by which the test above sees the write, so a missing key means that
    // the update never ran, not that it is still pending.
    w.advance(4);
    EXPECT_FALSE(w.prefs.hasKey("updateCounter"));
}

// ------------------------------------------------------------ retention ---

TEST(Retention, StartDateIsNegativeTicksAndTheEventCountsDays) {
    AdsWorld w;
    const int64_t start = w.clock.micros;
    std::string text = startDateText(start);
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(startDateMicros(text), start);
    // The text starts with valid digits, so this pins that trailing characters are rejected rather
    // than ignored.
    EXPECT_THROW(startDateMicros("12x"), std::exception);

    w.configuration();
    EXPECT_EQ(w.prefs.getString("StartDate"), text);
    // One and a half days in microseconds: 1.5 * 86,400,000,000 = 129,600,000,000. The second
    // launch below therefore reports 1.500000 days, measured from the StartDate that the first
    // launch stored.
    w.clock.micros += int64_t(1.5 * 86'400e6);
    w.configuration();
    auto rows = w.analytics.queue().oldest("engine", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event["name"], "Self Retention");
    EXPECT_EQ(rows[0].event["params"]["AssignAdIds"], "0.000000");
    EXPECT_EQ(rows[1].event["params"]["AssignAdIds"], "1.500000");
    EXPECT_EQ(w.prefs.getString("StartDate"), text) << "written once";
}

// --------------------------------------------------------------- banner ---

TEST(Banner, HiddenBannersAreRequestedByShowAndDestroyedForGood) {
    AdsWorld w;
    w.services.adServers["admob"] = "http://127.0.0.1:9/ads/admob";  // the double sends nothing
    AssignAdIds_QZ* ids = w.configuration();
    ids->showBanner = ShowBannerEnum::hideBanner;
    ids->ShowBanner();  // before AdMob has started: nothing
    EXPECT_FALSE(adnet::bannerExists());
    w.web.answer("/ads/admob/start", {"", 200, "{}", "", 0});
    adnet::start(adnet::Network::AdMob);
    w.web.deliverCompletions();  // the start-up answer: AdMob reports that it has started
    // With hideBanner set, RequestBanner creates nothing even though AdMob is running; the
    // ShowBanner call that follows both requests and shows the banner.
    ids->RequestBanner();
    EXPECT_FALSE(adnet::bannerExists());
    ids->ShowBanner();
    EXPECT_TRUE(adnet::bannerVisible());
    // Existence and visibility are separate here: after HideBanner the banner still counts as
    // existing but is not visible. ShowBanner cannot bring it back, even in showBanner mode, while
    // ShowMyBanner can.
    ids->HideBanner();
    EXPECT_TRUE(adnet::bannerExists());
    EXPECT_FALSE(adnet::bannerVisible());
    ids->showBanner = ShowBannerEnum::showBanner;
    ids->ShowBanner();
    EXPECT_FALSE(adnet::bannerVisible()) << "a destroyed banner does not come back";
    ids->ShowMyBanner();
    EXPECT_TRUE(adnet::bannerVisible());
    EXPECT_EQ(w.calls("AdMob", "DestroyBanner"), 1);
}

// ---------------------------------------------------- network start-up ---

TEST(NetworkStart, InOrderOnceTheDeviceReportsANetwork) {
    AdsWorld w;
    w.reach.state = host::NetworkReachability::NotReachable;
    host::Object* o = w.create("Init");
    auto* init = o->add<AdsInitilizer>();
    // Set to true first so that the check after CallAdsNow proves a reset, not just the initial
    // value. The consent check on the recorded events shows that the networks were started with
    // the reset value.
    AdsInitilizer::PersonlizedAds = true;
    init->CallAdsNow();
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds);
    // The start-up keeps waiting while the device is offline: 40 s pass without a call, and the
    // networks still start once the connection is back.
    w.advance(40);
    EXPECT_EQ(w.calls("AdMob", "CallAds"), 0);
    w.reach.state = host::NetworkReachability::ReachableViaCarrierDataNetwork;
    w.advance(31.1);
    EXPECT_EQ(w.firstCalls(4),
              (std::vector<std::string>{"AdMob CallAds", "ironSource CallAds", "Zelto CallAds", "AppLovin CallAds"}));
    for (auto& e : w.recorder.events) EXPECT_EQ(e["consent"], false);
    // A further minute shows that the start-up does not repeat once it has succeeded.
    w.advance(60);
    EXPECT_EQ(w.calls("AdMob", "CallAds"), 1);
}

// ------------------------------------------------------------ API check ---

TEST(APICheckTest, LevelFromTheSystemTextAndExclusionByScenario) {
    AdsWorld w;
    auto* check = w.create("Check")->add<APICheck>();
    struct Level {
        const char* os;
        int level;
    } levels[] = {{"Android OS 8.1.0 / API-27 (OPM1)", 27},
                  {"Android OS 9 / API-28 (PKQ1)", 28},
                  {"Android / API- 26", 26},
                  {"Android OS 9 / API-2", 29},
                  {"Linux 6.1", 29},
                  {"Android / API-xyz", 29}};
    for (auto& l : levels) {
        w.app.operatingSystem = l.os;
        EXPECT_EQ(check->GetSDKLevel(), l.level) << l.os;
    }
    // The last three rows are the failures: a single digit after the hyphen, no API marker at all,
    // and letters in place of a number. Each logs once and falls back to level 29, while the space
    // in "API- 26" is tolerated.
    EXPECT_EQ(w.countLogged("Could not find SDK Level with error : "), 3);

    w.app.deviceModel = "Vendor X-Phone Lite";
    // The differing case and the partial name are deliberate: "x-PHONE" has to match inside
    // "Vendor X-Phone Lite".
    check->DeviceNames = {"x-PHONE"};
    struct Scenario {
        const char* os;
        int scenario;
        bool excluded;
    } cases[] = {{"API-27 (A)", 1, true},  {"API-26 (A)", 1, false}, {"API-27 (A)", 3, true},
                 {"API-26 (A)", 4, true},  {"API-27 (A)", 9, false}, {"API-27 (A)", 0, false},
                 {"API-26 (A)", 10, true}, {"API-26 (A)", 13, false}};
    // The device matches the name list in every row, so level and scenario decide. Level 27 is
    // excluded in scenarios 1 and 3 but not in 0 or 9; level 26 is excluded in 4 and 10 but not in
    // 1 or 13.
    for (auto& c : cases) {
        w.app.operatingSystem = std::string("Android / ") + c.os;
        EXPECT_EQ(check->CheckChinaMobile(c.scenario), c.excluded) << c.os << " scenario " << c.scenario;
        // The answer is also kept in a static flag, which must follow each call in both directions
        // and not stay true after an earlier exclusion.
        EXPECT_EQ(APICheck::IsChinaMobile, c.excluded);
    }
    // Scenario 11 excludes level 26 with an empty name list, so it does not depend on the device
    // model.
    check->DeviceNames.clear();
    w.app.operatingSystem = "Android / API-26 (A)";
    EXPECT_TRUE(check->CheckChinaMobile(11));
}

// ------------------------------------------------------ placement policy ---

TEST(Placement, LowMemoryAndroidGoesAdMobFirstExceptJustStatic) {
    // GamePause shows the memory rule: AdMob is asked first at 2999 MB, AppLovin at 4096 MB. The
    // other 4096 MB rows show the order that each placement picks for itself.
    struct Case {
        int memory;
        Adspref placement;
        std::string first;  // the first network asked
        bool menuLogged;
    } cases[] = {{2999, Adspref::GamePause, "AdMob", false},    {2999, Adspref::JustStatic, "AdMob", false},
                 {4096, Adspref::GamePause, "AppLovin", false}, {4096, Adspref::Menu, "Zelto", true},
                 {4096, Adspref::Ingame, "AdMob", false},       {4096, Adspref::Selection, "ironSource", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, placement " << int(c.placement));
        AdsWorld w;
        w.app.platform = host::RuntimePlatform::Android;
        w.app.systemMemorySize = c.memory;
        w.remote.set("showAds", true);
        AssignAdIds_QZ* ids = w.configuration();
        ids->CallInterstitialAd(c.placement);
        // CallInterstitialAd first starts a connectivity check, so no network is asked until time
        // has passed and the ping has been answered.
        w.advance(0.2);
        ASSERT_FALSE(w.firstCalls(1).empty());
        EXPECT_EQ(w.firstCalls(1)[0], c.first + " HasInterstitial");
        EXPECT_EQ(w.logged("Menu"), c.menuLogged);
        // A single event means that AdMob was asked and, having nothing loaded, was not followed
        // by another network.
        if (c.placement == Adspref::JustStatic) {
            EXPECT_EQ(w.recorder.events.size(), 1u);
        }
        // The first row comes from creating the configuration, the second from the ad request,
        // which is tracked although no ad was available.
        EXPECT_EQ(w.tracked(), (Tracked{{"engine", "Self Retention"}, {"appmetrica", "Ads"}}));
    }
}

TEST(Placement, ASecondRequestDuringACheckIsAnsweredOnceForTheLastPlacement) {
    AdsWorld w;
    w.remote.set("showAds", true);
    AssignAdIds_QZ* ids = w.configuration();
    ids->CallInterstitialAd(Adspref::GamePause);
    ids->CallInterstitialAd(Adspref::Selection);
    EXPECT_TRUE(w.checker->busy);
    w.advance(0.3);
    EXPECT_FALSE(w.checker->busy);
    EXPECT_EQ(w.countLogged("Ads : "), 1);
    // In the table above ironSource comes first for Selection and AppLovin for GamePause, so the
    // later placement replaced the earlier one. The single ping target below shows that both
    // requests shared one check.
    EXPECT_EQ(w.firstCalls(1)[0], "ironSource HasInterstitial");
    EXPECT_EQ(w.pinger.targets, (std::vector<std::string>{"127.0.0.1"}));
}

TEST(Placement, NoNetworkNoRequestAndAStoppedClockWaitsForThePing) {
    AdsWorld w;
    w.remote.set("showAds", true);
    AssignAdIds_QZ* ids = w.configuration();
    w.reach.state = host::NetworkReachability::NotReachable;
    ids->CallInterstitialAd(Adspref::Menu);
    w.advance(5);
    // Without a network the request ends before the ping, so no answer arrives later either.
    EXPECT_TRUE(w.pinger.targets.empty());
    EXPECT_EQ(w.countLogged("Ads : "), 0);

    // The budget counts scaled frame time: with the game paused the check waits for the ping.
    w.reach.state = host::NetworkReachability::ReachableViaLocalAreaNetwork;
    // With no ping answer to come, the time budget is the one thing that can end this check.
    w.pinger.fail = true;
    w.engine.time.timeScale = 0;
    ids->CallInterstitialAd(Adspref::Menu);
    w.advance(10);
    EXPECT_TRUE(w.checker->busy);
    EXPECT_EQ(w.countLogged("Ads : "), 0);
    // The 10 s at scale 0 used none of the budget. At normal speed 3.5 s exhaust it, and the check
    // ends as a failed ping: AdMob is asked instead of Zelto, the usual first network for Menu.
    w.engine.time.timeScale = 1;
    w.advance(3.5);
    EXPECT_FALSE(w.checker->busy);
    EXPECT_EQ(w.countLogged("Ads : "), 1);
    EXPECT_EQ(w.firstCalls(1)[0], "AdMob HasInterstitial");
}

TEST(Placement, ASlowOrMissingPingTriesOnlyAdMob) {
    // 120 is an answer that counts as too slow, and -1 stands for a ping that fails.
    for (int ms : {120, -1}) {
        SCOPED_TRACE(ms);
        AdsWorld w;
        w.remote.set("showAds", true);
        AssignAdIds_QZ* ids = w.configuration();
        if (ms < 0)
            w.pinger.fail = true;
        else
            w.pinger.ms = ms;
        ids->CallInterstitialAd(Adspref::Menu);
        // Long enough for the failing ping, which has to wait for the budget to run out; the slow
        // one ends by its answer.
        w.advance(4);
        EXPECT_EQ(w.countLogged("Ads : "), 1);
        // One event in total: the slow path does not go on to the other networks when AdMob has
        // nothing loaded.
        EXPECT_EQ(w.recorder.events.size(), 1u);
        EXPECT_EQ(w.firstCalls(1)[0], "AdMob HasInterstitial");
    }
}

TEST(TestButtons, EachTriesItsNetworkAndToastsWhenNothingIsLoaded) {
    AdsWorld w;
    auto* panel = w.create("Panel")->add<CheckAllAds>();
    panel->IronSource();
    panel->Admob();
    panel->ZeltoAd();
    panel->Applovin();
    std::vector<std::string> toasts;
    for (auto& e : w.recorder.events)
        if (e["event"] == "toast") toasts.push_back(e["text"]);
    // The trailing spaces belong to the toast texts and are compared exactly.
    EXPECT_EQ(toasts, (std::vector<std::string>{"IS Not loaded ", "Admob Not loaded ", "ZeltoAd Not loaded ",
                                                "Applovin Not loaded "}));
    EXPECT_EQ(w.calls("ironSource", "LoadInterstitial"), 1);
    EXPECT_EQ(w.calls("AppLovin", "LoadInterstitial"), 1);
}

// ------------------------------------------------------------ analytics ---

TEST(LevelEvents, InTheirOrderWithAndWithoutALevelNumber) {
    AdsWorld w;
    AssignAdIds_QZ* ids = w.configuration();
    std::string three = "3";
    ids->LevelComplete("Gameplay", three);
    ids->LevelStart("Kitchen Start");
    ids->LevelFail("Gameplay", "Out of fuel", three);
    // The order differs by event: LevelComplete writes its appmetrica rows before its
    // gameanalytics rows, LevelStart and LevelFail the other way round. Without a number, the name
    // keeps a bare "LevelNumber" between the colons.
    EXPECT_EQ(w.tracked(), (Tracked{{"engine", "Self Retention"},
                                    {"appmetrica", "Gameplay"},
                                    {"appmetrica", "Gameplay"},
                                    {"gameanalytics", "Gameplay:LevelNumber3:Complete"},
                                    {"gameanalytics", "Complete"},
                                    {"gameanalytics", "Kitchen Start:LevelNumber:Start"},
                                    {"gameanalytics", "Start"},
                                    {"appmetrica", "Kitchen Start"},
                                    {"appmetrica", "Kitchen Start"},
                                    {"gameanalytics", "Gameplay:LevelNumber3:Failed"},
                                    {"gameanalytics", "Fail"},
                                    {"appmetrica", "Gameplay"},
                                    {"appmetrica", "Gameplay"}}));
    auto am = w.analytics.queue().oldest("appmetrica", 10);
    // The level number travels twice: as the value under "Level Complete", then as part of the key
    // "Level3". Without a number the value is null and the key shrinks to "Level", as the Kitchen
    // Start rows show.
    EXPECT_EQ(am[0].event["params"], (nlohmann::json{{"Level Complete", "3"}}));
    EXPECT_EQ(am[1].event["params"], (nlohmann::json{{"Level3", "Complete"}}));
    EXPECT_EQ(am[2].event["params"], (nlohmann::json{{"Level Start", nullptr}}));
    EXPECT_EQ(am[3].event["params"], (nlohmann::json{{"Level", "Start"}}));
    auto ga = w.analytics.queue().oldest("gameanalytics", 10);
    // The rows alternate: even ones have the colon-separated name and a numeric value, odd ones a
    // short name with the level as progression, null when no level was given.
    EXPECT_EQ(ga[0].event["value"], 123);
    EXPECT_EQ(ga[1].event["progression"], "3");
    EXPECT_EQ(ga[2].event["value"], 0);
    EXPECT_TRUE(ga[3].event["progression"].is_null());
    EXPECT_EQ(ga[4].event["value"], 50);
}

TEST(UiEvents, NamesFromSceneAndPanelAndNothingBeforeInitialisation) {
    AdsWorld w;
    host::Object* canvas = w.create("Canvas");
    host::Object* panel = w.create("P", canvas);
    host::Object* button = w.create("B", panel);
    button->add<host::Button>();
    host::Object* lone = w.create("Lone");
    lone->add<host::Button>();
    // Leaves no row behind, so events from before initialisation are lost rather than queued until
    // it happens.
    canvas->add<GAEvents>();  // before initialisation: dropped
    host::GameAnalytics::initialize();
    // Adding the script to an active panel is enough to report "Opens". The two objects with a
    // Button give no such row; they report when ButtonEvent is called.
    auto* p = panel->add<GAEvents>();
    auto* b = button->add<GAEvents>();
    auto* l = lone->add<GAEvents>();
    b->ButtonEvent();
    l->ButtonEvent();
    // Hiding the panel also deactivates the button below it, yet a single close row is expected,
    // named after the panel.
    panel->setActive(false);
    const std::string scene = w.engine.scenes().activeSceneName();
    // The middle part is the parent's name, so the button under P gives "P". An object without a
    // parent gets "Main Scene", whatever the active scene is called.
    Tracked expected = {{"gameanalytics", "UI: " + scene + ": P: Opens"},
                        {"gameanalytics", "UI: " + scene + ": P: B_ButtonClick"},
                        {"gameanalytics", "UI: " + scene + ": Main Scene: Lone_ButtonClick"},
                        {"gameanalytics", "UI: " + scene + ": P: close"}};
    EXPECT_EQ(w.tracked(), expected);
    EXPECT_EQ(p->TempPanelname, "P");
}
