/*
 * Builds the settings panel in code and carries out its choices. Open goes through the gate to
 * showPanel, which makes one row per Switch; a row reads and writes its setting through the two
 * functions of that Switch, so no copy of the value is kept here. The shared panel reference tells
 * whether the panel is up and lets closePanel reach it, also from startAgain and from the main
 * menu's back key.
 */
#include "shell/ParentsCorner.h"

#include <algorithm>
#include <functional>

#include "ads/AssignAdIds_QZ.h"
#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "host/services/Toasts.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/PanelKit.h"
#include "kit/ParentalGate.h"
#include "shell/PrivacyPage.h"
#include "shell/SoundManager.h"

#ifndef PP_VERSION
// Used when the build defines no version; the panel then shows "pretendplay dev".
#define PP_VERSION "dev"
#endif

namespace game {

using namespace panelkit;
using host::engine;

namespace {

host::Ref<host::Object> panel;

// One row of the panel: name becomes the row object's name, label is the text shown, and get and
// set work on the live setting.
struct Switch {
    const char* name;
    const char* label;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// A key that was never stored counts as on, because the default is 1.
bool prefOn(const char* key) { return host::prefs().getInt(key, 1) != 0; }

std::vector<Switch> switches() {
    return {
        {"Sound", "Sound", [] { return prefOn(SoundManager::kSoundPref); },
         [](bool on) { host::prefs().setInt(SoundManager::kSoundPref, on ? 1 : 0); }},
        {"Music", "Music", [] { return prefOn(SoundManager::kMusicPref); },
         [](bool on) { host::prefs().setInt(SoundManager::kMusicPref, on ? 1 : 0); }},
        {"Fullscreen", "Full screen",
         [] {
             // Without an application object the switch reads as off, and setting it does nothing.
             host::Application* app = host::application();
             return app && app->fullscreen();
         },
         [](bool on) {
             if (host::Application* app = host::application()) app->setFullscreen(on);
         }},
        {"Gate", "Ask a grown-up first", [] { return gate::enabled(); }, [](bool on) { gate::setEnabled(on); }},
    };
}

// Only where there are ads to personalise: the consent panel's choice, to change later.
Switch personalisedAds() {
    return {"PersonalisedAds", "Personalised ads",
            [] { return host::prefs().getInt(AdsInitilizer::kPersonalisedAdsPref, 0) == 1; },
            [](bool on) {
                // The stored choice and the flag in memory are set together so that they agree at
                // once.
                host::prefs().setInt(AdsInitilizer::kPersonalisedAdsPref, on ? 1 : 0);
                AdsInitilizer::PersonlizedAds = on;
            }};
}

host::AssetRef<host::Sprite> switchFace(bool on) {
    auto* assets = host::engine().service<host::AssetCatalog>();
    return assets ? assets->get<host::Sprite>(on ? "art/shell/switch_on.png" : "art/shell/switch_off.png") : nullptr;
}

void addSwitchRow(host::Object* card, const Switch& s, float y) {
    host::Object* row = rect(card, s.name, {-330, y}, {700, 120});
    host::Text* text = label(row, s.label, {-95, 0}, {500, 110}, 40);
    text->alignment = host::TextAnchor::MiddleLeft;
    // Made with the "on" picture and an empty click; both are settled below, since the picture
    // depends on the setting and the click needs the finished button's image.
    host::Button* toggle = button(
        row, "Switch", "art/shell/switch_on.png", {255, 0}, {180, 96}, "", [] {}, 40);
    host::Ref<host::Image> face(toggle->object().get<host::Image>());
    face->sprite = switchFace(s.get());
    // The Switch is captured by value because the list it comes from is local to showPanel and is
    // gone by the time of a click.
    toggle->onClick.addListener([s, face] {
        // Turns round the setting as it is now, not as the picture shows it, so a change made
        // elsewhere in the meantime is respected.
        bool on = !s.get();
        s.set(on);
        if (host::Image* f = face.get()) f->sprite = switchFace(on);
    });
}

void askStartAgain(host::Object* card) {
    // Pressing "Start again" twice replaces the question instead of stacking a second one.
    if (host::Object* old = card->find("Confirm")) host::engine().destroy(old);
    host::Object* confirm = &picture(card, "Confirm", "art/shell/panel.png", {0, -40}, {1150, 640})->object();
    label(confirm, "Start again?", {0, 220}, {900, 100}, 58);
    label(confirm,
          "The stars, hearts, opened toys and achievements will be cleared. The settings and your privacy choice "
          "stay.",
          {0, 40}, {950, 200}, 38, false);
    host::Ref<host::Object> self(confirm);
    button(confirm, "Yes", "art/ui/pill_coral.png", {-220, -190}, {380, 130}, "Start again",
           [] { ParentsCorner::startAgain(); });
    button(confirm, "No", "art/ui/pill_mint.png", {220, -190}, {380, 130}, "Keep playing", [self] {
        if (host::Object* c = self.get()) host::engine().destroy(c);
    });
}

}  // namespace

// Keys are matched exactly, and startAgain deletes whatever is not listed here, so a new setting
// that must survive has to be added.
const std::vector<std::string>& ParentsCorner::keptPrefs() {
    static const std::vector<std::string> kept = {
        // consent
        "PrivacyPolicy", AdsInitilizer::kPersonalisedAdsPref,
        // the grown-ups' settings
        gate::kPref, SoundManager::kSoundPref, SoundManager::kMusicPref, "Fullscreen", "AudioListenerVolume",
        // what the services and reminders remember (clearing them would ask again or schedule twice)
        "AppRate", "ratePopupCount", "NotificationSent", "updateCounter", "show_banner", "banner_type", "Show_QZ",
        "admobBanner", "admobInterstial", "admobRewarded", "zeltoId", "LovinID", "StartDate"};
    return kept;
}

void ParentsCorner::startAgain() {
    host::PrefStore& prefs = host::prefs();
    const auto& kept = keptPrefs();
    for (const auto& e : prefs.entries())
        if (std::find(kept.begin(), kept.end(), e.key) == kept.end()) prefs.deleteKey(e.key);
    host::engine().log.info("Parents' corner: started again");
    // The panel goes, and its reference with it, before the menu loads, so panelOpen() does not
    // report the old panel afterwards.
    closePanel();
    if (auto* toasts = host::engine().service<host::Toasts>()) toasts->show("Started again: a fresh house");
    // The scenes read the progress when they start: load the menu afresh.
    host::engine().scenes().loadScene("0.MainMenu");
}

void ParentsCorner::Open() {
    gate::ask([] { showPanel(); });
}

bool ParentsCorner::panelOpen() { return bool(panel); }

// May be called with no panel open: nothing is destroyed and the reference simply stays empty.
void ParentsCorner::closePanel() {
    if (host::Object* p = panel.get()) host::engine().destroy(p);
    panel.reset();
}

void ParentsCorner::showPanel() {
    // A second call while the panel is up does nothing, so there is one panel at a time.
    if (panelOpen()) return;
    host::Object* root = overlay("ParentsCorner", 31500);
    panel.reset(root);
    host::Object* card = &picture(root, "Card", "art/shell/panel.png", {0, -10}, {1500, 960})->object();
    label(card, "Parents' corner", {0, 372}, {1000, 110}, 64);
    button(card, "Close", "art/ui/button_close.png", {580, 372}, {168, 80}, "", [] { closePanel(); });

    std::vector<Switch> rows = switches();
    if (privacy::adsConfigured()) rows.push_back(personalisedAds());
    // Rows stand 140 apart: 215, 75, -65 and -205, with the ads row, when present, at -345. A
    // sixth would land at -485, past half the card's height of 960.
    float y = 215;
    for (const Switch& s : rows) {
        addSwitchRow(card, s, y);
        y -= 140;
    }
    button(
        card, "Privacy", "art/ui/pill_sky.png", {400, 215}, {460, 130}, "Privacy", [] { privacy::showPolicy(); }, 46);
    // The click may come after the card is gone, so it holds a reference and checks it instead of
    // keeping the bare pointer.
    host::Ref<host::Object> cardRef(card);
    button(card, "StartAgain", "art/ui/pill_coral.png", {400, 45}, {460, 130}, "Start again", [cardRef] {
        if (host::Object* c = cardRef.get()) askStartAgain(c);
    });
    static const std::string version = std::string("pretendplay ").append(PP_VERSION);
    label(card, version, {400, -290}, {460, 60}, 32, false)->object().name = "Version";
}

void ParentsCorner::describe(host::ClassInfo<ParentsCorner>& c) { c.method("Open", &ParentsCorner::Open); }

}  // namespace game
