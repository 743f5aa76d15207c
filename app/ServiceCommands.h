#pragma once
// The scenario commands of the network services:
//   set remote KEY VALUE          a remote settings value, as if the remote side sent it
//   set network online|offline    the device's network (offline: every web request fails)
//   set ping MS|fail              every ping answers after MS milliseconds, or never
//   settle [SECONDS]              waits (real time, no frame runs) until the web requests in
//                                 flight have ended, at most SECONDS (10); the next frame
//                                 delivers them. Simulated frames outrun the network otherwise.
//   expect request URL-PART       some web request of this run asked for an address containing URL-PART
//   expect no-request [URL-PART]  no web request (containing URL-PART) was made
//   expect event SERVICE NAME     an analytics event NAME was queued for SERVICE
//                                 (gameanalytics, appmetrica or engine)
//   expect remote KEY VALUE       the remote settings value in effect
//   expect ad-call NETWORK CALL [COUNT] / expect no-ad-call NETWORK CALL
//                                 what the ad layer asked of a network (AdMob, ironSource,
//                                 Zelto, AppLovin; calls such as HasInterstitial, CallAds)
//   set ad NETWORK fill|nofill|fail   tells the network's ad server (the sandbox: admob,
//                                 applovin, ironsource, zelto) to fill every load, none, or
//                                 to fail them; waits for its answer
//   ad watch|skip|close           what the viewer does with the ads to come (close: also the
//                                 ad on screen, as soon as its close control shows)
//   expect ad-shown NETWORK FORMAT [COUNT]   ad cards shown (FORMAT interstitial or rewarded)
//   expect toast TEXT             the ad layer showed this toast
#include <string>
#include <vector>

namespace app {

class Game;

enum class CommandResult { NotMine, Done, Failed, Unusable };

// `words` is a whole `set` or `expect` line; `message` says what failed.
CommandResult runServiceCommand(Game& game, const std::vector<std::string>& words, std::string& message);

}  // namespace app
