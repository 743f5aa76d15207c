#pragma once
// The loading screen: loads its room in the background while a bar fills with
// a percentage, then offers tap-to-continue and opens the room by itself ten
// seconds later.
#include <memory>
#include <span>
#include <string>

#include "host/core/SceneManager.h"
#include "host/routine/Script.h"

namespace host {
class Image;
class Text;
class Button;
}  // namespace host

namespace game {

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };
std::span<const char* const> enumNames(SceneUnlocking);

class LoadingHandeler_QZ : public host::Script {
public:
    SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
    int sceneIndex = 0;
    std::string sceneName;
    host::Ref<host::Image> slider;
    host::Ref<host::Text> sliderText;
    host::Ref<host::Text> tapToContinue;
    host::Ref<host::Object> gifItem;
    host::Ref<host::Object> loadingObject;
    host::Ref<host::Object> TapToContinueObject;
    host::Ref<host::Button> loadingButton;
    std::shared_ptr<host::AsyncOperation> sceneToLoad;
    float progress = 0;

    void onEnable() override;
    void onStart() override;

    void LoadNextScene();
    void CallToNextScene();

    host::Routine PreLoadScene();
    host::Routine DeleteExtraAsset();

    static void describe(host::ClassInfo<LoadingHandeler_QZ>& c);
};

// A scene button that plays the click, steps the interstitial counter and loads a scene by name.
class LoadNewScene : public host::Script {
public:
    std::string SceneName;
    void LoadScene();
    static void describe(host::ClassInfo<LoadNewScene>& c);
};

}  // namespace game
