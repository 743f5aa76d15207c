#pragma once
// The transport under the four ad network clients (AdMobClient, AdMaxClient,
// AdIronSourceClient, AdZeltoClient). It speaks plain HTTP to one network's
// configured ad server and plays the ad on screen; each network client is a
// thin API of its own over it (its start-up, its consent form, its ad objects
// and its own events).
//
//   start-up  GET SERVER/start?family=0|1&<consent>
//             answer {"delay": SECONDS}: the network reports that it has
//             started SECONDS of simulated time after the answer (0 to 60; no
//             delay, or a broken or failed answer, starts it as the answer
//             comes, as a network that cannot reach its server still starts
//             and then fails its loads); with no server, at the next update
//   load      GET SERVER?format=banner|interstitial|rewarded&unit=UNIT
//                 &family=0|1&<consent>[&<the network's own parameters>]
//             answer a fill {"fill": true, "creative": PATH-OR-URL,
//             "length": SECONDS, "skippable": BOOL, "choice": watch|skip|close}
//             or no fill {"fill": false}; anything else (a broken, oversized,
//             redirected or slow answer) is a failed load
//   click     GET SERVER/click?format=...&unit=...: a tap on the creative,
//             counted by the ad server; nothing else is opened
//
// <consent> is the network's own form of the consent flag, given by its
// client. No request carries a device or advertising identifier. An empty
// server address means the network has no ads (every load fails at the next
// update). Loads asked for while the network is starting are sent once it
// has started.
//
// Events arrive on the main thread only: from the web client's completion
// point (answers) or from update() (start-up and the ad on screen). Each
// event names the slot it is about: the client's handle of one ad (AdMob
// makes a slot per ad object, MAX per unit, the vendor network per
// placement). A shown ad plays for its length in simulated time; its close
// control is visible from min(5 s, length) on, so no ad ever holds a child
// longer than 5 s against their will. What the viewer does is the fill's
// "choice", unless a choice is set (a scenario's `ad watch|skip|close`, or a
// tap in the window).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class WebClient;

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* formatName(AdFormat f);

enum class AdEventKind { Loaded, FailedToLoad, Shown, FailedToShow, Clicked, Closed, RewardEarned };
const char* eventName(AdEventKind k);

enum class AdChoice { Watch, Skip, Close };

struct AdFill {
    std::string creative;
    double length = 0;
    bool skippable = false;
    AdChoice choice = AdChoice::Watch;
};

struct AdEvent {
    AdEventKind kind;
    AdFormat format;
    std::string slot;
    std::string unit;
    std::string error;       // FailedToLoad / FailedToShow
    bool completed = false;  // Closed: the ad played to its end
};

using AdParams = std::vector<std::pair<std::string, std::string>>;

// Parses an ad server's answer: a fill, std::nullopt for no fill; throws
// std::runtime_error for anything malformed.
std::optional<AdFill> parseAdAnswer(const std::string& body);
// Parses a start-up answer: the delay in seconds; throws std::runtime_error.
double parseStartAnswer(const std::string& body);

class AdTransport {
public:
    static constexpr double kCloseControlAfter = 5.0;
    static constexpr size_t kMaxAnswerBytes = 16 * 1024;
    static constexpr double kMaxStartDelay = 60.0;

    // `network`: "admob", "applovin", "ironsource" or "zelto".
    AdTransport(std::string network, WebClient* web, std::string server);
    ~AdTransport();
    AdTransport(const AdTransport&) = delete;
    AdTransport& operator=(const AdTransport&) = delete;

    const std::string& network() const { return network_; }
    bool hasServer() const { return !server_.empty(); }

    // The consent flag in the network's own form (query parameters) and the family flag.
    void setConsent(AdParams consent) { consent_ = std::move(consent); }
    void setFamily(bool family) { family_ = family; }
    bool family() const { return family_; }

    // Asks the server to start; `started` runs from update() once the
    // answer's delay is over. A second start() while starting or started does nothing.
    void start(std::function<void()> started = {});
    bool isStarting() const { return starting_; }
    bool isStarted() const { return started_; }
    // Simulated seconds left before the network reports that it has started (-1: not waiting).
    double startLeft() const { return startLeft_; }

    // Loads an ad of `format` from `unit` into `slot`, replacing what the slot
    // held; a slot has one load in flight at a time (a second one is dropped).
    // Before start() the load is ignored; while starting it waits.
    void load(AdFormat format, const std::string& slot, const std::string& unit, const AdParams& extra = {});
    bool isLoaded(const std::string& slot) const { return loaded_.count(slot) > 0; }
    bool isLoading(const std::string& slot) const;
    // Forgets the slot's ad and any load in flight for it (its answer is dropped).
    void drop(const std::string& slot);
    // Shows the slot's loaded ad; without one, or over another ad, FailedToShow.
    // A banner is shown as a strip (bannerShowing()) and stays loaded.
    void show(AdFormat format, const std::string& slot);
    void hideBanner();
    bool bannerShowing() const { return !bannerSlot_.empty(); }
    // The creative of the banner on show (empty: none).
    std::string bannerCreative() const;

    // The ad on screen (none: std::nullopt).
    struct Showing {
        AdFormat format;
        std::string slot;
        std::string unit;
        AdFill fill;
        double elapsed = 0;
        bool closeVisible = false;
        bool clicked = false;
    };
    const std::optional<Showing>& showing() const { return showing_; }
    // The viewer's choice for the ads to come (std::nullopt: the fill's own).
    void setChoice(std::optional<AdChoice> c) { choice_ = c; }
    // The viewer closes the ad on screen (honoured once the control is visible).
    void closeNow();
    // The viewer taps the creative of the ad on screen: Clicked, once per ad,
    // and a click report to the ad server. The ad plays on.
    void click();

    // Plays the ad on screen by `dt` simulated seconds, counts the start-up
    // delay down and reports failures of loads that could not be sent.
    void update(double dt);

    std::function<void(const AdEvent&)> onEvent;
    // Trace lines ({"event":"ad-client","network":...,"what":...}).
    std::function<void(const nlohmann::json&)> onTrace;

    // The address of a load, for tests and the trace.
    std::string loadUrl(AdFormat f, const std::string& unit, const AdParams& extra = {}) const;

private:
    struct Pending {
        AdFormat format;
        std::string slot, unit;
        AdParams extra;
    };
    void send(const Pending& p);
    void becomeStarted();
    std::string query(const AdParams& params) const;
    std::string endpoint(const std::string& path) const;
    void emit(AdEvent e);
    void trace(nlohmann::json j);
    void finish(bool completed);

    std::string network_;
    WebClient* web_;
    std::string server_;
    AdParams consent_;
    bool family_ = false;
    bool starting_ = false, started_ = false;
    double startLeft_ = -1;
    std::function<void()> onStarted_;
    struct Loaded {
        AdFormat format;
        std::string unit;
        AdFill fill;
    };
    std::map<std::string, Loaded> loaded_;  // by slot
    struct Flight {
        int request;  // the web client's id
        int flight;   // ours: an answer to an earlier, dropped load of the slot is not this one
    };
    std::map<std::string, Flight> inFlight_;  // by slot
    int flights_ = 0;
    std::vector<Pending> waiting_;  // loads asked for while starting
    std::vector<Pending> unsent_;   // loads that fail at the next update
    std::optional<Showing> showing_;
    std::optional<AdChoice> choice_;
    bool closeRequested_ = false;
    std::string bannerSlot_;
    std::shared_ptr<bool> alive_;
};

}  // namespace host
