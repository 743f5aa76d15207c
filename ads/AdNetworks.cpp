/*
 * Routes the ad calls of the game to four network adapters and keeps the screen in step with them.
 * The free functions in adnet pick the adapter with a switch on Network, record the call and pass
 * it on; shows must first get past mayShow. The shared state is one AdNetworks object owned by the
 * engine. Calls that act on a network build it and its adapters on demand, while update and the
 * plain state queries leave them unbuilt. Once per frame, update advances the adapters and then
 * redraws the card and the banner strip from what they report.
 */
#include "ads/AdNetworks.h"

#include "host/core/Engine.h"
#include "host/net/Network.h"
#include "host/services/PrefStore.h"
#include "host/services/Toasts.h"

namespace game {

using adkit::record;
using adkit::serverFor;
using host::engine;

namespace {
// No ad before the consent panel has been answered.
bool consentGiven() { return host::prefs().getInt("PrivacyPolicy", 0) == 1; }
}  // namespace

// Creates the object on first use and gives it to the engine, so the reference is good until
// reset() drops the service. Use find() where a mere question must not create it.
AdNetworks& AdNetworks::get() {
    if (AdNetworks* n = find()) return *n;
    return *engine().own(std::make_unique<AdNetworks>());
}

AdNetworks* AdNetworks::find() { return engine().service<AdNetworks>(); }

// Built separately from AdNetworks itself, so the slots and the toast flag can be used without
// making a network client.
AdNetworks::Adapters& AdNetworks::adapters() {
    if (!adapters_) adapters_ = std::make_unique<Adapters>();
    return *adapters_;
}

namespace {
// The engine's adapter of one network, once the adapters exist.
template <class A>
A* made(A AdNetworks::Adapters::*adapter) {
    // Null at either stage, no AdNetworks yet or no adapters yet, gives nullptr, so an instance()
    // call never builds anything.
    AdNetworks* n = AdNetworks::find();
    return n && n->madeAdapters() ? &(n->madeAdapters()->*adapter) : nullptr;
}
}  // namespace

// The slots live inside AdNetworks, so these references must not be kept across a reset().
host::Ref<host::Object>& adslots::rewarded() { return AdNetworks::get().rewardedSlot; }
host::Ref<host::Object>& adslots::interstitial() { return AdNetworks::get().interstitialSlot; }

IntitializeAdmobAds_QZ* IntitializeAdmobAds_QZ::instance() { return made(&AdNetworks::Adapters::admob); }
IntiizeLovin_QZ* IntiizeLovin_QZ::instance() { return made(&AdNetworks::Adapters::lovin); }
InitializeIronSource_QZ* InitializeIronSource_QZ::instance() { return made(&AdNetworks::Adapters::iron); }
IntitializeZeltoAds_QZ* IntitializeZeltoAds_QZ::instance() { return made(&AdNetworks::Adapters::zelto); }

namespace adnet {

namespace {

// The order matters in adOnScreen, which returns the first network that is showing.
constexpr Network kAll[] = {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin};

// Builds what is not there yet, unlike made() below, which answers nullptr. Functions called
// before the ad layer is wanted, such as update, use made().
AdNetworks::Adapters& all() { return AdNetworks::get().adapters(); }

AdNetworks::Adapters* made() {
    AdNetworks* n = AdNetworks::find();
    return n ? n->madeAdapters() : nullptr;
}

AdAdapter& adapter(AdNetworks::Adapters& a, Network n) {
    switch (n) {
        case Network::AdMob: return a.admob;
        case Network::IronSource: return a.iron;
        case Network::Zelto: return a.zelto;
        case Network::AppLovin: return a.lovin;
    }
    // The four enumerators have returned above; this covers a number cast to Network from outside
    // them.
    return a.admob;
}

AdAdapter& adapter(Network n) { return adapter(all(), n); }

// Nothing new comes on screen before consent or over another ad.
bool mayShow(Network n, const char* call) {
    // Consent is tested first, so a call that would fail both tests is recorded as "before
    // consent". The caller records its own show line after this returns true, so a refused show
    // leaves just the refusal.
    if (!consentGiven()) {
        record(nameOf(n), call, {{"refused", "before consent"}});
        return false;
    }
    if (adOnScreen()) {
        record(nameOf(n), call, {{"refused", "an ad is on screen"}});
        return false;
    }
    return true;
}

}  // namespace

const char* nameOf(Network n) {
    switch (n) {
        case Network::AdMob: return "AdMob";
        case Network::IronSource: return "ironSource";
        case Network::Zelto: return "Zelto";
        case Network::AppLovin: return "AppLovin";
    }
    return "?";
}

void start(Network n) {
    AdNetworks::Adapters& a = all();
    if (a.started[int(n)]) return;
    // Marked before the server test, so a network without a server also counts as started and a
    // second start() returns at once. The number of the enumerator is the index, so started[]
    // needs an entry for each Network.
    a.started[int(n)] = true;
    if (!adapter(n).transport().hasServer()) {
        // A network without an ad server (the shipped settings) is never started: it asks nothing and logs nothing.
        record(nameOf(n), "CallAds", {{"ignored", "no ad server"}});
        return;
    }
    record(nameOf(n), "CallAds");
    switch (n) {
        case Network::AdMob: a.admob.CallAds(); break;
        case Network::IronSource: a.iron.CallAds(); break;
        case Network::Zelto: a.zelto.CallAds(); break;
        case Network::AppLovin: a.lovin.CallAds(); break;
    }
}
bool started(Network n) {
    AdNetworks::Adapters* a = made();
    return a && a->started[int(n)];
}

// Not a pure question: it builds the adapters if need be, and the AdMob query requests an ad when
// it has none. The record comes last because it carries the answer.
bool hasInterstitial(Network n) {
    AdNetworks::Adapters& a = all();
    bool answer = false;
    switch (n) {
        case Network::AdMob: answer = a.admob.HasAdmobInterstitialAvailable(); break;
        case Network::IronSource: answer = a.iron.HasIronSourceInter(); break;
        case Network::Zelto: answer = a.zelto.HasVideoAd(); break;
        case Network::AppLovin: answer = a.lovin.HasInterstitialAd(); break;
    }
    record(nameOf(n), "HasInterstitial", {{"answer", answer}});
    return answer;
}

// Does not check that an ad is loaded; callers ask hasInterstitial first. Nothing tells the caller
// about a refusal by mayShow.
void showInterstitial(Network n) {
    if (!mayShow(n, "ShowInterstitial")) return;
    record(nameOf(n), "ShowInterstitial");
    AdNetworks::Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob.ShowAdmobInterstitialAd(); break;
        case Network::IronSource: a.iron.ShowIronInter(); break;
        case Network::Zelto: a.zelto.ShowInterstitialAd(); break;
        case Network::AppLovin: a.lovin.ShowInterstitialAd(); break;
    }
}

void loadInterstitial(Network n) {
    record(nameOf(n), "LoadInterstitial");
    AdNetworks::Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob.RequestAdmobInterstitial(); break;
        case Network::IronSource: a.iron.LoadIronInter(); break;
        // Zelto is loaded straight on its client, by the placement id the adapter holds.
        case Network::Zelto: a.zelto.sdk().load(a.zelto.myPlacementIdVideo); break;
        case Network::AppLovin: a.lovin.LoadInterstitialAd(); break;
    }
}

