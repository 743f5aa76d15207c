#include "shell/Register.h"

#include "host/core/Reflection.h"
#include "shell/BgSound.h"
#include "shell/DisableLogs.h"
#include "shell/GeneralScript.h"
#include "shell/MainMenuButtons_QZ.h"
#include "shell/SceneButtons.h"

namespace game::shell {

void register_scripts(host::ClassRegistry& registry) {
    registry.add<GeneralScript>("GeneralScript");
    registry.add<DisableLogs>("DisableLogs");
    registry.add<MainMenuButtons_QZ>("MainMenuButtons_QZ");
    registry.add<taptochangescene>("taptochangescene");
    registry.add<reloadscene>("reloadscene");
    registry.add<LoadScreenWithNativeAd_QZ>("LoadScreenWithNativeAd_QZ");
    registry.add<BgSoundController>("BgSoundController");
    registry.add<BgSoundScript>("BgSoundScript");
}

}  // namespace game::shell
