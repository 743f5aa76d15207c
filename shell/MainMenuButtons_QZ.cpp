#include "shell/MainMenuButtons_QZ.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {
void openAddress(std::string AssignAdIds_QZ::*field) {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    host::Application* app = host::application();
    if (ads && app && !(ads->*field).empty()) app->openURL(ads->*field);
}
}  // namespace

void MainMenuButtons_QZ::onUpdate() {
    if (!engine().input.backReleased()) return;
    if (ispanel) {
        ClosePanel();
        return;
    }
    ispanel = true;
    if (host::prefs().getInt("rateus", 0) == 0)
        need(RateUs, "RateUs").setActive(true);
    else
        need(ExistPanel, "ExistPanel").setActive(true);
}

void MainMenuButtons_QZ::ClosePanel() {
    catchAll([&] {
        need(RateUs, "RateUs").setActive(false);
        need(ExistPanel, "ExistPanel").setActive(false);
        ispanel = false;
    });
}

void MainMenuButtons_QZ::ExitApplication() {
    if (auto* app = host::application()) app->quit();
}

void MainMenuButtons_QZ::MoreGames() { openAddress(&AssignAdIds_QZ::moreGames); }
void MainMenuButtons_QZ::RateUsLink() { openAddress(&AssignAdIds_QZ::rates_us); }
void MainMenuButtons_QZ::PrivacyPolicyLink() { openAddress(&AssignAdIds_QZ::privacypolicy); }

void MainMenuButtons_QZ::clickOnPlayButton() {
    if (AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get()) ads->HideBanner();
}

void MainMenuButtons_QZ::describe(host::ClassInfo<MainMenuButtons_QZ>& c) {
    c.field("ExistPanel", &MainMenuButtons_QZ::ExistPanel)
        .field("RateUs", &MainMenuButtons_QZ::RateUs)
        .field("ispanel", &MainMenuButtons_QZ::ispanel)
        .method("ClosePanel", &MainMenuButtons_QZ::ClosePanel)
        .method("ExitApplication", &MainMenuButtons_QZ::ExitApplication)
        .method("MoreGames", &MainMenuButtons_QZ::MoreGames)
        .method("RateUsLink", &MainMenuButtons_QZ::RateUsLink)
        .method("PrivacyPolicyLink", &MainMenuButtons_QZ::PrivacyPolicyLink)
        .method("clickOnPlayButton", &MainMenuButtons_QZ::clickOnPlayButton);
}

}  // namespace game
