#pragma once
// The UI system: keeps root canvases on their cameras and is the first layer
// of the pointer router (PointerRouter.h): it finds the graphic under the
// primary pointer, and adds buttons and scroll drags to the presses it takes.
//
// Hits: the top-most (drawn last) live graphic with `raycastTarget` whose
// rect, inside its scroll viewports, holds the pointer. Transparent graphics
// are hit too (an invisible image is a tap area), as are graphics of any
// colour; a graphic whose canvas component is disabled is not.
//
// Each frame, while the pointer is held and in the frame it is released,
// Input::pointerOverUI tells whether the pointer is over a hit graphic.
//
// The router delivers the pointer moments (down, drag, up, click) to the
// receiver of the hit graphic. Besides, the nearest live Button from the hit
// object up counts the press (see Button.h) and the nearest live ScrollRect
// takes it as a drag once it moves far enough (see ScrollRect.h); a press that
// became a drag gives no click.
#include "host/core/PointerEvent.h"
#include "host/core/PointerRouter.h"
#include "host/core/Ref.h"
#include "host/core/System.h"
#include "host/ui/FontLibrary.h"

namespace host {

class Button;
class Camera;
class ClassRegistry;
class Component;
class Engine;
class Graphic;
class Object;
class Scene;
class ScrollRect;

class UiSystem : public System, private PointerLayer {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void animate() override;
    void sceneLoaded(Scene&) override { fitCanvases(); }

    // The top-most graphic that takes the pointer at a screen point, if any,
    // leaving out those of `ignoring` and its subtree.
    Graphic* raycast(Vec2 screen, const Object* ignoring = nullptr) const;
    void fitCanvases();
    FontLibrary& fonts() { return fonts_; }

    // The object whose components get the pointer moments of a hit on `hit`.
    static Object* receiverOf(Object& hit) { return PointerRouter::receiverOf(hit); }

private:
    // PointerLayer
    void prepare() override;
    PointerHit hitAt(Vec2 screen, const Object* ignoring) override;
    void pressBegan(const PointerHit& hit) override;
    bool pressHeld(Vec2 screen, Vec2 start, Vec2 last) override;
    void pressEnded(const PointerHit& hit, bool clickable) override;
    void routed(const PointerHit& hit) override;

    void updateButtons(Object* hit);

    Engine& engine_;
    FontLibrary fonts_;
    // What the UI adds to a press it took.
    struct Press {
        bool active = false;
        Ref<Button> button;
        bool buttonArmed = false;  // the button was interactable when pressed
        Ref<ScrollRect> scroll;
        Ref<Camera> camera;
        bool dragging = false;  // a scroll view took the press
    } press_;
};

// Registers Canvas, Image, RawImage, Text, Button, ScrollRect and SpriteRenderer.
void registerUiClasses(ClassRegistry& registry);

}  // namespace host
