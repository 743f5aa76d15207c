#pragma once
// Gentle reminders: scheduled once per installation, the first time the app
// goes to the background.
#include <string>
#include <vector>

#include "host/routine/Script.h"

namespace game {

struct TimeToFire {
    int Hours = 0, Minutes = 0, Seconds = 0;  // the delay from the moment of scheduling
    static void describe(host::RecordInfo<TimeToFire>& r) {
        r.field("Hours", &TimeToFire::Hours)
            .field("Minutes", &TimeToFire::Minutes)
            .field("Seconds", &TimeToFire::Seconds);
    }
};

struct NotificationData {
    std::string Title;
    std::string Discription;  // the body text
    TimeToFire NotificationTime;
    static void describe(host::RecordInfo<NotificationData>& r) {
        r.field("Title", &NotificationData::Title)
            .field("Discription", &NotificationData::Discription)
            .field("NotificationTime", &NotificationData::NotificationTime);
    }
};

class SendNotificationScript : public host::Script {
public:
    std::vector<NotificationData> Data;

    void onStart() override;
    void onApplicationFocus(bool focused) override;
    void ReportNotification();
    static void describe(host::ClassInfo<SendNotificationScript>& c);
};

}  // namespace game
