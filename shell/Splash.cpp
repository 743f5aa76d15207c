#include "shell/Splash.h"

#include "ads/AdNetworks.h"
#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/anim/Animation.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/ScriptKit.h"
#include "shell/PrivacyPage.h"

namespace game {

namespace {
// May be null, so each caller tests the result and carries on without ads.
AssignAdIds_QZ* ads() { return AssignAdIds_QZ::instance.get(); }
}  // namespace

// ------------------------------------------------------------------ Splash ---

void Splash::onStart() {
    if (host::prefs().getInt("PrivacyPolicy", 0) == 1) privacyPolicyAceept();
}

void Splash::privacyPolicyAceept() {
    startRoutine(chk());
    host::GameAnalytics::initialize();  // consent is given: the analytics start sending
}

host::Routine Splash::chk() {
    // The banner stays hidden while the splash shows. The routine repeats every frame or two, so it
    // hides the banner only when something (AdMob's own banner routine) has put one on show.
    if (AssignAdIds_QZ* a = ads(); a && adnet::bannerVisible()) a->HideBanner();
    need(loadingDialogue, "loadingDialogue").setActive(true);
    need(snail, "snail").setActive(true);
    co_await host::Seconds(0.02f);
    startRoutine(chk());
    startRoutine(startanim());
}

host::Routine Splash::startanim() {
    co_await host::Seconds(0.1f);
    host::tween::scaleTo(need(fill, "fill"),
                         {{"x", 1.0f}, {"islocal", true}, {"time", 4.0f}, {"easeType", "easeOutCubic"}});
    // The wait begins together with the 4-second tween, so the bar is full for about 0.1 s before
    // the scene changes, some 4.2 s after this routine starts.
    co_await host::Seconds(4.1f);
    engine().scenes().loadScene("0.MainMenu");
}

void Splash::describe(host::ClassInfo<Splash>& c) {
    c.field("loadingDialogue", &Splash::loadingDialogue)
        .field("snail", &Splash::snail)
        .field("fill", &Splash::fill)
        .method("privacyPolicyAceept", &Splash::privacyPolicyAceept);
}

// --------------------------------------------------------- PrivacyPanel_QZ ---

void PrivacyPanel_QZ::showSwitch(const host::AssetRef<host::Sprite>& face) {
    // Changes only the picture; the callers keep yesFlag and PersonlizedAds in step with it.
    if (host::Image* image = AdsButton.get()) image->sprite = face;
}

void PrivacyPanel_QZ::ShowPolicy() {
    // Personalised ads stay off until a parent switches them on here; the choice is kept.
    yesFlag = host::prefs().getInt(AdsInitilizer::kPersonalisedAdsPref, 0) == 1;
    showSwitch(yesFlag ? yes : no);
    AdsInitilizer::PersonlizedAds = yesFlag;
    // The panel says what this copy does: ads and counting only where they are configured,
    // and the switch only where there are ads to personalise.
    if (host::Object* panel = PPPanel.get()) {
        bool ads = privacy::adsConfigured();
        if (host::Object* body = panel->find("Card/Body")) {
            if (auto* t = body->get<host::Text>()) t->setText(privacy::consentText());
            // Without the switch's row the text takes its room too.
            if (!ads && body->rectSize.y < 400) {
                body->localPosition.y -= 90;
                body->rectSize.y += 180;
            }
        }
        for (const char* part : {"Card/AdsLabel", "Card/AdsSwitch"})
            if (host::Object* o = panel->find(part)) o->setActive(ads);
    }
    if (host::prefs().getInt("PrivacyPolicy", 0) == 1) {
        OnAcceptPolicy.invoke();
        need(PPPanel, "PPPanel").setActive(false);
    } else {
        need(PPPanel, "PPPanel").setActive(true);
    }
}

void PrivacyPanel_QZ::Ads() {
    if (yesFlag) {
        yesFlag = false;
        showSwitch(no);
    } else {
        yesFlag = true;
        showSwitch(yes);
    }
    AdsInitilizer::PersonlizedAds = yesFlag;
    host::prefs().setInt(AdsInitilizer::kPersonalisedAdsPref, yesFlag ? 1 : 0);
}

void PrivacyPanel_QZ::AcceptOurPrivacyPolicy() {
    OnAcceptPolicy.invoke();
    // This is the value that Splash::onStart and ShowPolicy test on later starts to pass over the
    // question.
    host::prefs().setInt("PrivacyPolicy", 1);
    need(PPPanel, "PPPanel").setActive(false);
}

void PrivacyPanel_QZ::VisitWebsite() { privacy::showPolicy(); }

void PrivacyPanel_QZ::describe(host::ClassInfo<PrivacyPanel_QZ>& c) {
    c.field("yes", &PrivacyPanel_QZ::yes)
        .field("no", &PrivacyPanel_QZ::no)
        .field("AdsButton", &PrivacyPanel_QZ::AdsButton)
        .field("PPPanel", &PrivacyPanel_QZ::PPPanel)
        .field("yesFlag", &PrivacyPanel_QZ::yesFlag)
        .field("OnAcceptPolicy", &PrivacyPanel_QZ::OnAcceptPolicy)
        .method("ShowPolicy", &PrivacyPanel_QZ::ShowPolicy)
        .method("Ads", &PrivacyPanel_QZ::Ads)
        .method("AcceptOurPrivacyPolicy", &PrivacyPanel_QZ::AcceptOurPrivacyPolicy)
        .method("VisitWebsite", &PrivacyPanel_QZ::VisitWebsite);
}

// ---------------------------------------------------------------- MainMenu ---

void MainMenu::onEnable() {
    if (AssignAdIds_QZ* a = ads()) a->ShowBanner();
}

void MainMenu::onStart() {
    invoke("Jump", 5);
    if (AssignAdIds_QZ* a = ads()) a->ShowBanner();
}

void MainMenu::Jump() {
    if (host::Animation* anim = CharacterJump.get()) anim->play();
    // Each run schedules the next, which keeps the jump repeating. This happens even without an
    // Animation, so one assigned later still starts to play.
    invoke("Jump", 5);
}

void MainMenu::describe(host::ClassInfo<MainMenu>& c) {
    c.field("CharacterJump", &MainMenu::CharacterJump).method("Jump", &MainMenu::Jump);
}

}  // namespace game
