/*
 * Enters the shell's script classes into a class registry, each under a string equal to its C++
 * name. The registry belongs to the caller; nothing is kept here.
 */
#include "shell/Register.h"

#include "host/core/Reflection.h"
#include "shell/BgSound.h"
#include "shell/CaptureScrn.h"
#include "shell/DisableLogs.h"
#include "shell/Dont_Destroy.h"
#include "shell/GeneralScript.h"
#include "shell/LoadingHandeler_QZ.h"
#include "shell/MainMenuButtons_QZ.h"
#include "shell/ParentsCorner.h"
#include "shell/PopupHandler_QZ.h"
#include "shell/SceneButtons.h"
#include "shell/SendNotificationScript.h"
#include "shell/ShareScreenScript_QZ.h"
#include "shell/SoundManager.h"
#include "shell/Splash.h"
#include "shell/UiController.h"
#include "shell/Utility.h"

namespace game::shell {

// A class takes part only if it has a line here and its header is included above. The string is
// not checked against the type by the compiler, so renaming a class leaves its registered name as
// it was until the string is changed too.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<GeneralScript>("GeneralScript");
    registry.add<DisableLogs>("DisableLogs");
    registry.add<Dont_Destroy>("Dont_Destroy");
    registry.add<Dont_Destroy1>("Dont_Destroy1");
    registry.add<Splash>("Splash");
    // PrivacyPanel_QZ and MainMenu are implemented alongside Splash, in Splash.cpp.
    registry.add<PrivacyPanel_QZ>("PrivacyPanel_QZ");
    registry.add<MainMenu>("MainMenu");
    registry.add<MainMenuButtons_QZ>("MainMenuButtons_QZ");
    registry.add<HideWithoutAddress>("HideWithoutAddress");
    registry.add<ParentsCorner>("ParentsCorner");
    registry.add<LoadingHandeler_QZ>("LoadingHandeler_QZ");
    registry.add<LoadNewScene>("LoadNewScene");
    // This class, reloadscene and LoadScreenWithNativeAd_QZ share one header, SceneButtons.h.
    registry.add<taptochangescene>("taptochangescene");
    registry.add<reloadscene>("reloadscene");
    registry.add<LoadScreenWithNativeAd_QZ>("LoadScreenWithNativeAd_QZ");
    registry.add<SoundManager>("SoundManager");
    registry.add<BgSoundController>("BgSoundController");
    registry.add<BgSoundScript>("BgSoundScript");
    registry.add<Utility>("Utility");
    registry.add<ShareScreenScript_QZ>("ShareScreenScript_QZ");
    registry.add<CaptureScrn>("CaptureScrn");
    registry.add<PopupHandler_QZ>("PopupHandler_QZ");
    registry.add<SendNotificationScript>("SendNotificationScript");
    registry.add<UiController>("UiController");
    registry.add<HeartClickedScript>("HeartClickedScript");
    registry.add<LeaveController>("LeaveController");
}

}  // namespace game::shell
