/*
 * Talks to the ad server and keeps the state of ads by slot. A load waits in waiting_ until the
 * start-up ends, then is in flight, and its answer is either stored in loaded_ or reported as a
 * failure. show moves a full-screen ad from loaded_ to showing_, and update runs it until finish
 * ends it. start must come before any load, and update must be called regularly. Handlers run
 * inside emit and may call back into the transport, so state is settled before an event goes out.
 */
#include "adclients/AdTransport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "host/net/Web.h"

namespace host {

// These words also go into slot names and the load query, so changing one changes both.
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

AdEvent ev(AdEventKind k, AdFormat f, const std::string& slot, const std::string& unit, std::string error = {}) {
    AdEvent e{};
    e.kind = k;
    e.format = f;
    e.slot = slot;
    e.unit = unit;
    e.error = std::move(error);
    return e;
}

std::string escape(const std::string& s) {
    std::string out;
    // The byte is taken as unsigned so that one above 127 is valid for isalnum and prints as two
    // hex digits. With the percent sign and the terminator that fills buf. A space becomes "%20".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

WebRequest guarded(std::string url) {
    WebRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = 5;
    r.maxBytes = AdTransport::kMaxAnswerBytes;
    r.maxRedirects = 0;
    return r;
}

}  // namespace

// An empty result is a well-formed answer without an ad, while a malformed one throws; send turns
// both into a failed load. For example {"fill":true,"creative":"c1","length":30} gives a 30 s ad
// that is not skippable and has the choice Watch.
std::optional<AdFill> parseAdAnswer(const std::string& body) {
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
    // Without the lower bound a rewarded ad could complete, and pay its reward, on its first
    // update.
    if (!std::isfinite(f.length) || f.length <= 0 || f.length > 120) throw std::runtime_error("bad length");
    if (j.contains("skippable") && !j["skippable"].is_boolean()) throw std::runtime_error("bad skippable");
    f.skippable = j.value("skippable", false);
    // A choice that is missing or not a string counts as "watch", but an unknown word is rejected.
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

double parseStartAnswer(const std::string& body) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("malformed answer");
    if (!j.contains("delay")) return 0;
    if (!j["delay"].is_number()) throw std::runtime_error("bad delay");
    double d = j["delay"].get<double>();
    if (!std::isfinite(d) || d < 0 || d > AdTransport::kMaxStartDelay) throw std::runtime_error("bad delay");
    return d;
}

AdTransport::AdTransport(std::string network, WebClient* web, std::string server)
    : network_(std::move(network)), web_(web), server_(std::move(server)), alive_(std::make_shared<bool>(true)) {}

// The web client may already be gone (the clients outlive it at exit); the
// completions of this transport's requests find it dead through `alive_`.
AdTransport::~AdTransport() { *alive_ = false; }

void AdTransport::trace(nlohmann::json j) {
    if (!onTrace) return;
    j["event"] = "ad-client";
    j["network"] = network_;
    onTrace(j);
}

void AdTransport::emit(AdEvent e) {
    trace({{"what", eventName(e.kind)},
           {"format", formatName(e.format)},
           {"slot", e.slot},
           {"unit", e.unit},
           {"error", e.error}});
    if (onEvent) onEvent(e);
}

// Keeps the order of the pairs and any repeated keys: format "banner" and unit "a b" give
// "format=banner&unit=a%20b".
std::string AdTransport::query(const AdParams& params) const {
    std::string q;
    for (auto& [k, v] : params) {  // appended: GCC 12 -O3 warns on "" + a temporary (-Wrestrict)
        if (!q.empty()) q += '&';
        q += escape(k);
        q += '=';
        q += escape(v);
    }
    return q;
}

// SERVER/path, keeping a query of the server address after the path.
std::string AdTransport::endpoint(const std::string& path) const {
    size_t q = server_.find('?');
    if (q == std::string::npos) return server_ + path;
    return server_.substr(0, q) + path + server_.substr(q);
}

// The family flag and consent are read as the request is built, so a load that waited for the
// start-up carries the values current when it is sent. An empty result tells send that there is no
// server.
std::string AdTransport::loadUrl(AdFormat f, const std::string& unit, const AdParams& extra) const {
    if (server_.empty()) return {};
    AdParams p = {{"format", formatName(f)}, {"unit", unit}, {"family", family_ ? "1" : "0"}};
    p.insert(p.end(), consent_.begin(), consent_.end());
    p.insert(p.end(), extra.begin(), extra.end());
    return server_ + (server_.find('?') == std::string::npos ? "?" : "&") + query(p);
}

void AdTransport::start(std::function<void()> started) {
    if (starting_ || started_) return;
    starting_ = true;
    onStarted_ = std::move(started);
    nlohmann::json consent = nlohmann::json::object();
    for (auto& [k, v] : consent_) consent[k] = v;
    trace({{"what", "start"}, {"consent", consent}, {"family", family_}});
    if (!web_ || server_.empty()) {
        startLeft_ = 0;  // nothing to ask: started at the next update
        return;
    }
    AdParams p = {{"family", family_ ? "1" : "0"}};
    p.insert(p.end(), consent_.begin(), consent_.end());
    std::weak_ptr<bool> alive = alive_;
    web_->send(guarded(endpoint("/start") + "?" + query(p)), [this, alive](const WebResponse& res) {
        // The lifetime test must come first, as the second one already reads a member.
        if (alive.expired() || !starting_) return;
        double delay = 0;
        std::string error;
        try {
            if (!res.ok())
                throw std::runtime_error(res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
            delay = parseStartAnswer(res.body);
        } catch (const std::exception& e) {
            // A failed or malformed answer does not hold up the start: delay is still 0, so the
            // transport becomes started just below.
            error = e.what();
        }
        trace({{"what", "start answer"}, {"delay", delay}, {"error", error}});
        startLeft_ = delay;
        if (delay <= 0) becomeStarted();  // no delay: started as the answer comes
    });
}

bool AdTransport::isLoading(const std::string& slot) const {
    if (inFlight_.count(slot)) return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Pending& p) { return p.slot == slot; });
}

