#pragma once
// Ad clients of our own, one per ad network ("admob", "applovin",
// "ironsource", "zelto"). Each speaks plain HTTP to its network's configured
// ad server: a load is one GET of
//   SERVER?format=banner|interstitial|rewarded&unit=UNIT&family=0|1&<consent>
// where <consent> is the network's own form of the consent flag (AdMob
// "npa", MAX "has_user_consent", ironSource "consent", the vendor network
// "gdpr_consent"). No request carries a device or advertising identifier.
// The answer is a fill {"fill": true, "creative": TEXT, "length": SECONDS,
// "skippable": BOOL, "choice": "watch"|"skip"|"close"} or no fill
// {"fill": false}; anything else (a broken, oversized or slow answer) is a
// failed load. An empty server address means the network has no ads.
//
// Events arrive on the main thread only: from the web client's completion
// point (loads) or from update() (the ad on screen). A shown ad plays for its
// length in simulated time; its close control is visible from
// min(5 s, length) on, so no ad ever holds a child longer than 5 s against
// their will. What the viewer does is the fill's "choice", unless a choice is
// set on the client (a scenario's `ad watch|skip|close`, or a tap in the window).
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

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Shown,
    FailedToShow,
    Clicked,
    Closed,
    RewardEarned,
    AvailabilityChanged
};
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
    std::string unit;
    std::string error;       // FailedToLoad / FailedToShow
    bool completed = false;  // Closed: the ad played to its end
    bool available = false;  // AvailabilityChanged
    double rewardAmount = 0;
    std::string rewardType;
};

// Parses an ad server's answer: a fill, std::nullopt for no fill; throws
// std::runtime_error for anything malformed.
std::optional<AdFill> parseAdAnswer(const std::string& body);

class AdClient {
public:
    static constexpr double kCloseControlAfter = 5.0;
    static constexpr size_t kMaxAnswerBytes = 16 * 1024;

    // `network`: "admob", "applovin", "ironsource" or "zelto".
    AdClient(std::string network, WebClient* web, std::string server);
    ~AdClient();
    AdClient(const AdClient&) = delete;
    AdClient& operator=(const AdClient&) = delete;

    const std::string& network() const { return network_; }
    bool hasServer() const { return !server_.empty(); }
    // Start-up with the network's key and the consent and family flags; the
    // next update() reports started.
    void start(const std::string& key, bool consent, bool family, std::function<void()> started = {});
    bool isStarted() const { return started_; }
    void setConsent(bool consent) { consent_ = consent; }
    void setFamily(bool family) { family_ = family; }

    // Loads before start() are ignored; a unit has one load in flight at a time.
    void load(AdFormat f, const std::string& unit);
    bool isReady(AdFormat f, const std::string& unit) const;
    // Shows a loaded ad; without one, FailedToShow. A banner is shown as a strip.
    void show(AdFormat f, const std::string& unit);
    void hideBanner();
    bool bannerShowing() const { return bannerShowing_; }

    // The ad on screen (none: std::nullopt).
    struct Showing {
        AdFormat format;
        std::string unit;
        AdFill fill;
        double elapsed = 0;
        bool closeVisible = false;
    };
    const std::optional<Showing>& showing() const { return showing_; }
    // The viewer's choice for the ads to come (std::nullopt: the fill's own).
    void setChoice(std::optional<AdChoice> c) { choice_ = c; }
    // The viewer closes the ad on screen (honoured once the control is visible).
    void closeNow();

    // Plays the ad on screen by `dt` simulated seconds and runs pending start-ups.
    void update(double dt);

    std::function<void(const AdEvent&)> onEvent;
    // Trace lines ({"event":"ad-client",...}).
    std::function<void(const nlohmann::json&)> onTrace;

    // The query of a load, for tests and the trace.
    std::string loadUrl(AdFormat f, const std::string& unit) const;

private:
    void emit(AdEvent e);
    void trace(nlohmann::json j);
    void finish(bool completed);

    std::string network_;
    WebClient* web_;
    std::string server_;
    bool consent_ = false, family_ = false;
    bool starting_ = false, started_ = false;
    std::function<void()> onStarted_;
    std::map<std::string, AdFill> loaded_;  // key: format/unit
    std::map<std::string, int> inFlight_;   // key -> request id
    std::optional<Showing> showing_;
    std::optional<AdChoice> choice_;
    bool closeRequested_ = false;
    bool bannerShowing_ = false;
    std::vector<std::pair<AdFormat, std::string>> pendingFailures_;
    std::shared_ptr<bool> alive_;
};

}  // namespace host
