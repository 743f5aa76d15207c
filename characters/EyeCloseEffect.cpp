/*
 * Runs an endless blink in which one step flips the pictures and then schedules itself again. The
 * state is not stored separately: whether the eyes are shut is read from the enabled flag of the
 * closed-eye picture.
 */
#include "characters/EyeCloseEffect.h"

#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

void EyeCloseEffect::onStart() { EyeEffect(); }

void EyeCloseEffect::EyeEffect() {
    cancelInvoke("EyeEffect");  // one blink chain, however the step was called
    float next = 0;
    if (host::Image* overlay = singleCloseImage.get()) {
        // The state before the flip, so the delay belongs to the state being entered: a visible
        // overlay is hidden and stays so for 1.5 s, a hidden one is shown for 0.3 s.
        bool shut = overlay->enabled();
        overlay->setEnabled(!shut);
        next = shut ? 1.5f : 0.3f;
    } else {
        host::Image& closed = need(close, "close");
        host::Image& opened = need(open, "open");
        bool shut = closed.enabled();
        closed.setEnabled(!shut);
        opened.setEnabled(shut);
        next = shut ? 1.5f : 0.5f;
    }
    invoke("EyeEffect", next);
}

void EyeCloseEffect::describe(host::ClassInfo<EyeCloseEffect>& c) {
    c.field("close", &EyeCloseEffect::close)
        .field("open", &EyeCloseEffect::open)
        .field("singleCloseImage", &EyeCloseEffect::singleCloseImage)
        .method("EyeEffect", &EyeCloseEffect::EyeEffect);
}

}  // namespace game
