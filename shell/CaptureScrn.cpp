/*
 * Hides and shows the scene object named "buttons" through one shared script instance, logging as
 * it goes. Instance() hands out that script and builds an object for it when none is alive. The
 * button reference is looked up in onStart, so the capture, hide and show methods depend on that
 * having run.
 */
#include "shell/CaptureScrn.h"

#include "host/services/DataFolder.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<CaptureScrn> CaptureScrn::instance;

CaptureScrn& CaptureScrn::Instance() {
    if (CaptureScrn* c = instance.get()) return *c;
    CaptureScrn* made = host::engine().createObject("CaptureScrn")->add<CaptureScrn>();
    instance.reset(made);
    return *made;
}

// The newest copy takes over as the shared instance, even when an earlier one is still alive.
void CaptureScrn::onCreate() { instance.reset(this); }

void CaptureScrn::onStart() { BtnHome.reset(engine().find("buttons")); }

void CaptureScrn::CaptureButtonUp() { CaptureScreen(); }

// The buttons are still hidden on return; enableButtons brings them back.
void CaptureScrn::CaptureScreen() {
    engine().log.info("hello");
    need(BtnHome, "BtnHome").setActive(false);
    engine().log.info("Inside the capture screen");
    engine().log.info("Application Data-->" + host::persistentDataPath());
}

void CaptureScrn::disableButtons() { need(BtnHome, "BtnHome").setActive(false); }

void CaptureScrn::enableButtons() {
    engine().log.info("btn visible");
    need(BtnHome, "BtnHome").setActive(true);
}

void CaptureScrn::describe(host::ClassInfo<CaptureScrn>& c) {
    c.field("BtnHome", &CaptureScrn::BtnHome)
        .method("CaptureButtonUp", &CaptureScrn::CaptureButtonUp)
        .method("CaptureScreen", &CaptureScrn::CaptureScreen)
        .method("disableButtons", &CaptureScrn::disableButtons)
        .method("enableButtons", &CaptureScrn::enableButtons)
        .method("screenShotCapture", &CaptureScrn::screenShotCapture);
}

}  // namespace game
