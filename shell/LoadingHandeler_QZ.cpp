/*
 * Starts a scene load that is held back from opening, runs a bar up to full, and then opens the
 * scene through LoadNextScene or after a timer. onStart resets the bar and the button and starts
 * PreLoadScene, which keeps the pending load in sceneToLoad; DeleteExtraAsset later releases that
 * same load. LoadNewScene is a separate, direct way to a scene, without bar or waiting.
 */
#include "shell/LoadingHandeler_QZ.h"

#include <cmath>

#include "ads/AssignAdIds_QZ.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/ScriptKit.h"

namespace game {

// The names stand in the order of the enum's values, 0 then 1. The array is static because the
// returned span only points at it.
std::span<const char* const> enumNames(SceneUnlocking) {
    static const char* const names[] = {"FromSceneString", "FromSceneIndex"};
    return names;
}

namespace {
void hideBanner() {
    if (AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get()) ads->HideBanner();
}
}  // namespace

void LoadingHandeler_QZ::onEnable() { hideBanner(); }

void LoadingHandeler_QZ::onStart() {
    hideBanner();
    if (host::Image* s = slider.get()) s->setFillAmount(0);
    progress = 0;
    // This object's own button replaces whatever the field held, and stays disabled until the bar
    // is full.
    loadingButton.reset(object().get<host::Button>());
    if (host::Button* b = loadingButton.get()) b->setEnabled(false);
    startRoutine(PreLoadScene());
}

host::Routine LoadingHandeler_QZ::PreLoadScene() {
    auto& scenes = engine().scenes();
    sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? scenes.loadSceneAsync(sceneIndex)
                                                                  : scenes.loadSceneAsync(sceneName);
    // Holds the scene back until DeleteExtraAsset sets this flag to true.
    sceneToLoad->allowSceneActivation = false;
    host::Image* bar = &need(slider, "slider");
    host::Text* label = &need(sliderText, "sliderText");
    while (bar->fillAmount < 1.0f) {
        progress = sceneToLoad->progress() / 90.0f;
        // The progress is added at each step, not shown directly, so it sets the bar's speed: at
        // 0.9 a step adds 0.01, and an empty bar needs about 100 steps of 0.022 s, some 2.2 s. At
        // 0 the bar stands still.
        bar->setFillAmount(bar->fillAmount + progress);
        // Cut, not rounded: a fill of 0.379 reads 37%.
        label->setText(std::to_string(int(std::trunc(bar->fillAmount * 100.0f))) + "%");
        co_await host::RealSeconds(0.022f);
    }
    co_await host::RealSeconds(3.0f);
    if (host::Button* b = loadingButton.get()) b->setEnabled(true);
    if (host::Object* o = loadingObject.get()) o->setActive(false);
    if (host::Object* o = TapToContinueObject.get()) o->setActive(true);
    co_await host::Seconds(10.0f);
    CallToNextScene();
}

host::Routine LoadingHandeler_QZ::DeleteExtraAsset() {
    auto& scenes = engine().scenes();
    if (sceneUnloking == SceneUnlocking::FromSceneIndex)
        scenes.unloadSceneAsync(sceneIndex);
    else
        scenes.unloadSceneAsync(sceneName);
    // Null until PreLoadScene has started a load; then there is nothing to release.
    if (sceneToLoad) sceneToLoad->allowSceneActivation = true;
    co_await host::NextFrame();
}

void LoadingHandeler_QZ::LoadNextScene() { startRoutine(DeleteExtraAsset()); }
void LoadingHandeler_QZ::CallToNextScene() { startRoutine(DeleteExtraAsset()); }

void LoadingHandeler_QZ::describe(host::ClassInfo<LoadingHandeler_QZ>& c) {
    c.field("sceneUnloking", &LoadingHandeler_QZ::sceneUnloking)
        .field("sceneIndex", &LoadingHandeler_QZ::sceneIndex)
        .field("sceneName", &LoadingHandeler_QZ::sceneName)
        .field("slider", &LoadingHandeler_QZ::slider)
        .field("sliderText", &LoadingHandeler_QZ::sliderText)
        .field("tapToContinue", &LoadingHandeler_QZ::tapToContinue)
        .field("gifItem", &LoadingHandeler_QZ::gifItem)
        .field("loadingObject", &LoadingHandeler_QZ::loadingObject)
        .field("TapToContinueObject", &LoadingHandeler_QZ::TapToContinueObject)
        .field("loadingButton", &LoadingHandeler_QZ::loadingButton)
        .field("progress", &LoadingHandeler_QZ::progress)
        .method("LoadNextScene", &LoadingHandeler_QZ::LoadNextScene)
        .method("CallToNextScene", &LoadingHandeler_QZ::CallToNextScene);
}

void LoadNewScene::LoadScene() {
    playClick();
    // The counter is optional: without this object the scene loads all the same.
    if (host::Object* counter = engine().find("ad_sequence")) callScript(*counter, calls::CountAd);
    engine().scenes().loadScene(SceneName);
}

void LoadNewScene::describe(host::ClassInfo<LoadNewScene>& c) {
    c.field("SceneName", &LoadNewScene::SceneName).method("LoadScene", &LoadNewScene::LoadScene);
}

}  // namespace game
