#pragma once
// The older capture button: it only hides and shows the scene's buttons and
// logs; no picture is taken.
#include "host/routine/Script.h"

namespace game {

class CaptureScrn : public host::Script {
public:
    static host::Ref<CaptureScrn> instance;
    // The registered one; a bare CaptureScrn on a new object when none is.
    static CaptureScrn& Instance();

    host::Ref<host::Object> BtnHome;  // the buttons to hide

    void onCreate() override;
    void onStart() override;
    void CaptureButtonUp();
    void CaptureScreen();
    void disableButtons();
    void enableButtons();
    void screenShotCapture() {}

    static void describe(host::ClassInfo<CaptureScrn>& c);
};

}  // namespace game