bool hasRewarded(Network n) {
    AdNetworks::Adapters& a = all();
    bool answer = false;
    switch (n) {
        case Network::AdMob: answer = a.admob.HasRewardedAvailable(); break;
        case Network::IronSource: answer = a.iron.HasIronSourceRewarded(); break;
        case Network::Zelto: answer = a.zelto.HasRewardedVideoAd(); break;
        case Network::AppLovin: answer = a.lovin.HasRewardedAd(); break;
    }
    record(nameOf(n), "HasRewarded", {{"answer", answer}});
    return answer;
}

void showRewarded(Network n) {
    if (!mayShow(n, "ShowRewarded")) return;
    record(nameOf(n), "ShowRewarded");
    AdNetworks::Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob.ShowRewardedAds(); break;
        case Network::IronSource: a.iron.ShowIronRewarded(); break;
        case Network::Zelto: a.zelto.ShowRewardedVideo(); break;
        case Network::AppLovin: a.lovin.ShowRewardedAd(); break;
    }
}

// False before the adapters exist, and asking does not make them. The four banner actions below do
// make them.
bool bannerExists() {
    AdNetworks::Adapters* a = made();
    return a && a->admob.bannerView;
}
bool bannerVisible() {
    AdNetworks::Adapters* a = made();
    return a && a->admob.bannerVisible;
}
void requestBanner() { all().admob.RequestBanner(); }
void showBanner() { all().admob.ShowBanner(); }
void hideBanner() { all().admob.HideBanner(); }
void destroyBanner() { all().admob.DestroyBanner(); }

