#pragma once
// Local notifications: initialised once per run (optionally cancelling those
// still pending from earlier runs), then scheduled with a title, a text, a
// delay from now, small and large icon names and custom data. Listeners hear
// both calls (the trace). The desktop keeps them in the data folder and shows
// them through the desktop's notification service when due
// (host/platform/desktop); the recording double keeps the calls.
#include <functional>
#include <string>
#include <vector>

#include "host/core/Engine.h"

namespace host {

struct LocalNotification {
    std::string title, text;
    double delaySeconds = 0;
    std::string smallIcon, largeIcon, data;
};

class Notifications {
public:
    struct Listener {
        std::function<void(bool cancelPending)> initialized;
        std::function<void(const LocalNotification&)> scheduled;
    };
    virtual ~Notifications() = default;
    void initialize(bool cancelPending);
    // A delay that is negative or not a number counts as 0.
    void schedule(LocalNotification notification);
    int addListener(Listener listener);

protected:
    virtual void doInitialize(bool cancelPending) = 0;
    virtual void doSchedule(const LocalNotification& notification) = 0;

private:
    std::vector<Listener> listeners_;
};

class RecordingNotifications : public Notifications {
public:
    std::vector<bool> initializations;  // the cancel-pending flag of each
    std::vector<LocalNotification> scheduled;

protected:
    void doInitialize(bool cancelPending) override { initializations.push_back(cancelPending); }
    void doSchedule(const LocalNotification& n) override { scheduled.push_back(n); }
};

inline Notifications* notifications() { return host::engine().service<Notifications>(); }

}  // namespace host
