/*
 * Answers the back key and the menu's buttons, and hides link buttons that have no address. One
 * release of the back key does one thing: it closes the topmost open panel or, with none open,
 * brings up the rating or the exit panel; ispanel remembers that one of those two is up. The
 * menu's own links take their addresses from the AssignAdIds_QZ instance, while HideWithoutAddress
 * reads all but the rating address from the services settings.
 */
#include "shell/MainMenuButtons_QZ.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/net/ServicesConfig.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "kit/ParentalGate.h"
#include "kit/ScriptKit.h"
#include "shell/ParentsCorner.h"
#include "shell/PrivacyPage.h"

namespace game {

namespace {
// The member pointer picks the address to read. Without an AssignAdIds_QZ instance the result is
// empty, just like an address that is not set, so callers need only one test.
std::string address(std::string AssignAdIds_QZ::*field) {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    return ads ? ads->*field : std::string();
}
}  // namespace

void MainMenuButtons_QZ::onUpdate() {
    if (!engine().input.backReleased()) return;
    // The grown-ups' panels close first, the topmost one.
    if (gate::isOpen()) return gate::close();
    if (privacy::isOpen()) return privacy::close();
    if (ParentsCorner::panelOpen()) return ParentsCorner::closePanel();
    // Reached only when no grown-ups' panel is open: a privacy page over the exit panel closes
    // first, and the exit panel takes a second press.
    if (ispanel) {
        ClosePanel();
        return;
    }
    ispanel = true;
    // Without a store page there is nothing to rate: the exit panel comes instead.
    if (host::prefs().getInt("rateus", 0) == 0 && !address(&AssignAdIds_QZ::rates_us).empty())
        need(RateUs, "RateUs").setActive(true);
    else
        need(ExistPanel, "ExistPanel").setActive(true);
}

// Hides both panels without asking which one is up. ispanel is cleared last, and the next back key
// then opens a panel again.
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

void MainMenuButtons_QZ::MoreGames() { gate::openOutside(address(&AssignAdIds_QZ::moreGames)); }
void MainMenuButtons_QZ::RateUsLink() { gate::openOutside(address(&AssignAdIds_QZ::rates_us)); }
void MainMenuButtons_QZ::PrivacyPolicyLink() { privacy::showPolicy(); }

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

std::string HideWithoutAddress::configured(const std::string& name) {
    // Answered before the services are looked up, so it does not depend on them. The game:: is
    // needed because the class's own address field hides the function of that name.
    if (name == "rate") return game::address(&AssignAdIds_QZ::rates_us);
    auto* services = host::engine().service<host::ServicesConfig>();
    if (!services) return {};
    if (name == "storePage") return services->storePage;
    if (name == "moreGames") return services->moreGames;
    if (name == "privacyPolicy") return services->privacyPolicy;
    host::engine().log.warning("HideWithoutAddress: no address is called '" + name + "'");
    return {};
}

// A name that configured() does not know hides the button too, since it also gives an empty
// string.
void HideWithoutAddress::onEnable() {
    if (configured(address).empty()) object().setActive(false);
}

void HideWithoutAddress::describe(host::ClassInfo<HideWithoutAddress>& c) {
    c.field("address", &HideWithoutAddress::address);
}

}  // namespace game