void toast(const std::string& text) {
    // The recorder and the toast display are each optional, so a toast can be recorded without
    // being shown and the other way round.
    if (host::Recorder* r = host::recorder()) r->record({{"event", "toast"}, {"text", text}});
    if (host::Toasts* t = host::toasts()) t->show(text, 3.5f);
}

void beginRewardedRequest() { AdNetworks::get().failureToasted = false; }

void failureToast(const std::string& text) {
    AdNetworks& state = AdNetworks::get();
    // After beginRewardedRequest the flag is false. If a network and then the calling flow both
    // report a failure, the first text is shown and sets the flag, and the second is just
    // recorded. Without a new beginRewardedRequest, later failures stay silent.
    if (state.failureToasted) {
        if (host::Recorder* r = host::recorder()) r->record({{"event", "toast-suppressed"}, {"text", text}});
        return;
    }
    state.failureToasted = true;
    toast(text);
}

void update(double dt, double realDt) {
    AdNetworks::Adapters* a = made();
    if (!a) return;
    // The adapters move on first, so an ad that starts or ends in this step is seen by adOnScreen
    // below and the card follows in the same frame.
    for (Network n : kAll) adapter(*a, n).update(dt, realDt);
    host::AdTransport* on = adOnScreen();
    adcard::State& card = AdNetworks::get().card;
    adcard::sync(card, on, on ? serverFor(on->network().c_str()).c_str() : "");
    // The banner strip: AdMob's banner view, else the vendor network's banner, never under a card.
    adcard::Banner banner;
    IntitializeAdmobAds_QZ& admob = a->admob;
    IntitializeZeltoAds_QZ& zelto = a->zelto;
    // AdMob comes first: the Zelto strip is looked at just when AdMob has none showing. Any
    // position outside the three top ones puts the strip at the bottom.
    if (const host::AdMobClient::BannerView* b = admob.shownBanner(); b && admob.transport().bannerShowing()) {
        using P = host::AdMobClient::Position;
        banner.showing = true;
        banner.top = b->position() == P::Top || b->position() == P::TopLeft || b->position() == P::TopRight;
        banner.creative = admob.transport().bannerCreative();
        banner.server = serverFor("admob");
    } else if (zelto.transport().bannerShowing()) {
        using P = host::AdZeltoClient::BannerPosition;
        P p = zelto.sdk().bannerPosition();
        banner.showing = true;
        banner.top = p == P::TOP_LEFT || p == P::TOP_CENTER || p == P::TOP_RIGHT;
        banner.creative = zelto.transport().bannerCreative();
        banner.server = serverFor("zelto");
    }
    // An ad on screen hides the strip without touching the networks' banners, so it returns in the
    // first frame after the ad has gone. syncBanner is called with showing false as well, which is
    // how the strip learns to go.
    banner.showing = banner.showing && !on;
    adcard::syncBanner(card, banner);
}

host::AdTransport* adOnScreen() {
    AdNetworks::Adapters* a = made();
    if (!a) return nullptr;
    for (Network n : kAll)
        if (adapter(*a, n).transport().showing()) return &adapter(*a, n).transport();
    return nullptr;
}

void setChoice(std::optional<host::AdChoice> c) {
    // Builds the adapters if they are not there, so a choice can be set before any network has
    // started.
    for (Network n : kAll) adapter(n).transport().setChoice(c);
}

host::AdTransport* transport(Network n) {
    AdNetworks::Adapters* a = made();
    return a ? &adapter(*a, n).transport() : nullptr;
}

bool bannerPictureShown() {
    AdNetworks* n = AdNetworks::find();
    return n && adcard::bannerPictureShown(n->card);
}

void reset() {
    host::Engine* e = host::Engine::current();
    if (!e) return;
    // The card state is a member of AdNetworks, so it has to be reset before the drop takes the
    // object away. Without a current engine there is nothing to forget.
    if (AdNetworks* n = e->service<AdNetworks>()) adcard::reset(n->card);
    e->drop<AdNetworks>();
}

void reset(host::Engine& e) { e.drop<AdNetworks>(); }

}  // namespace adnet
}  // namespace game
