/*
 * Puts ad, score, sharing and level reporting calls behind named methods that can be triggered one
 * at a time. TestAdCalls goes mainly through the ad dispatcher, while test also calls the networks
 * directly and keeps counters for numbered levels. Both look up the shared objects at the moment
 * of the call and do nothing, or log, when one is absent, so the panels work in a scene without
 * the ad objects. The score lives in the preferences under "Score"; the text field only mirrors
 * it. The describe functions bind the method names to the code.
 */
#include "ads/TestPanels.h"

#include <filesystem>

#include "ads/AdNetworks.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "ads/RewardedFlows.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/core/SceneManager.h"
#include "host/render/ImageCodec.h"
#include "host/render/RenderSystem.h"
#include "host/services/DataFolder.h"
#include "host/services/PrefStore.h"
#include "host/services/ShareSheet.h"
#include "host/services/Toasts.h"
#include "host/ui/Text.h"
#include "kit/ScriptKit.h"
#include "kit/ScriptNames.h"

namespace game {

using adnet::Network;
using host::engine;

namespace {
// Null while no AssignAdIds_QZ instance exists, so callers test the result each time instead of
// keeping the pointer.
AssignAdIds_QZ* ids() { return AssignAdIds_QZ::instance.get(); }
void toast(const char* text, float seconds) {
    if (host::Toasts* t = host::toasts()) t->show(text, seconds);
}
}  // namespace

// Shows the stored score, or 0 when none has been saved, so the text agrees with what AddReward
// will add to.
void TestAdCalls::onStart() {
    if (host::Text* t = RewardedText.get()) t->setText(std::to_string(host::prefs().getInt("Score", 0)));
}

void TestAdCalls::ShowBanner() {
    engine().log.info("Calling Banner");
    if (AssignAdIds_QZ* a = ids()) {
        a->ShowBanner();
        toast("Calling banner ", 3.5f);
    }
}

// Goes to AppLovin directly, past the dispatcher. Without a loaded ad the press only requests one
// and says so; a later press can show it once the load is done.
void TestAdCalls::VideoAdLovin() {
    if (adnet::hasInterstitial(Network::AppLovin)) return adnet::showInterstitial(Network::AppLovin);
    adnet::loadInterstitial(Network::AppLovin);
    toast("Not loaded", host::Toasts::kShortSeconds);
}

void TestAdCalls::InterStitial() {
    if (AssignAdIds_QZ* a = ids()) a->CallInterstitialAd(Adspref::JustStatic);
}
void TestAdCalls::GamePause() {
    if (AssignAdIds_QZ* a = ids()) a->CallInterstitialAd(Adspref::GamePause);
}
void TestAdCalls::GameEnd() {
    if (AssignAdIds_QZ* a = ids()) a->CallInterstitialAd(Adspref::GameEnd);
}
void TestAdCalls::Selection() {
    if (AssignAdIds_QZ* a = ids()) a->CallInterstitialAd(Adspref::Selection);
}
// Calls the ad caller itself with the Menu placement, where the neighbouring buttons go through
// CallInterstitialAd. Both the ids object and its adCaller reference may be empty.
void TestAdCalls::VideoAd() {
    if (AssignAdIds_QZ* a = ids())
        if (AdsCaller_QZ* c = a->adCaller.get()) c->CallingAdsThroughAssignIds(Adspref::Menu, false);
}

// Reads the score back from the preferences rather than from the text, so it also works without a
// text field: a stored 600 becomes 900, and a missing score becomes 300.
void TestAdCalls::AddReward() {
    int score = host::prefs().getInt("Score", 0) + 300;
    host::prefs().setInt("Score", score);
    if (host::Text* t = RewardedText.get()) t->setText(std::to_string(score));
}

// A rewarded video through the dispatcher, paid into the score by the panel's
// reward button (RewardVideoAdCaller_QZ) in the scene.
void TestAdCalls::RewardedVideo() {
    if (WatchRewardedVideoAd_QZ* w = WatchRewardedVideoAd_QZ::instance.get()) w->CallRewardedAd();
}

void TestAdCalls::ShowPromotion() {
    host::Component* promo = nullptr;
    // The callback overwrites promo for every object visited, so the walk has to end at the first
    // hit (false ends it); going on would let the next object without the script reset promo to
    // null.
    engine().forEachActive([&](host::Object& o) {
        promo = scriptOn(o, names::ShowCrossPromotion_QZ);
        return promo == nullptr;
    });
    if (promo)
        callScript(*promo, calls::ShowCrossPromo);
    else
        engine().log.warning("TestAdCalls: no cross promotion in this scene");
}

// Runs as a routine because the capture has to wait for the end of the frame; the button handler
// itself returns without waiting for the picture.
void TestAdCalls::TakeScreenShotAndShare() { startRoutine(TakeSSAndShare()); }

host::Routine TestAdCalls::TakeSSAndShare() {
    namespace fs = std::filesystem;
    // Waits until the frame is drawn, so that the capture holds a complete picture.
    co_await host::EndOfFrame();
    auto* render = engine().system<host::RenderSystem>();
    std::shared_ptr<host::Texture> shot = render ? render->captureScreen() : nullptr;
    std::string data = host::cacheDataPath();
    // Covers three cases at once: no render system, a capture that gave nothing, and no cache
    // folder to write into.
    if (!shot || data.empty()) {
        engine().log.warning("TestAdCalls: no picture of the screen to share");
        co_return;
    }
    fs::path dir = fs::path(data) / "shared";
    // With an error code the call does not throw. Its result is not looked at here, because a
    // folder that could not be made shows up as a failed write below.
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The name is fixed, so repeated shares use the same path instead of piling up pictures in the
    // cache.
    std::string file = (dir / "shared img.png").string(), error;
    if (!host::writeBytes(file, host::encodePng(*shot, false), error)) {
        engine().log.error("TestAdCalls: " + error);
        co_return;
    }
    // The picture is on disk now and the sheet gets only its path, so this reference to the
    // texture is dropped before the sheet opens.
    shot.reset();
    host::ShareSheet* sheet = host::shareSheet();
    if (!sheet) co_return;
    sheet->setSubject("Subject goes here");
    sheet->setText("Check My Progress");
    sheet->addFile(file);
    sheet->open();
}

void TestAdCalls::describe(host::ClassInfo<TestAdCalls>& c) {
    c.field("RewardedText", &TestAdCalls::RewardedText)
        .field("testInt", &TestAdCalls::testInt)
        .method("ShowBanner", &TestAdCalls::ShowBanner)
        .method("VideoAdLovin", &TestAdCalls::VideoAdLovin)
        .method("InterStitial", &TestAdCalls::InterStitial)
        .method("GamePause", &TestAdCalls::GamePause)
        .method("GameEnd", &TestAdCalls::GameEnd)
        .method("Selection", &TestAdCalls::Selection)
        .method("VideoAd", &TestAdCalls::VideoAd)
        .method("AddReward", &TestAdCalls::AddReward)
        .method("RewardedVideo", &TestAdCalls::RewardedVideo)
        .method("ShowPromotion", &TestAdCalls::ShowPromotion)
        .method("TakeScreenShotAndShare", &TestAdCalls::TakeScreenShotAndShare);
}

// Flips the referenced object's own active flag, so a second press restores the first state.
void test::TestInterstitial() {
    if (host::Object* o = adCaller.get()) o->setActive(!o->activeSelf());
}
void test::interadmob() {
    if (adnet::hasInterstitial(Network::AdMob)) adnet::showInterstitial(Network::AdMob);
}
void test::rewardAdmob() {
    if (adnet::hasRewarded(Network::AdMob)) adnet::showRewarded(Network::AdMob);
}
void test::CallBaner() { adnet::showBanner(); }
void test::LoadScene(int index) { engine().scenes().loadSceneAsync(index); }
void test::LevelStart() {
    if (AssignAdIds_QZ* a = ids()) a->LevelStart("Gameplay");
}
// The number is sent before it is raised: after ResetNum the first press reports "0" and the
// second "1". It rises even when there is no ids object to report to.
void test::LevelStartByNumber() {
    if (AssignAdIds_QZ* a = ids()) a->LevelStart("Gameplay", std::to_string(startNum));
    ++startNum;
}
void test::LevelFail() {
    if (AssignAdIds_QZ* a = ids()) a->LevelFail("Gameplay", "Out of fuel");
}
// Counts separately from startNum, so starts and fails can be pressed in any order without
// shifting each other's numbers.
void test::LevelFailByNumber() {
    if (AssignAdIds_QZ* a = ids()) a->LevelFail("Gameplay", "Time out", std::to_string(FailNum));
    ++FailNum;
}

// Four of the names are bound to Nothing: they can still be called by name but have no effect.
void test::describe(host::ClassInfo<test>& c) {
    c.field("adCaller", &test::adCaller)
        .field("startNum", &test::startNum)
        .field("EndNum", &test::EndNum)
        .field("FailNum", &test::FailNum)
        .method("TestInterstitial", &test::TestInterstitial)
        .method("interadmob", &test::interadmob)
        .method("rewardAdmob", &test::rewardAdmob)
        .method("CallBaner", &test::CallBaner)
        .method("CallApplovinInt", &test::Nothing)
        .method("CallApplovinRew", &test::Nothing)
        .method("CBinterstitial", &test::Nothing)
        .method("LevelComplete", &test::Nothing)
        .method("LoadScene", &test::LoadScene)
        .method("LevelStart", &test::LevelStart)
        .method("LevelStartByNumber", &test::LevelStartByNumber)
        .method("LevelCompleteByNumber", &test::LevelCompleteByNumber)
        .method("LevelFail", &test::LevelFail)
        .method("LevelFailByNumber", &test::LevelFailByNumber)
        .method("ResetNum", &test::ResetNum);
}

}  // namespace game
