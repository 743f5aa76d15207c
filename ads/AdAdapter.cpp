/*
 * Gives the network adapters their timers and their links to the engine's services. update()
 * drives it all: delayed calls run first, then the realtime routine, then the network's client.
 * The adkit helpers look up the recorder, configuration and services at each call and cope with
 * their absence, so adapters need not check for them.
 */
#include "ads/AdAdapter.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/Network.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"

namespace game {

using host::engine;

namespace adkit {

bool familyFlag() {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    return ads ? ads->IsForFamily : false;
}

void record(const char* network, const std::string& call, nlohmann::json extra) {
    host::Recorder* r = host::recorder();
    if (!r) return;
    nlohmann::json e = {{"event", "ad"}, {"network", network}, {"call", call}};
    e["consent"] = AdsInitilizer::PersonlizedAds;
    e["family"] = familyFlag();
    // Copied last, so a key in `extra` replaces a standard field of the same name.
    for (auto& [k, v] : extra.items()) e[k] = v;
    r->record(e);
}

void report(AdType t, AdAction a) {
    if (AddReporting* r = AddReporting::instance.get()) r->ReportAdEvent(t, a);
}

void log(const std::string& text) { engine().log.info(text); }

std::string serverFor(const char* network) {
    auto* config = engine().service<host::ServicesConfig>();
    if (!config) return {};
    auto it = config->adServers.find(network);
    return it == config->adServers.end() ? std::string{} : it->second;
}

const AssignAdIds_QZ* ids() { return AssignAdIds_QZ::instance.get(); }

host::WebClient* webClient() { return engine().service<host::WebClient>(); }

void traceTo(host::AdTransport& t) {
    // The recorder is looked up for each line, so one that appears or goes after this call is
    // respected.
    t.onTrace = [](const nlohmann::json& j) {
        if (host::Recorder* r = host::recorder()) r->record(j);
    };
}

}  // namespace adkit

bool adslots::send(host::Ref<host::Object>& slot, const char* message) {
    host::Object* o = slot.get();
    if (!o) return false;
    // Recorded before the message is sent, so this line precedes whatever the receiver records
    // while handling it.
    if (host::Recorder* r = host::recorder())
        r->record({{"event", "ad-message"}, {"message", message}, {"to", o->name}});
    engine().sendMessage(*o, message);
    return true;
}

void AdAdapter::invokeAfter(double seconds, std::function<void()> fn) { delayed_.push_back({seconds, std::move(fn)}); }

void AdAdapter::everyRealSeconds(double period, std::function<bool()> routine) {
    // Replaces any earlier routine; the first run comes one full period from now, not at once.
    realPeriod_ = period;
    realRoutine_ = std::move(routine);
    realRepeat_ = period;
}

std::vector<double> AdAdapter::pendingDelays() const {
    std::vector<double> out;
    for (auto& d : delayed_) out.push_back(d.left);
    return out;
}

void AdAdapter::update(double dt, double realDt) {
    for (auto& d : delayed_) d.left -= dt;
    // Due calls are moved out before they run, because one may call invokeAfter() and grow
    // delayed_ during the loop. A call added that way waits for the next update, even with a delay
    // of 0.
    std::vector<std::function<void()>> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        // The tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1.4e-16, which
        // counts as due.
        if (it->left <= 1e-9) {
            due.push_back(std::move(it->fn));
            it = delayed_.erase(it);
        } else
            ++it;
    }
    for (auto& fn : due) fn();
    if (realRoutine_ && realRepeat_ >= 0) {
        realRepeat_ -= realDt;
        // At most one run per update, and the overshoot is dropped: with a period of 1 and a step
        // of 2.5 the routine runs once and waits a full second again.
        if (realRepeat_ <= 0) {
            if (realRoutine_())
                realRepeat_ = realPeriod_;
            else
                realRoutine_ = {};
        }
    }
    // Comes last, so an ad shown by a delayed call above already plays `dt` in this same update.
    updateClient(dt);
}

}  // namespace game
