#pragma once
// The UI system: keeps root canvases on their cameras, finds the graphic
// under the primary pointer and turns presses into pointer moments, clicks and
// scroll drags. Add it before the physics system, so that
// Input::pointerOverUI is set before colliders look at the pointer.
//
// Hits: the top-most (drawn last) live graphic with `raycastTarget` whose
// rect, inside its scroll viewports, holds the pointer. Transparent graphics
// are hit too (an invisible image is a tap area), as are graphics of any
// colour; a graphic whose canvas component is disabled is not.
//
// Each frame, while the pointer is held and in the frame it is released,
// Input::pointerOverUI tells whether the pointer is over a hit graphic.
//
// Pointer moments go to the receiver of the hit graphic: the nearest object,
// from the graphic's own object up through its parents, that carries a live
// script (host::Script); the graphic's own object when none does. So a text
// or icon inside an entry passes its presses to the entry's script. Every live
// component of the receiver gets
//   onPointerDown   in the frame the pointer goes down on it,
//   onPointerDrag   in each later frame while the pointer is held,
//   onPointerUp     in the frame the pointer is released (wherever it is),
//   onPointerClick  right after, when the release is over the same receiver
//                   and no scroll view took the press as a drag.
// Independently, the nearest live Button from the hit object up counts the
// press (see Button.h) and the nearest live ScrollRect takes it as a drag
// once it moves far enough (see ScrollRect.h).
#include "host/core/PointerEvent.h"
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

class UiSystem : public System {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    explicit UiSystem(Engine& engine);

    void pointerEvents() override;
    void animate() override;
    void sceneLoaded(Scene&) override { fitCanvases(); }

    // The top-most graphic that takes the pointer at a screen point, if any.
    Graphic* raycast(Vec2 screen) const;
    void fitCanvases();
    FontLibrary& fonts() { return fonts_; }

    // The object whose components get the pointer moments of a hit on `hit`.
    static Object* receiverOf(Object& hit);

private:
    PointerEvent eventAt(Vec2 screen, Camera* camera) const;
    void deliver(Object* receiver, void (Component::*moment)(const PointerEvent&), const PointerEvent& e);
    void updateButtons(Graphic* hit);

    Engine& engine_;
    FontLibrary fonts_;
    struct Press {
        bool active = false;
        Ref<Object> receiver;
        Ref<Button> button;
        bool buttonArmed = false;  // the button was interactable when pressed
        Ref<ScrollRect> scroll;
        Ref<Camera> camera;
        Vec2 start, last;
        bool clickable = true;     // no drag has taken the press
        bool dragging = false;
    } press_;
};

// Registers Canvas, Image, RawImage, Text, Button, ScrollRect and SpriteRenderer.
void registerUiClasses(ClassRegistry& registry);

}  // namespace host
