#pragma once
// A scroll view: `content` moves inside `viewport` (none: the scroll view's
// own object), which clips what is drawn and hit of the content. A press on
// the scroll view or anything in it becomes a drag once the pointer has moved
// 10 screen pixels with `horizontal` or `vertical` on, and the press no longer
// clicks. From the next frame on the finger moves the content along the axes
// that are on at that moment (scripts may switch them at any time). After the release
// the content glides on (`inertia`), slowing by `decelerationRate` per second.
//
// Content stays within bounds on the axes that are on: where the content is
// larger than the viewport its edges may not come inside the viewport's;
// where it is smaller it does not scroll. The content's extent is its own
// rect joined with the rects of its active children, so items added at run
// time extend it.
#include "host/core/Object.h"
#include "host/core/Reflection.h"

namespace host {

class ScrollRect : public Component {
public:
    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vec2 velocity;  // world units per second, while gliding

    Object& viewportObject() const { return viewport ? *viewport.get() : object(); }
    // World rectangles of the content's extent and of the viewport.
    Rect contentBounds() const;
    Rect viewportBounds() const { return viewportObject().worldRect(); }

    // Moves the content by `worldDelta` along the axes that are on, within
    // bounds. Returns the part of the move that happened.
    Vec2 scrollBy(Vec2 worldDelta);
    void stopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    // Driven by the UI system.
    void beginDrag();
    void drag(Vec2 worldDelta, float dt);
    void endDrag();
    void glide(float dt);

    void onDisable() override {
        dragging_ = false;
        velocity = {};
    }

    static void describe(ClassInfo<ScrollRect>& c) {
        c.field("content", &ScrollRect::content)
            .field("viewport", &ScrollRect::viewport)
            .field("horizontal", &ScrollRect::horizontal)
            .field("vertical", &ScrollRect::vertical)
            .field("inertia", &ScrollRect::inertia)
            .field("decelerationRate", &ScrollRect::decelerationRate);
    }

private:
    bool dragging_ = false;
};

}  // namespace host
