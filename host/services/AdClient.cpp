/*
 * Requests ads for one network, keeps each parsed fill by format and unit until it is shown, and
 * plays at most one full-screen ad at a time. start() must come before load(); update() then
 * completes the start, reports the failures that load() queued and moves the ad on screen forward
 * until finish() ends it. Events leave through emit(), which writes the trace and then calls the
 * listener. A banner only sets a flag and takes no part in the timed playback.
 */
#include "host/services/AdClient.h"

#include <cmath>
#include <stdexcept>

#include "host/services/Web.h"

namespace host {

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

const char* eventName(AdEventKind k) {
    switch (k) {
        case AdEventKind::Loaded: return "loaded";
        case AdEventKind::FailedToLoad: return "failed to load";
        case AdEventKind::Shown: return "shown";
        case AdEventKind::FailedToShow: return "failed to show";
        case AdEventKind::Clicked: return "clicked";
        case AdEventKind::Closed: return "closed";
        case AdEventKind::RewardEarned: return "reward earned";
        case AdEventKind::AvailabilityChanged: return "availability changed";
    }
    return "?";
}

namespace {

const char* choiceName(AdChoice c) {
    switch (c) {
        case AdChoice::Watch: return "watch";
        case AdChoice::Skip: return "skip";
        case AdChoice::Close: return "close";
    }
    return "?";
}

AdEvent ev(AdEventKind k, AdFormat f, const std::string& unit, std::string error = {}) {
    AdEvent e{};
    e.kind = k;
    e.format = f;
    e.unit = unit;
    e.error = std::move(error);
    return e;
}

AdEvent availability(AdFormat f, const std::string& unit, bool available) {
    AdEvent e = ev(AdEventKind::AvailabilityChanged, f, unit);
    e.available = available;
    return e;
}

// The format is part of the key, so a unit "x" loaded as "banner/x" does not replace "rewarded/x".
std::string key(AdFormat f, const std::string& unit) { return std::string(formatName(f)) + "/" + unit; }

// The network's own form of the consent flag.
std::string consentParam(const std::string& network, bool consent) {
    if (network == "admob") return std::string("npa=") + (consent ? "1" : "0");
    if (network == "applovin") return std::string("has_user_consent=") + (consent ? "true" : "false");
    if (network == "zelto") return std::string("gdpr_consent=") + (consent ? "true" : "false");
    return std::string("consent=") + (consent ? "true" : "false");
}

// Percent-encodes byte by byte, so "a b" becomes "a%20b" and a multi-byte UTF-8 letter gives one
// escape per byte. The unsigned loop variable matters: isalnum must not be given a negative value.
std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            // Holds the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::optional<AdFill> parseAdAnswer(const std::string& body) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // and is rejected below.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("fill") || !j["fill"].is_boolean())
        throw std::runtime_error("malformed answer");
    if (!j["fill"].get<bool>()) return std::nullopt;
    AdFill f;
    if (!j.contains("creative") || !j["creative"].is_string()) throw std::runtime_error("no creative");
    f.creative = j["creative"].get<std::string>();
    if (f.creative.empty() || f.creative.size() > 2048) throw std::runtime_error("bad creative");
    if (!j.contains("length") || !j["length"].is_number()) throw std::runtime_error("no length");
    f.length = j["length"].get<double>();
    // A length must be above 0 and at most 120 seconds: 120 passes, while 0 and 120.5 are refused.
    // update() relies on this to bring every ad to an end.
    if (!std::isfinite(f.length) || f.length <= 0 || f.length > 120) throw std::runtime_error("bad length");
    f.skippable = j.value("skippable", false);
    // A choice that is absent or not a string counts as "watch", but an unknown string fails the
    // whole answer.
    std::string c = j.contains("choice") && j["choice"].is_string() ? j["choice"].get<std::string>() : "watch";
    if (c == "watch")
        f.choice = AdChoice::Watch;
    else if (c == "skip")
        f.choice = AdChoice::Skip;
    else if (c == "close")
        f.choice = AdChoice::Close;
    else
        throw std::runtime_error("bad choice");
    return f;
}

AdClient::AdClient(std::string network, WebClient* web, std::string server)
    : network_(std::move(network)), web_(web), server_(std::move(server)), alive_(std::make_shared<bool>(true)) {}

// The web client may already be gone (the clients outlive it at exit); the
// completions of this client's loads find it dead through `alive_`.
AdClient::~AdClient() { *alive_ = false; }

void AdClient::trace(nlohmann::json j) {
    if (!onTrace) return;
    j["event"] = "ad-client";
    j["network"] = network_;
    onTrace(j);
}

void AdClient::emit(AdEvent e) {
    trace({{"what", eventName(e.kind)}, {"format", formatName(e.format)}, {"unit", e.unit}, {"error", e.error}});
    if (onEvent) onEvent(e);
}

// Only records the flags and the callback; the callback runs in the next update(), never inside
// this call. The key's value is not traced, only whether one was given.
void AdClient::start(const std::string& key, bool consent, bool family, std::function<void()> started) {
    consent_ = consent;
    family_ = family;
    starting_ = true;
    onStarted_ = std::move(started);
    trace({{"what", "start"}, {"keyGiven", !key.empty()}, {"consent", consent}, {"family", family}});
}

std::string AdClient::loadUrl(AdFormat f, const std::string& unit) const {
    if (server_.empty()) return {};
    // A server address that already has a query is extended with "&", so "?a=1" continues as
    // "&format=banner". The unit is escaped because it may hold characters that would split the
    // query.
    return server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "format=" + formatName(f) +
           "&unit=" + escape(unit) + "&family=" + (family_ ? "1" : "0") + "&" + consentParam(network_, consent_);
}

void AdClient::load(AdFormat f, const std::string& unit) {
    std::string k = key(f, unit);
    // A load between start() and the next update() is accepted, since starting_ is enough.
    if (!started_ && !starting_) {
        trace({{"what", "load ignored"}, {"format", formatName(f)}, {"reason", "not started"}});
        return;
    }
    if (inFlight_.count(k)) return;  // one load per unit at a time
    // The old fill goes before the request is sent, so the unit is not ready while loading, nor
    // after a failed reload.
    loaded_.erase(k);
    WebRequest r;
    r.url = loadUrl(f, unit);
    r.timeoutSeconds = 5;
    r.maxBytes = kMaxAnswerBytes;
    r.maxRedirects = 0;
    if (!web_ || r.url.empty()) {
        // No ad server configured: the load fails on the next update, never inside this call.
        pendingFailures_.push_back({f, unit});
        return;
    }
    // The completion holds only a weak reference, so it can tell that the client is gone before it
    // touches a member through `this`.
    std::weak_ptr<bool> alive = alive_;
    int id = web_->send(r, [this, alive, f, unit, k](const WebResponse& res) {
        if (alive.expired()) return;
        // Cleared before the events go out, so a listener may load the same unit again from its
        // handler.
        inFlight_.erase(k);
        std::string error;
        try {
            if (!res.ok())
                throw std::runtime_error(res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
            std::optional<AdFill> fill = parseAdAnswer(res.body);
            if (!fill) throw std::runtime_error("no fill");
            loaded_[k] = *fill;
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Transport errors, bad answers and "no fill" all arrive here as text. The events are sent
        // outside the try block, so an exception from a listener is not mistaken for a failed
        // load.
        if (error.empty()) {
            emit(ev(AdEventKind::Loaded, f, unit));
            if (f == AdFormat::Rewarded) emit(availability(f, unit, true));
        } else {
            emit(ev(AdEventKind::FailedToLoad, f, unit, error));
        }
    });
    inFlight_[k] = id;
}

bool AdClient::isReady(AdFormat f, const std::string& unit) const { return loaded_.count(key(f, unit)) > 0; }

void AdClient::show(AdFormat f, const std::string& unit) {
    auto it = loaded_.find(key(f, unit));
    // A banner may appear while a full-screen ad plays; a second full-screen ad is refused and its
    // fill stays loaded.
    if (it == loaded_.end() || (showing_ && f != AdFormat::Banner)) {
        emit(ev(AdEventKind::FailedToShow, f, unit, it == loaded_.end() ? "not loaded" : "another ad is on screen"));
        return;
    }
    // The banner's fill is not used up, so the unit stays ready and can be shown again after
    // hideBanner().
    if (f == AdFormat::Banner) {
        bannerShowing_ = true;
        emit(ev(AdEventKind::Shown, f, unit));
        return;
    }
    // The fill is copied because its map entry is erased below: a full-screen fill is good for one
    // showing.
    Showing s{f, unit, it->second};
    if (choice_) s.fill.choice = *choice_;
    loaded_.erase(it);
    // Drops a close request left from earlier, which would otherwise end this ad as soon as its
    // close control appears.
    closeRequested_ = false;
    showing_ = s;
    trace({{"what", "card"},
           {"format", formatName(f)},
           {"creative", s.fill.creative},
           {"length", s.fill.length},
           {"skippable", s.fill.skippable},
           {"choice", choiceName(s.fill.choice)},
           {"closeControlAt", std::min(kCloseControlAfter, s.fill.length)}});
    emit(ev(AdEventKind::Shown, f, unit));
    if (f == AdFormat::Rewarded) emit(availability(f, unit, false));
}

void AdClient::hideBanner() { bannerShowing_ = false; }

// The request is remembered, so one made at 2 seconds of a 30-second ad takes effect at 5.
void AdClient::closeNow() { closeRequested_ = true; }

// Needs an ad on screen. The ad is copied and cleared before any event is sent, so a listener can
// show the next one from its handler. A reward comes before Closed, and only for a rewarded ad
// played to its end.
void AdClient::finish(bool completed) {
    Showing s = *showing_;
    showing_.reset();
    trace({{"what", "card-over"}, {"elapsed", s.elapsed}, {"completed", completed}});
    if (completed && s.format == AdFormat::Rewarded) {
        AdEvent r = ev(AdEventKind::RewardEarned, s.format, s.unit);
        r.rewardAmount = 1;
        r.rewardType = "reward";
        emit(r);
    }
    AdEvent c = ev(AdEventKind::Closed, s.format, s.unit);
    c.completed = completed;
    emit(c);
}

void AdClient::update(double dt) {
    if (starting_) {
        starting_ = false;
        started_ = true;
        trace({{"what", "started"}});
        if (onStarted_) onStarted_();
    }
    // The queue is taken over first, so a listener that loads again on failure adds to the next
    // update's queue and does not change the one being walked.
    auto fails = std::move(pendingFailures_);
    pendingFailures_.clear();
    for (auto& [f, unit] : fails) emit(ev(AdEventKind::FailedToLoad, f, unit, "no ad server"));
    if (!showing_) return;
    Showing& s = *showing_;
    s.elapsed += dt;
    // The control appears at 5 seconds for a 30-second ad and at 3 seconds for a 3-second one.
    double closeAt = std::min(kCloseControlAfter, s.fill.length);
    if (!s.closeVisible && s.elapsed >= closeAt) {
        s.closeVisible = true;
        trace({{"what", "close-control"}, {"at", s.elapsed}});
    }
    // Tested before the close choices, so an ad that reaches its end in this step counts as
    // completed even if a close was requested.
    if (s.elapsed >= s.fill.length) return finish(true);
    if (!s.closeVisible) return;
    // With the choice Close, a 30-second ad ends at the first update at or past 5 seconds,
    // uncompleted. Skip does the same only for a skippable fill; otherwise the ad plays on to 30.
    if (closeRequested_ || s.fill.choice == AdChoice::Close) return finish(false);
    if (s.fill.choice == AdChoice::Skip && s.fill.skippable) return finish(false);
}

}  // namespace host
