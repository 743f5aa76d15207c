#pragma once
// The base of the UI components that draw into a rect: Image, RawImage, Text.
// A graphic draws the object's rect (size, pivot, rotation and scale of the
// object and its parents), tinted by `color` times the state tint its button
// sets, clipped by the viewports of the scroll views it scrolls in. It is
// drawn and hit only while it is live and its canvas component (if any) is
// enabled.
#include <vector>

#include "host/core/Draw.h"
#include "host/core/Reflection.h"

namespace host {

class Camera;
class Canvas;

class Graphic : public Component, public Drawable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Set by a Button for its pressed and disabled looks; white otherwise.
    Color stateTint{1, 1, 1, 1};

    void draw(Painter& painter) const final;

    // Drawn now: live, with an enabled canvas (or none).
    bool isVisible() const;
    Canvas* canvas() const;
    // The camera pointer positions go through for this graphic.
    Camera* eventCamera() const;

    // A point of the rect in world units; `n` runs 0..1 from the rect's bottom
    // left to its top right.
    Vec2 rectPoint(Vec2 n) const;
    // True when the world point lies inside the rect and inside every clip.
    bool contains(Vec2 world) const;
    // The world rectangles this graphic is clipped to (scroll view viewports).
    std::vector<Rect> clipRects() const;

protected:
    virtual void drawContent(Painter& painter) const = 0;
    Color tint() const;
    Vertex vertexAt(Vec2 n, Vec2 uv) const { return {rectPoint(n), uv}; }

    template <class T>
    static void describeGraphic(ClassInfo<T>& c) {
        c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace host
