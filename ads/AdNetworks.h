#pragma once
// The four ad networks' adapters, each on its own network's client
// (adclients/AdMobClient, AdMaxClient, AdIronSourceClient, AdZeltoClient)
// that loads from the network's configured ad server, in a file of its own
// (AdMobAds, AppLovinAds, IronSourceAds, ZeltoAds) on the shared base of
// AdAdapter.h. The adapters follow one shape: CallAds() to start the network
// with the consent flag (AdsInitilizer.PersonlizedAds) and the family flag
// (IsForFamily), per format an availability query, a show and a load, and
// handlers for the client's events that report ad events, send GameAnalytics
// ad events, send the named messages "VideoWatches", "RewardedVideoFailed"
// and "AdWatched" to the callback slots of the rewarded and interstitial
// flows, and load the next ad. Their differences are in each class.
//
// The engine owns them (AdNetworks below, made on first use). The free
// functions in game::adnet are what the placement chains and the banner calls
// use. Every call is also a trace line
// {"event":"ad","network":...,"call":...,"consent":...,"family":...}.
// No ad shows before consent ("PrivacyPolicy" 1) or while another is on screen.
#include <memory>
#include <optional>
#include <string>

#include "adclients/AdTransport.h"
#include "ads/AdAdapter.h"
#include "ads/AdCard.h"
#include "ads/AdMobAds.h"
#include "ads/AppLovinAds.h"
#include "ads/IronSourceAds.h"
#include "ads/ZeltoAds.h"
#include "host/core/Ref.h"

namespace host {
class Engine;
}

namespace game {

// The ad layer's state, owned by the engine: the adapters (made when a
// network is first asked for), which networks have been started, the flows'
// callback slots and the card and the banner strip on screen.
class AdNetworks {
public:
    struct Adapters {
        // Made in this order: each takes the web client and its ad server as they are then.
        IntitializeAdmobAds_QZ admob;
        InitializeIronSource_QZ iron;
        IntitializeZeltoAds_QZ zelto;
        IntiizeLovin_QZ lovin;
        bool started[4] = {false, false, false, false};
    };
    // The engine's, made on first use.
    static AdNetworks& get();
    // The engine's when it has one.
    static AdNetworks* find();

    Adapters& adapters();
    Adapters* madeAdapters() { return adapters_.get(); }

    host::Ref<host::Object> rewardedSlot;
    bool failureToasted = false;  // the rewarded request under way has shown its failure toast
    host::Ref<host::Object> interstitialSlot;
    adcard::State card;

private:
    std::unique_ptr<Adapters> adapters_;
};

namespace adnet {

enum class Network { AdMob, IronSource, Zelto, AppLovin };
const char* nameOf(Network n);

// Starts a network (its adapter's CallAds).
void start(Network n);
bool started(Network n);

bool hasInterstitial(Network n);
void showInterstitial(Network n);
void loadInterstitial(Network n);
bool hasRewarded(Network n);
void showRewarded(Network n);

// The AdMob banner view.
bool bannerExists();
bool bannerVisible();
void requestBanner();  // creates, loads and shows one (replacing a held one)
void showBanner();
void hideBanner();
void destroyBanner();

// A short toast message (recorded and shown).
void toast(const std::string& text);
// A rewarded request begins: its failure, however many parts report it, is one toast.
void beginRewardedRequest();
// The toast of a rewarded request's failure: the first one of the request shows, later ones are
// only recorded ({"event":"toast-suppressed","text":...}).
void failureToast(const std::string& text);

// Plays the ad on screen and runs the adapters' delayed invocations; the ad
// configuration's persistent object calls it every frame.
void update(double dt, double realDt);
// The ad on screen, if any (its network's transport).
host::AdTransport* adOnScreen();
// The viewer's choice for the ads to come (scenario `ad watch|skip|close`).
void setChoice(std::optional<host::AdChoice> c);
// The network's transport, once the adapters exist (nullptr before).
host::AdTransport* transport(Network n);

// The banner strip's picture has come (for tests and the trace).
bool bannerPictureShown();

// Forgets every network's state, the slots and the card of the current engine (tests).
void reset();
// The same for `e`, which is about to go with its scenes (the card goes with them).
void reset(host::Engine& e);

}  // namespace adnet
}  // namespace game
