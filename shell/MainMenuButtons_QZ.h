#pragma once
// The main menu's buttons and its answer to the back key: the rate-us panel on
// a fresh installation, the exit panel once rated (or when there is no store
// page to rate); back again closes it. Links out go through the grown-ups' gate.
#include <string>

#include "host/routine/Script.h"

namespace game {

class MainMenuButtons_QZ : public host::Script {
public:
    host::Ref<host::Object> ExistPanel;
    host::Ref<host::Object> RateUs;
    bool ispanel = false;

    void onUpdate() override;

    void ClosePanel();
    void ExitApplication();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();
    void clickOnPlayButton();

    static void describe(host::ClassInfo<MainMenuButtons_QZ>& c);
};

// Hides its object (a link button) when the services settings give its address no value, so
// that no button leads nowhere. `address`: "rate" (the app's store page), "storePage" (the
// store, for the other games' pages), "moreGames" or "privacyPolicy".
class HideWithoutAddress : public host::Script {
public:
    std::string address;

    void onEnable() override;
    // The configured address of that name; empty when none (or for an unknown name).
    static std::string configured(const std::string& name);

    static void describe(host::ClassInfo<HideWithoutAddress>& c);
};

}  // namespace game
