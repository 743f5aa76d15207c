#pragma once
// What the four ad networks' adapters share: the base with the delayed
// invocations and the realtime routine, the helpers every adapter calls
// (the ad trace line, ad event reports, the log, the network's ad server, the
// ad configuration) and the callback slots of the rewarded and interstitial
// flows. Each network's adapter is in its own file (AdMobAds, AppLovinAds,
// IronSourceAds, ZeltoAds); AdNetworks.h holds them for the engine.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "adclients/AdTransport.h"
#include "ads/AdsCaller_QZ.h"
#include "host/core/Ref.h"

namespace host {
class Object;
class WebClient;
}  // namespace host

namespace game {

class AssignAdIds_QZ;

// The base of the four: the delayed invocations and the realtime routine
// the adapters share; each adapter holds its own network's client.
class AdAdapter {
public:
    AdAdapter() = default;
    virtual ~AdAdapter() = default;
    AdAdapter(const AdAdapter&) = delete;
    AdAdapter& operator=(const AdAdapter&) = delete;
    // The shared transport under the network's client (the ad on screen, the choice).
    virtual host::AdTransport& transport() = 0;
    // Runs the delayed invocations that are due (scaled seconds) and plays the ad on screen.
    void update(double dt, double realDt);
    // Invocations waiting, as seconds left (for tests and the trace).
    std::vector<double> pendingDelays() const;

protected:
    // Runs the network's client by `dt` simulated seconds.
    virtual void updateClient(double dt) { transport().update(dt); }
    void invokeAfter(double seconds, std::function<void()> fn);
    // Runs `routine` every `period` seconds of real time while it answers true.
    void everyRealSeconds(double period, std::function<bool()> routine);
    struct Delayed {
        double left;
        std::function<void()> fn;
    };
    std::vector<Delayed> delayed_;
    double realPeriod_ = 1.0;
    double realRepeat_ = -1;             // real seconds to the next run of a realtime routine
    std::function<bool()> realRoutine_;  // runs each period of real time while it answers true
};

// The helpers of the adapters.
namespace adkit {
// The family flag of the ad configuration (IsForFamily), false without one.
bool familyFlag();
// The trace line {"event":"ad","network":...,"call":...,"consent":...,"family":...} plus `extra`.
void record(const char* network, const std::string& call, nlohmann::json extra = nlohmann::json::object());
// An ad event through AddReporting, when one is live.
void report(AdType t, AdAction a);
void log(const std::string& text);
// The network's configured ad server ("" when none).
std::string serverFor(const char* network);
// The ad configuration, when one is live.
const AssignAdIds_QZ* ids();
host::WebClient* webClient();
// Sends the transport's own trace lines to the recorder.
void traceTo(host::AdTransport& t);
}  // namespace adkit

// The callback slots of the rewarded and interstitial flows: the scene
// objects that wait for "VideoWatches" / "RewardedVideoFailed" and "AdWatched".
// They belong to the engine's ad networks (AdNetworks.h).
namespace adslots {
host::Ref<host::Object>& rewarded();      // WatchRewardedVideoAd_QZ.callBackObject
host::Ref<host::Object>& interstitial();  // InterstitialBasedItemsUnlocking_QZ.callBackObjectForInter
// Sends `message` to the slot's object when it is live; false otherwise.
bool send(host::Ref<host::Object>& slot, const char* message);
}  // namespace adslots

}  // namespace game
