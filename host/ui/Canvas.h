#pragma once
// A canvas: the root of a UI tree. A root canvas in a screen-space mode sits in
// its camera's space at the reference resolution: its rect is 1080 reference
// pixels high (and as wide as the screen's aspect makes it, 1920 at 16:9), it is
// centred on the camera, and its scale maps one canvas unit (reference pixel)
// to 2 * orthographicSize / 1080 world units. It keeps itself there: the UI
// system fits every live root canvas each frame (before pointer events and
// again after the scripts' updates), and a canvas fits itself when it is
// enabled. Content therefore gives UI objects positions in reference pixels.
//
// A canvas nested in another one is laid out by its parent; it only sets the
// sorting order of its subtree when `overrideSorting` is on (otherwise it
// draws with its parent canvas's order).
#include <span>

#include "host/core/Camera.h"
#include "host/core/DrawOrder.h"
#include "host/core/Reflection.h"

namespace host {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
std::span<const char* const> enumNames(RenderMode);

class Canvas : public Component, public SortingGroup {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera;  // none: the main camera
    int order = 0;            // reflected as "sortingOrder"
    bool overrideSorting = false;

    int sortingOrder() const override;
    void setSortingOrder(int value) { order = value; }

    // The camera the canvas is placed for and that pointer positions go through.
    Camera* camera() const;
    // The nearest enclosing canvas (not this one), if any.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // Centres and scales a root screen-space canvas on its camera.
    void fitToCamera();

    void onEnable() override { fitToCamera(); }

    static void describe(ClassInfo<Canvas>& c) {
        c.field("renderMode", &Canvas::renderMode)
            .field("worldCamera", &Canvas::worldCamera)
            .field("sortingOrder", &Canvas::order)
            .field("overrideSorting", &Canvas::overrideSorting);
    }
};

// The nearest canvas at or above `o` whose component is present (enabled or not).
Canvas* canvasOf(const Object& o);

}  // namespace host
