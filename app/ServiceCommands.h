#pragma once
// The scenario commands of the network services. Each is one entry of
// `scenarioCommands()` (app/Scenario.cpp), which gives its form; these are
// the functions that carry the lines out.
//   set remote KEY VALUE          a remote settings value, as if the remote side sent it
//   set network online|offline    the device's network (offline: every web request fails)
//   set ping MS|fail              every ping answers after MS milliseconds, or never
//   settle [SECONDS]              waits (real time, no frame runs) until the web requests in
//                                 flight have ended, at most SECONDS (10); the next frame
//                                 delivers them. Simulated frames outrun the network otherwise.
//   expect request URL-PART       some web request of this run asked for an address containing URL-PART
//   expect no-request [URL-PART]  no web request (containing URL-PART) was made
//   expect every-request URL-PART TEXT...   some requests contain URL-PART, and each has every TEXT
//   expect event SERVICE NAME     an analytics event NAME was queued for SERVICE
//                                 (gameanalytics, appmetrica or engine)
//   expect remote KEY VALUE       the remote settings value in effect
//   expect ad-call NETWORK CALL [COUNT] / expect no-ad-call NETWORK CALL
//                                 what the ad layer asked of a network (AdMob, ironSource,
//                                 Zelto, AppLovin; calls such as HasInterstitial, CallAds)
//   expect ad-message MESSAGE OBJECT   the ad layer sent that named message to that object
//   set ad NETWORK fill|nofill|fail   tells the network's ad server (the sandbox: admob,
//                                 applovin, ironsource, zelto) to fill every load, none, or
//                                 to fail them; waits for its answer
//   set ad NETWORK startup SECONDS    the network's start-up delay (0 to 60 s)
//   ad watch|skip|close           what the viewer does with the ads to come (close: also the
//                                 ad on screen, as soon as its close control shows)
//   expect ad-shown NETWORK FORMAT [COUNT]   ad cards shown (FORMAT interstitial or rewarded)
//   expect toast TEXT             the ad layer showed this toast
#include <string>
#include <vector>

namespace app {

struct Step;

bool runSetRemote(Step& s);
bool runSetNetwork(Step& s);
bool runSetPing(Step& s);
bool runSettle(Step& s);
bool runSetAd(Step& s);
std::string checkSetAd(const std::vector<std::string>& words);
bool runAdChoice(Step& s);
bool expectRequest(Step& s);
bool expectNoRequest(Step& s);
bool expectEveryRequest(Step& s);
bool expectEvent(Step& s);
bool expectRemote(Step& s);
bool expectToast(Step& s);
bool expectAdShown(Step& s);
bool expectAdMessage(Step& s);
bool expectAdCall(Step& s);
bool expectNoAdCall(Step& s);

}  // namespace app
