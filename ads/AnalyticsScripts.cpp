/*
 * Turns scene UI activity into analytics events. GAEvents reports a panel when it is enabled or
 * disabled and a button when it is clicked, joining scene, panel and object names into one text. A
 * button takes its panel name from the nearest ancestor with GAEvents, so that ancestor must have
 * built its own text first. SendAnalyticsDetails passes a button's click to AssignAdIds_QZ, while
 * StartGameAnalytics starts GameAnalytics, without which GAEvents sends nothing.
 */
#include "ads/AnalyticsScripts.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/services/PrefStore.h"
#include "host/ui/Button.h"

namespace game {

// The position in the list is the enum value, so a new AnalyticsEventType needs its name at the
// matching place.
std::span<const char* const> enumNames(AnalyticsEventType) {
    static const char* const names[] = {"RewardedAd"};
    return names;
}

// ------------------------------------------------------------- GAEvents ---

namespace {
// Drops the event while GameAnalytics is not started. Callers build the text before this check, so
// TempPanelname is updated even when nothing is sent.
void design(const std::string& id) {
    if (host::GameAnalytics::isInitialized()) host::GameAnalytics::addDesignEvent(id, 0);
}
}  // namespace

void GAEvents::onEnable() {
    if (host::Button* b = gameObject()->get<host::Button>()) {
        // The listener holds a Ref and tests it on each click instead of capturing this.
        host::Ref<GAEvents> self(this);
        b->onClick.addListener([self] {
            if (GAEvents* g = self.get()) g->ButtonEvent();
        });
        return;
    }
    design(GetEventString() + OpenString);
}

void GAEvents::onDisable() {
    if (!gameObject()->get<host::Button>()) design(GetEventString() + closeString);
}

void GAEvents::ButtonEvent() { design(GetEventString() + clickString); }

host::Object* GAEvents::getParent(host::Object* from) {
    // The walk begins at the parent, so a button's own GAEvents is not taken for its panel.
    for (host::Object* o = from ? from->parent() : nullptr; o; o = o->parent())
        if (o->get<GAEvents>()) return o;
    return nullptr;
}

std::string GAEvents::GetEventString() {
    std::string scene = customScreen ? CustomScreenName : engine().scenes().activeSceneName();
    std::string button = customButton ? customButtonName : gameObject()->name;
    std::string panel;
    if (gameObject()->get<host::Button>()) {
        if (customPanel)
            panel = customPanelName;
        else if (host::Object* p = getParent(gameObject()))
            panel = p->get<GAEvents>()->TempPanelname;
        else
            panel = "Main Scene";
        // Button "Buy" on panel "Shop" in scene "Menu" gives "UI: Menu: Shop: Buy_", and
        // ButtonEvent appends "ButtonClick".
        EventString = "UI: " + scene + ": " + panel + ": " + button + "_";
    } else {
        if (customPanel)
            panel = customPanelName;
        else if (gameObject()->name.find("Canvas") != std::string::npos)
            panel = "Main Scene";
        else
            panel = gameObject()->name;
        EventString = "UI: " + scene + ": " + panel + ": ";
    }
    // Buttons below this object read the name through getParent, so a custom panel name reaches
    // their events too.
    TempPanelname = panel;
    return EventString;
}

void GAEvents::describe(host::ClassInfo<GAEvents>& c) {
    c.field("customScreen", &GAEvents::customScreen)
        .field("customPanel", &GAEvents::customPanel)
        .field("customButton", &GAEvents::customButton)
        .field("CustomScreenName", &GAEvents::CustomScreenName)
        .field("customPanelName", &GAEvents::customPanelName)
        .field("customButtonName", &GAEvents::customButtonName)
        .field("OpenString", &GAEvents::OpenString)
        .field("closeString", &GAEvents::closeString)
        .field("clickString", &GAEvents::clickString)
        .field("EventString", &GAEvents::EventString)
        .field("TempPanelname", &GAEvents::TempPanelname)
        .method("ButtonEvent", &GAEvents::ButtonEvent);
}

// ------------------------------------------------- SendAnalyticsDetails ---

void SendAnalyticsDetails::onStart() {
    host::Button* b = gameObject()->get<host::Button>();
    CurrentButton.reset(b);
    if (!b) return;
    host::Ref<SendAnalyticsDetails> self(this);
    b->onClick.addListener([self] {
        if (SendAnalyticsDetails* s = self.get()) s->ReportClickedEvent();
    });
}

void SendAnalyticsDetails::ReportClickedEvent() {
    if (eventType != AnalyticsEventType::RewardedAd) return;
    // The default fields send MainMenu as the key and Get Coins as its value.
    if (AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get())
        ads->SendAnalytics("RewardedAd", SceneName, ReasonForCallingAd);
}

void SendAnalyticsDetails::describe(host::ClassInfo<SendAnalyticsDetails>& c) {
    c.field("eventType", &SendAnalyticsDetails::eventType)
        .field("SceneName", &SendAnalyticsDetails::SceneName)
        .field("ReasonForCallingAd", &SendAnalyticsDetails::ReasonForCallingAd)
        .method("ReportClickedEvent", &SendAnalyticsDetails::ReportClickedEvent);
}

// --------------------------------------------------- StartGameAnalytics ---

void StartGameAnalytics::onStart() {
    // A missing entry reads as 0 and counts as no consent.
    if (host::prefs().getInt("PrivacyPolicy", 0) == 1) host::GameAnalytics::initialize();
}

}  // namespace game
