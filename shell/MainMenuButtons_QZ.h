#pragma once
// The main menu's buttons and its answer to the back key: the rate-us panel on
// a fresh installation, the exit panel once rated; back again closes it.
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

}  // namespace game
