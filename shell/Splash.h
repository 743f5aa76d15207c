#pragma once
// The splash: waits for privacy consent, then shows the loading dialogue with
// the crawling snail and the growing bar and loads the main menu.
#include "host/anim/Animation.h"
#include "host/core/Event.h"
#include "host/routine/Script.h"
#include "host/ui/Image.h"

namespace game {

class Splash : public host::Script {
public:
    host::Ref<host::Object> loadingDialogue;
    host::Ref<host::Object> snail;
    host::Ref<host::Object> fill;

    void onStart() override;
    void privacyPolicyAceept();

    host::Routine chk();
    host::Routine startanim();

    static void describe(host::ClassInfo<Splash>& c);
};

// The consent panel with the personalised-ads switch.
class PrivacyPanel_QZ : public host::Script {
public:
    host::AssetRef<host::Sprite> yes, no;
    host::Ref<host::Image> AdsButton;
    host::Ref<host::Object> PPPanel;
    bool yesFlag = false;
    host::Event OnAcceptPolicy;

    void onCreate() override { ShowPolicy(); }
    void ShowPolicy();
    void Ads();
    void AcceptOurPrivacyPolicy();
    void VisitWebsite();

    static void describe(host::ClassInfo<PrivacyPanel_QZ>& c);

private:
    void showSwitch(const host::AssetRef<host::Sprite>& face);
};

// The main menu's mascot, which jumps every 5 s.
class MainMenu : public host::Script {
public:
    host::Ref<host::Animation> CharacterJump;

    void onEnable() override;
    void onStart() override;
    void Jump();

    static void describe(host::ClassInfo<MainMenu>& c);
};

}  // namespace game
