#pragma once
// What the ad layer asks of the four ad networks, in one place. Until the
// networks' adapters exist these stand-ins hold no ads: every "has one"
// answers false, loads and shows do nothing, and every call is written to
// the trace ({"event":"ad","network":...,"call":...}) with the consent and
// family flags a request would carry. A banner follows the rules the AdMob
// adapter will keep: a request before AdMob has started does nothing, and a
// destroyed banner still counts as existing.
#include <string>

namespace game::adnet {

enum class Network { AdMob, IronSource, Zelto, AppLovin };
const char* nameOf(Network n);

// Starts a network (its adapter's CallAds).
void start(Network n);
bool started(Network n);

bool hasInterstitial(Network n);
void showInterstitial(Network n);
void loadInterstitial(Network n);

// The AdMob banner view.
bool bannerExists();
bool bannerVisible();
void requestBanner();  // creates, loads and shows one (replacing a held one)
void showBanner();
void hideBanner();
void destroyBanner();

// A short toast message (recorded).
void toast(const std::string& text);

// Forgets every network's state (a new process; tests).
void reset();

}  // namespace game::adnet
