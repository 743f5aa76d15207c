#pragma once
// What a pointer event on a collider or a UI graphic carries (Component's
// onPointerDown/Drag/Up/Click). Shared by the physics and the UI modules.
#include "host/core/Math.h"

namespace host {

struct PointerEvent {
    Vec2 screenPosition;  // pixels, origin at the bottom left
    Vec2 worldPosition;   // screenPosition through the main camera
    int pointerId = 0;    // the finger id of the primary pointer
    Vec2 delta;           // screen pixels moved since the previous event of this press
};

}  // namespace host