void AdTransport::load(AdFormat f, const std::string& slot, const std::string& unit, const AdParams& extra) {
    if (!started_ && !starting_) {
        trace({{"what", "load ignored"}, {"format", formatName(f)}, {"reason", "not started"}});
        return;
    }
    if (isLoading(slot)) return;  // one load per slot at a time
    // The ad held so far is given up here, even if the new load fails.
    loaded_.erase(slot);
    Pending p{f, slot, unit, extra};
    if (!started_) {
        waiting_.push_back(std::move(p));
        return;
    }
    send(p);
}

void AdTransport::send(const Pending& p) {
    WebRequest r = guarded(loadUrl(p.format, p.unit, p.extra));
    if (!web_ || r.url.empty()) {
        // No ad server configured: the load fails on the next update, never inside this call.
        unsent_.push_back(p);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    AdFormat f = p.format;
    std::string slot = p.slot, unit = p.unit;
    // The number tells this load from a later one on the same slot. If load 1 is dropped and load
    // 2 follows, a late answer to 1 finds flight 2 in the map and is ignored.
    int flight = ++flights_;
    int id = web_->send(r, [this, alive, f, slot, unit, flight](const WebResponse& res) {
        if (alive.expired()) return;
        auto it = inFlight_.find(slot);
        if (it == inFlight_.end() || it->second.flight != flight) return;  // dropped meanwhile
        // Removed before the event goes out, so a handler can load the slot again at once instead
        // of being turned away as still loading.
        inFlight_.erase(it);
        std::string error;
        try {
            if (!res.ok())
                throw std::runtime_error(res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
            std::optional<AdFill> fill = parseAdAnswer(res.body);
            if (!fill) throw std::runtime_error("no fill");
            loaded_[slot] = Loaded{f, unit, *fill};
        } catch (const std::exception& e) {
            error = e.what();
        }
        emit(ev(error.empty() ? AdEventKind::Loaded : AdEventKind::FailedToLoad, f, slot, unit, error));
    });
    // Written after send returns, so the completion must not run inside send: it would find no
    // entry, lose its answer and leave the slot marked as loading.
    inFlight_[slot] = {id, flight};
}

// Forgets the slot without raising an event. An ad already on screen is untouched, because
// showing_ has its own copy, and still ends with Closed.
void AdTransport::drop(const std::string& slot) {
    loaded_.erase(slot);
    if (auto it = inFlight_.find(slot); it != inFlight_.end()) {
        if (web_) web_->cancel(it->second.request);
        inFlight_.erase(it);
    }
    std::erase_if(waiting_, [&](const Pending& p) { return p.slot == slot; });
    if (bannerSlot_ == slot) bannerSlot_.clear();
}

void AdTransport::show(AdFormat format, const std::string& slot) {
    auto it = loaded_.find(slot);
    if (it == loaded_.end()) {
        emit(ev(AdEventKind::FailedToShow, format, slot, "", "not loaded"));
        return;
    }
    const Loaded& l = it->second;
    // A banner stays in loaded_, where bannerCreative looks it up, and does not occupy showing_,
    // so it can be up together with a full-screen ad.
    if (l.format == AdFormat::Banner) {
        bannerSlot_ = slot;
        trace({{"what", "banner"}, {"creative", l.fill.creative}});
        emit(ev(AdEventKind::Shown, l.format, slot, l.unit));
        return;
    }
    // The refused ad stays loaded and can be shown later.
    if (showing_) {
        emit(ev(AdEventKind::FailedToShow, l.format, slot, l.unit, "another ad is on screen"));
        return;
    }
    // Copied before the erase, since l refers into the entry being erased.
    Showing s{l.format, slot, l.unit, l.fill};
    if (choice_) s.fill.choice = *choice_;
    loaded_.erase(it);
    // A close request left from earlier would otherwise end this ad as soon as its close control
    // appears.
    closeRequested_ = false;
    showing_ = s;
    trace({{"what", "card"},
           {"format", formatName(s.format)},
           {"creative", s.fill.creative},
           {"length", s.fill.length},
           {"skippable", s.fill.skippable},
           {"choice", choiceName(s.fill.choice)},
           {"closeControlAt", std::min(kCloseControlAfter, s.fill.length)}});
    emit(ev(AdEventKind::Shown, s.format, s.slot, s.unit));
}

void AdTransport::hideBanner() { bannerSlot_.clear(); }

// Loading the banner's slot again removes its ad but not bannerSlot_, so this is empty until the
// new ad arrives and then gives its creative without another show.
std::string AdTransport::bannerCreative() const {
    auto it = bannerSlot_.empty() ? loaded_.end() : loaded_.find(bannerSlot_);
    return it == loaded_.end() ? std::string{} : it->second.fill.creative;
}

// Only noted here: update acts on it once the close control is visible, so an early request waits.
void AdTransport::closeNow() { closeRequested_ = true; }

// One click counts per showing, and the ad stays up. The answer is ignored, so the completion
// captures nothing and does not depend on the transport's lifetime.
void AdTransport::click() {
    if (!showing_ || showing_->clicked) return;
    showing_->clicked = true;
    Showing s = *showing_;
    if (web_ && !server_.empty()) {
        AdParams p = {{"format", formatName(s.format)}, {"unit", s.unit}};
        web_->send(guarded(endpoint("/click") + "?" + query(p)), [](const WebResponse&) {});
    }
    emit(ev(AdEventKind::Clicked, s.format, s.slot, s.unit));
}

// Needs an ad on screen. showing_ is emptied before the events so that a handler can show the next
// ad at once. A rewarded ad's reward goes out before Closed, and only when completed.
void AdTransport::finish(bool completed) {
    Showing s = *showing_;
    showing_.reset();
    trace({{"what", "card-over"}, {"elapsed", s.elapsed}, {"completed", completed}});
    if (completed && s.format == AdFormat::Rewarded) emit(ev(AdEventKind::RewardEarned, s.format, s.slot, s.unit));
    AdEvent c = ev(AdEventKind::Closed, s.format, s.slot, s.unit);
    c.completed = completed;
    emit(c);
}

void AdTransport::becomeStarted() {
    starting_ = false;
    started_ = true;
    startLeft_ = -1;
    trace({{"what", "started"}});
    // Moved out because onStarted_ may itself load, and such loads are sent at once now that
    // started_ is set. The loop below skips a slot already in flight, so it is not requested
    // twice.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    if (onStarted_) onStarted_();
    for (auto& p : waiting)
        if (!inFlight_.count(p.slot)) send(p);
}

void AdTransport::update(double dt) {
    if (starting_ && startLeft_ >= 0) {
        startLeft_ -= dt;
        if (startLeft_ <= 1e-9) becomeStarted();
    }
    // Moved out first, since a handler may load again and add to unsent_; that new failure is
    // reported at the next update.
    auto fails = std::move(unsent_);
    unsent_.clear();
    for (auto& p : fails) emit(ev(AdEventKind::FailedToLoad, p.format, p.slot, p.unit, "no ad server"));
    if (!showing_) return;
    Showing& s = *showing_;
    s.elapsed += dt;
    double closeAt = std::min(kCloseControlAfter, s.fill.length);
    if (!s.closeVisible && s.elapsed >= closeAt) {
        s.closeVisible = true;
        trace({{"what", "close-control"}, {"at", s.elapsed}});
    }
    // Tested before the close choices, so reaching the end counts as completed even if a close is
    // due in the same step: with length 30, elapsed 29.9 and dt 0.2 give 30.1, which is completed.
    // finish empties showing_, so s must not be used after it.
    if (s.elapsed >= s.fill.length) return finish(true);
    if (!s.closeVisible) return;
    // A close request or the choice Close ends the ad whether or not it is skippable, and no
    // reward is earned.
    if (closeRequested_ || s.fill.choice == AdChoice::Close) return finish(false);
    // Skip on an ad that is not skippable has no effect, and the ad runs to its end.
    if (s.fill.choice == AdChoice::Skip && s.fill.skippable) return finish(false);
}

}  // namespace host
