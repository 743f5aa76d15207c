#pragma once
// Scene scripts that report to the analytics services: UI open, close and
// click events (GAEvents), a button's click report (SendAnalyticsDetails)
// and the GameAnalytics start (StartGameAnalytics).
#include <string>

#include "host/routine/Script.h"

namespace host {
class Button;
}

namespace game {

class GAEvents : public host::Script {
public:
    std::string EventString;
    bool customScreen = false, customPanel = false, customButton = false;
    std::string CustomScreenName, customPanelName, customButtonName;
    std::string TempPanelname;
    std::string OpenString = "Opens", closeString = "close", clickString = "ButtonClick";

    void onEnable() override;
    void onDisable() override;
    void ButtonEvent();
    std::string GetEventString();
    host::Object* getParent(host::Object* from);

    static void describe(host::ClassInfo<GAEvents>& c);
};

enum class AnalyticsEventType { RewardedAd = 0 };
std::span<const char* const> enumNames(AnalyticsEventType);

class SendAnalyticsDetails : public host::Script {
public:
    AnalyticsEventType eventType = AnalyticsEventType::RewardedAd;
    std::string SceneName = "MainMenu";
    std::string ReasonForCallingAd = "Get Coins";
    host::Ref<host::Button> CurrentButton;

    void onStart() override;
    void ReportClickedEvent();
    static void describe(host::ClassInfo<SendAnalyticsDetails>& c);
};

// Starts GameAnalytics (and with it the analytics senders) on start, once
// consent is stored: nothing is sent before the parent has agreed.
class StartGameAnalytics : public host::Script {
public:
    void onStart() override;
    static void describe(host::ClassInfo<StartGameAnalytics>&) {}
};

}  // namespace game
