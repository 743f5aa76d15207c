/*
 * Decides when an interstitial is due and which network gets to show it. A placement call stores
 * its Adspref and asks CheckInternetConnectivity_QZ for a ping; the answer comes back later to
 * InternetResponse. There the remote "showAds" switch leads either to CallingToAds, which picks a
 * chain of networks by placement, or to the AdMob-only CallStaticAd. The chains work through
 * adnet, whose consent and screen rules still apply. CheckAllAds tries networks one at a time and
 * reports a miss as a toast, and AddReporting sends ad events to the metrics service and the log.
 */
#include "ads/AdsCaller_QZ.h"

#include "ads/AdNetworks.h"
#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/services/Application.h"
#include "kit/ScriptKit.h"

namespace game {

using adnet::Network;

namespace {
bool deviceHasNetwork() { return host::internetReachability() != host::NetworkReachability::NotReachable; }
bool has(Network n) { return adnet::hasInterstitial(n); }
void show(Network n) { adnet::showInterstitial(n); }
void load(Network n) { adnet::loadInterstitial(n); }
}  // namespace

// ------------------------------------------------------------- policy ---

void AdsCaller_QZ::onEnable() {
    // A splash object asks for no ad on its own when enabled; it can still be called by name.
    if (isSplash) return;
    catchAll([&] {
        AssignAdIds_QZ& ads = need(AssignAdIds_QZ::instance, "AssignAdIds_QZ.instance");
        if (ads.wantToSkipFirstAd || !deviceHasNetwork()) return;
        // The ping answers after some time, when this object may be gone. The callback therefore
        // holds a Ref and does nothing if it has become empty.
        host::Ref<AdsCaller_QZ> self(this);
        need(CheckInternetConnectivity_QZ::_instance, "CheckInternetConnectivity_QZ._instance")
            .CheckInternetConnection([self](bool r, const host::Ping* p) {
                if (AdsCaller_QZ* s = self.get()) s->InternetResponse(r, p);
            });
    });
}

void AdsCaller_QZ::CallingAdsThroughAssignIds(Adspref adspref, bool) {
    // Stored before the network test and the ping, because CallingToAds reads it when the answer
    // arrives. If a check begun by this object is still running, this call's callback is dropped,
    // and the running check's answer uses the new value.
    AdsType = adspref;
    if (!deviceHasNetwork()) return;
    host::Ref<AdsCaller_QZ> self(this);
    need(CheckInternetConnectivity_QZ::_instance, "CheckInternetConnectivity_QZ._instance")
        .CheckInternetConnection([self](bool r, const host::Ping* p) {
            if (AdsCaller_QZ* s = self.get()) s->InternetResponse(r, p);
        });
}

void AdsCaller_QZ::InternetResponse(bool resp, const host::Ping*) {
    // The request is reported before the outcome is known, so it counts also when no ad follows.
    need(AddReporting::instance, "AddReporting.instance").ReportAdEvent(AdType::Interstitial, AdAction::Request);
    host::RemoteSettings* remote = host::remoteSettings();
    // Without remote settings, or without the key, the answer is false and the static ad is tried.
    // The same happens when the ping failed.
    if (resp && remote && remote->getBool("showAds", false))
        CallingToAds();
    else
        CallStaticAd();
}

void AdsCaller_QZ::CallingToAds() {
    host::Application* app = host::application();
    // On Android a memory size under 3000 overrides the placement: Menu with 2048 goes to AdmobAd,
    // while with 3000 it goes to ZeltoAd. JustStatic is exempt and keeps its AdMob-only path.
    if (app && app->platform == host::RuntimePlatform::Android && app->systemMemorySize < 3000 &&
        AdsType != Adspref::JustStatic) {
        AdmobAd();
        return;
    }
    switch (AdsType) {
        case Adspref::Menu: ZeltoAd(); break;
        case Adspref::Selection:
        case Adspref::GameEnd: IronSourceAd(); break;
        case Adspref::GamePause: ApplovinAd(); break;
        case Adspref::JustStatic: CallStaticAd(); break;
        // Also takes numbers outside the enumerators, which can come in through the call
        // registered in describe.
        default: AdmobAd(); break;
    }
}

void AdsCaller_QZ::CallStaticAd() {
    // No other network is tried. On a miss the AdMob query has itself requested an ad for next
    // time.
    if (has(Network::AdMob)) show(Network::AdMob);
}

// The first network with an ad ends the chain, even if adnet then refuses the show. IronSource and
// AppLovin get an explicit load on a miss, so they may be ready next time. Example: AdMob and
// IronSource are empty and Zelto is ready; IronSource is told to load, Zelto shows and AppLovin is
// not asked.
void AdsCaller_QZ::AdmobAd() {
    catchAll([] {
        if (has(Network::AdMob)) return show(Network::AdMob);
        if (has(Network::IronSource)) return show(Network::IronSource);
        load(Network::IronSource);
        if (has(Network::Zelto)) return show(Network::Zelto);
        if (has(Network::AppLovin)) return show(Network::AppLovin);
        load(Network::AppLovin);
    });
}

// Same scheme with IronSource first and AdMob as the last resort.
void AdsCaller_QZ::IronSourceAd() {
    catchAll([] {
        if (has(Network::IronSource)) return show(Network::IronSource);
        load(Network::IronSource);
        if (has(Network::Zelto)) return show(Network::Zelto);
        if (has(Network::AppLovin)) return show(Network::AppLovin);
        load(Network::AppLovin);
        if (has(Network::AdMob)) return show(Network::AdMob);
    });
}

// AppLovin leads here, and its miss starts a load before IronSource is asked.
void AdsCaller_QZ::ApplovinAd() {
    catchAll([] {
        if (has(Network::AppLovin)) return show(Network::AppLovin);
        load(Network::AppLovin);
        if (has(Network::IronSource)) return show(Network::IronSource);
        load(Network::IronSource);
        if (has(Network::Zelto)) return show(Network::Zelto);
        if (has(Network::AdMob)) return show(Network::AdMob);
    });
}

// Zelto leads here; its own miss starts no explicit load, unlike those of the two networks after
// it.
void AdsCaller_QZ::ZeltoAd() {
    catchAll([this] {
        engine().log.info("Menu");
        if (has(Network::Zelto)) return show(Network::Zelto);
        if (has(Network::IronSource)) return show(Network::IronSource);
        load(Network::IronSource);
        if (has(Network::AppLovin)) return show(Network::AppLovin);
        load(Network::AppLovin);
        if (has(Network::AdMob)) return show(Network::AdMob);
    });
}

void AdsCaller_QZ::describe(host::ClassInfo<AdsCaller_QZ>& c) {
    c.field("AdsType", &AdsCaller_QZ::AdsType)
        .field("isSplash", &AdsCaller_QZ::isSplash)
        .method("CallingAdsThroughAssignIds", host::ArgKind::Int,
                [](AdsCaller_QZ& a, const host::CallArg& arg) {
                    // An argument that is not a number counts as 0.
                    a.CallingAdsThroughAssignIds(Adspref(arg.value.is_number() ? arg.value.get<int>() : 0));
                })
        .method("CallingToAds", &AdsCaller_QZ::CallingToAds)
        .method("CallStaticAd", &AdsCaller_QZ::CallStaticAd);
}

// ------------------------------------------------------- connectivity ---

host::Ref<CheckInternetConnectivity_QZ> CheckInternetConnectivity_QZ::_instance;

void CheckInternetConnectivity_QZ::onCreate() {
    // The first one made stays the shared instance; a later one takes the place just when the
    // earlier is gone.
    if (!_instance.get()) _instance.reset(this);
}

std::string CheckInternetConnectivity_QZ::pingTarget() {
    auto* config = host::engine().service<host::ServicesConfig>();
    return config ? config->pingTarget : std::string();
}

void CheckInternetConnectivity_QZ::CheckInternetConnection(ConnectivityCallback callback) {
    // One check at a time: a call during a running check is dropped and its callback is never
    // called. PingFinished clears the flag.
    if (busy) return;
    busy = true;
    startRoutine(StartPing(pingTarget(), std::move(callback)), "StartPing");
}

void CheckInternetConnectivity_QZ::CheckPing(const std::string& ip, ConnectivityCallback callback) {
    startRoutine(StartPing(ip, std::move(callback)), "StartPing");
}

// Both arguments are taken by value because the routine is suspended between passes and outlives
// the caller's own copies.
host::Routine CheckInternetConnectivity_QZ::StartPing(std::string ip, ConnectivityCallback callback) {
    host::Pinger* pinger = host::pinger();
    // Without a ping facility the ping never answers: the budget runs out.
    std::shared_ptr<host::Ping> ping = pinger ? pinger->start(ip) : nullptr;
    // Ends when the ping has answered or the deltaTime summed in tempTime reaches timeOut,
    // whichever is first.
    while ((!ping || !ping->isDone()) && tempTime < timeOut) {
        tempTime += engine().time.deltaTime;
        co_await host::RealSeconds(0.05f);
    }
    PingFinished(ping, callback);
}

void CheckInternetConnectivity_QZ::PingFinished(const std::shared_ptr<host::Ping>& ping,
                                                const ConnectivityCallback& callback) {
    // Online needs a round trip from 0 to 119 and some budget left: 119 passes, 120 does not, and
    // neither does a good time once tempTime has reached timeOut.
    int rtt = ping ? ping->time() : -1;
    // A ping that never answered has no round trip (-1): it proves nothing.
    bool online = tempTime < timeOut && rtt >= 0 && rtt <= 119;
    // Both are reset before the callback runs, so the callback may start the next check straight
    // away. The ping is lent as a bare pointer and must not be kept after the call.
    busy = false;
    tempTime = 0;
    if (callback) callback(online, ping.get());
}

void CheckInternetConnectivity_QZ::describe(host::ClassInfo<CheckInternetConnectivity_QZ>& c) {
    c.field("timeOut", &CheckInternetConnectivity_QZ::timeOut)
        .field("tempTime", &CheckInternetConnectivity_QZ::tempTime)
        .field("busy", &CheckInternetConnectivity_QZ::busy);
}

// ----------------------------------------------------------- test panel ---

void CheckAllAds::IronSource() {
    // The panel goes through the same adnet calls as the game, so a show can be refused without a
    // toast. The toast appears just when no ad is ready.
    if (has(Network::IronSource)) return show(Network::IronSource);
    load(Network::IronSource);
    adnet::toast("IS Not loaded ");
}
void CheckAllAds::Admob() {
    if (has(Network::AdMob)) return show(Network::AdMob);
    adnet::toast("Admob Not loaded ");
}
void CheckAllAds::ZeltoAd() {
    if (has(Network::Zelto)) return show(Network::Zelto);
    adnet::toast("ZeltoAd Not loaded ");
}
void CheckAllAds::Applovin() {
    if (has(Network::AppLovin)) return show(Network::AppLovin);
    load(Network::AppLovin);
    adnet::toast("Applovin Not loaded ");
}

void CheckAllAds::describe(host::ClassInfo<CheckAllAds>& c) {
    c.method("IronSource", &CheckAllAds::IronSource)
        .method("Admob", &CheckAllAds::Admob)
        .method("ZeltoAd", &CheckAllAds::ZeltoAd)
        .method("Applovin", &CheckAllAds::Applovin);
}

// ------------------------------------------------------------ reporting ---

host::Ref<AddReporting> AddReporting::instance;

void AddReporting::ReportAdEvent(AdType adType, AdAction adAction) {
    // Indexed by the numbers of AdType and AdAction, so both tables must follow the order of those
    // enums. An interstitial request is sent as {"Interstitial":"Request"}.
    static const char* const types[] = {"Banner", "Interstitial", "Rewarded"};
    static const char* const actions[] = {"Request", "Loaded", "Show", "Clicked"};
    nlohmann::json params = {{types[int(adType)], actions[int(adAction)]}};
    host::AppMetrica::reportEvent("Ads", params);
    engine().log.info("Ads : " + params.dump());
}

void AddReporting::describe(host::ClassInfo<AddReporting>&) {}

}  // namespace game
