/*
 * Checks that the button can take a click before running its calls, and writes the tint of its
 * current state into the graphic.
 */
#include "host/ui/Button.h"

#include "host/core/Object.h"

namespace host {

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().get<Graphic>();
}

void Button::click() {
    if (isInteractable()) onClick.invoke();
}

void Button::applyTint() {
    Graphic* g = graphic();
    if (!g) return;
    if (!interactable)
        g->stateTint = disabledColor;
    else if (pressed_)
        g->stateTint = pressedColor;
    else
        g->stateTint = normalColor;
}

void Button::onDisable() {
    pressed_ = false;
    // White leaves the graphic's own colour unchanged when multiplied in.
    if (Graphic* g = graphic()) g->stateTint = {1, 1, 1, 1};
}

}  // namespace host
