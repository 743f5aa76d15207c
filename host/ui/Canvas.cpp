/*
 * Walks up the object tree to find the canvas that governs an object, and from it the sorting
 * order and camera. fitToCamera places a root screen-space canvas on that camera and leaves nested
 * and world-space ones alone.
 */
#include "host/ui/Canvas.h"

#include <cmath>

#include "host/core/Engine.h"

namespace host {

std::span<const char* const> enumNames(RenderMode) {
    static const char* const names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
    return names;
}

Canvas* canvasOf(const Object& o) {
    for (const Object* cur = &o; cur; cur = cur->parent())
        if (auto* c = cur->get<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::parentCanvas() const {
    Object* p = object().parent();
    return p ? canvasOf(*p) : nullptr;
}

int Canvas::sortingOrder() const {
    if (overrideSorting) return order;
    if (Canvas* parent = parentCanvas()) return parent->sortingOrder();
    return order;
}

Camera* Canvas::camera() const {
    // A worldCamera that is not live falls back to the object tagged MainCamera, so the result may
    // be null.
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    Engine* e = object().engine();
    Object* o = e ? e->findWithTag("MainCamera") : nullptr;
    return o ? o->get<Camera>() : nullptr;
}

void Canvas::fitToCamera() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    Camera* cam = camera();
    Engine* e = object().engine();
    if (!cam || !e) return;
    Vec2 screen = e->input.screenSize;
    float aspect = screen.y > 0 ? screen.x / screen.y : kReferenceWidth / kReferenceHeight;
    // With orthographicSize 5 this is 10 / 1080, about 0.0093 world units per canvas unit.
    float scale = 2.0f * cam->orthographicSize / kReferenceHeight;
    Object& o = object();
    o.hasRect = true;
    o.rectSize = {kReferenceHeight * aspect, kReferenceHeight};
    o.pivot = {0.5f, 0.5f};
    o.setPosition(cam->object().position());
    o.setRotationZ(0);
    Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
    // Dividing by the parent's scale cancels it out: under a parent scaled by 2 the local scale is
    // halved. A scale near zero counts as 1 to avoid dividing by zero.
    auto safe = [](float s) { return std::fabs(s) > 1e-12f ? s : 1.0f; };
    o.localScale = {scale / safe(parentScale.x), scale / safe(parentScale.y), 1.0f / safe(parentScale.z)};
}

}  // namespace host
