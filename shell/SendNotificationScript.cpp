/*
 * Turns the entries of Data into local notifications the first time the app loses focus. onStart
 * readies the service, onApplicationFocus checks a stored flag, and ReportNotification does the
 * scheduling; it is also registered by name, and called directly it skips the flag.
 */
#include "shell/SendNotificationScript.h"

#include "host/services/Notifications.h"
#include "host/services/PrefStore.h"

namespace game {

void SendNotificationScript::onStart() {
    // Notifications scheduled on an earlier run stay scheduled.
    if (host::Notifications* n = host::notifications()) n->initialize(false);
}

void SendNotificationScript::onApplicationFocus(bool focused) {
    if (focused || host::prefs().getInt("NotificationSent", 0) != 0) return;
    // Stored before scheduling, so later losses of focus, in this run or another, return above.
    host::prefs().setInt("NotificationSent", 1);
    ReportNotification();
}

void SendNotificationScript::ReportNotification() {
    host::Notifications* service = host::notifications();
    if (!service) return;
    for (const NotificationData& d : Data) {
        const TimeToFire& t = d.NotificationTime;
        host::LocalNotification n;
        n.title = d.Title;
        n.text = d.Discription;
        // 1 h 2 min 3 s gives 3600 + 120 + 3 = 3723 seconds.
        n.delaySeconds = double(t.Hours) * 3600.0 + double(t.Minutes) * 60.0 + double(t.Seconds);
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.data = "Opened from Minimized Notification";
        service->schedule(n);
    }
}

void SendNotificationScript::describe(host::ClassInfo<SendNotificationScript>& c) {
    c.field("Data", &SendNotificationScript::Data)
        .method("ReportNotification", &SendNotificationScript::ReportNotification);
}

}  // namespace game
