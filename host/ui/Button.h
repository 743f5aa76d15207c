#pragma once
// A button: a click is a press and a release of the primary pointer on the
// button (its own graphic or a graphic of its children) while the button is
// live and interactable at both moments, and while no scroll view took the
// press over as a drag. A click runs `onClick`: the calls bound in content,
// then the listeners added by code. The target graphic (by default the
// graphic on the button's object) is tinted with `pressedColor` while the
// pointer holds the button down and with `disabledColor` while it is not
// interactable.
#include "host/core/Event.h"
#include "host/ui/Graphic.h"

namespace host {

class Button : public Component {
public:
    bool interactable = true;
    Event onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Runs the click now (as a tap would) when the button is interactable.
    void click();
    bool isPressed() const { return pressed_; }

    // The graphic that shows the button's state.
    Graphic* graphic() const;
    // Called by the UI system each frame.
    void setPressed(bool pressed) { pressed_ = pressed; }
    void applyTint();

    void onDisable() override;

    static void describe(ClassInfo<Button>& c) {
        c.field("interactable", &Button::interactable)
            .field("onClick", &Button::onClick)
            .field("targetGraphic", &Button::targetGraphic)
            .field("normalColor", &Button::normalColor)
            .field("pressedColor", &Button::pressedColor)
            .field("disabledColor", &Button::disabledColor);
    }

private:
    bool pressed_ = false;
};

}  // namespace host
