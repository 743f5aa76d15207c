// The shared part of the share sheet, toasts and notifications: listeners,
// then the implementation.
#include <cmath>

#include "host/services/Notifications.h"
#include "host/services/ShareSheet.h"
#include "host/services/Toasts.h"

namespace host {

void ShareSheet::open() {
    // The pending request is taken out and reset before anyone is called, so whatever a listener
    // prepares for the next share is not wiped or mixed into this one.
    ShareRequest request = std::move(pending_);
    pending_ = {};
    auto snapshot = listeners_;
    for (auto& l : snapshot) l(request);
    present(request);
}

int ShareSheet::addListener(std::function<void(const ShareRequest&)> fn) {
    listeners_.push_back(std::move(fn));
    return int(listeners_.size());
}

void Toasts::show(const std::string& text, float seconds) {
    // The negated comparison also catches NaN, which a plain "seconds <= 0" would let through.
    // Listeners and the implementation both get the corrected duration.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = kShortSeconds;
    auto snapshot = listeners_;
    for (auto& l : snapshot) l(text, seconds);
    present(text, seconds);
}

int Toasts::addListener(std::function<void(const std::string&, float)> fn) {
    listeners_.push_back(std::move(fn));
    return int(listeners_.size());
}

void Notifications::initialize(bool cancelPending) {
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (l.initialized) l.initialized(cancelPending);
    doInitialize(cancelPending);
}

void Notifications::schedule(LocalNotification n) {
    // Corrected before the listeners run, so the trace shows the same delay that is scheduled.
    if (!(n.delaySeconds > 0) || !std::isfinite(n.delaySeconds)) n.delaySeconds = 0;
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (l.scheduled) l.scheduled(n);
    doSchedule(n);
}

int Notifications::addListener(Listener listener) {
    listeners_.push_back(std::move(listener));
    return int(listeners_.size());
}

}  // namespace host
