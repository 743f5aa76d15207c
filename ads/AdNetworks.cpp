#include "ads/AdNetworks.h"

#include <nlohmann/json.hpp>

#include "ads/AssignAdIds_QZ.h"
#include "host/services/Network.h"

namespace game::adnet {

namespace {

struct State {
    bool started[4] = {false, false, false, false};
    bool bannerExists = false, bannerVisible = false, bannerDestroyed = false;
} g;

void record(Network n, const std::string& call, nlohmann::json extra = nlohmann::json::object()) {
    host::Recorder* r = host::recorder();
    if (!r) return;
    nlohmann::json e = {{"event", "ad"}, {"network", nameOf(n)}, {"call", call}};
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    e["consent"] = AdsInitilizer::PersonlizedAds;
    e["family"] = ads ? ads->IsForFamily : false;
    for (auto& [k, v] : extra.items()) e[k] = v;
    r->record(e);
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
    g.started[int(n)] = true;
    record(n, "CallAds");
}
bool started(Network n) { return g.started[int(n)]; }

bool hasInterstitial(Network n) {
    record(n, "HasInterstitial", {{"answer", false}});
    return false;
}
void showInterstitial(Network n) { record(n, "ShowInterstitial"); }
void loadInterstitial(Network n) { record(n, "LoadInterstitial"); }

bool bannerExists() { return g.bannerExists; }
bool bannerVisible() { return g.bannerVisible; }

void requestBanner() {
    if (!g.started[int(Network::AdMob)]) {
        record(Network::AdMob, "RequestBanner", {{"ignored", "AdMob has not started"}});
        return;
    }
    g.bannerExists = true;
    g.bannerVisible = true;
    g.bannerDestroyed = false;
    record(Network::AdMob, "RequestBanner");
}
void showBanner() {
    g.bannerVisible = g.bannerExists && !g.bannerDestroyed;
    record(Network::AdMob, "ShowBanner");
}
void hideBanner() {
    g.bannerVisible = false;
    record(Network::AdMob, "HideBanner");
}
void destroyBanner() {
    g.bannerVisible = false;  // the view is gone but the adapter keeps its reference
    g.bannerDestroyed = g.bannerExists;
    record(Network::AdMob, "DestroyBanner");
}

void toast(const std::string& text) {
    if (host::Recorder* r = host::recorder()) r->record({{"event", "toast"}, {"text", text}});
}

void reset() { g = State{}; }

}  // namespace game::adnet
