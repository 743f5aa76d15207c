#pragma once
// Developer panels for trying the ad and analytics layer by hand, in the
// developer scene "AdTest". It is last in the build list and no button or
// script of the game loads it: only --scene AdTest (or a scenario) reaches it.
#include "host/routine/Script.h"

namespace host {
class Text;
}

namespace game {

class TestAdCalls : public host::Script {
public:
    host::Ref<host::Text> RewardedText;
    int testInt = 0;

    void onStart() override;
    void ShowBanner();
    void VideoAdLovin();
    void InterStitial();
    void GamePause();
    void GameEnd();
    void Selection();
    void VideoAd();
    void AddReward();
    void RewardedVideo();
    void ShowPromotion();
    void TakeScreenShotAndShare();
    // A picture of the screen as "shared img.png" in the cache folder, then the share sheet.
    host::Routine TakeSSAndShare();

    static void describe(host::ClassInfo<TestAdCalls>& c);
};

class test : public host::Script {
public:
    host::Ref<host::Object> adCaller;
    int startNum = 0, EndNum = 0, FailNum = 0;

    void TestInterstitial();
    void interadmob();
    void rewardAdmob();
    void CallBaner();
    void Nothing() {}
    void LoadScene(int index);
    void LevelStart();
    void LevelStartByNumber();
    void LevelCompleteByNumber() { ++EndNum; }
    void LevelFail();
    void LevelFailByNumber();
    void ResetNum() { startNum = EndNum = FailNum = 0; }

    static void describe(host::ClassInfo<test>& c);
};

}  // namespace game
