#pragma once
// A sprite in the world: the sprite's pixels at its pixels-per-unit, around
// its pivot, moved, turned and scaled with the object. Its sorting order
// orders its subtree among the canvases and other sprite renderers.
#include "host/core/Draw.h"
#include "host/core/DrawOrder.h"
#include "host/core/Reflection.h"

namespace host {

class SpriteRenderer : public Component, public Drawable, public SortingGroup {
public:
    AssetRef<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int order = 0;  // reflected as "sortingOrder"

    int sortingOrder() const override { return order; }
    void setSortingOrder(int value) { order = value; }
    // The world rectangle the sprite covers (axis-aligned, ignoring rotation).
    Rect bounds() const;

    void pictures(std::vector<AssetRef<Texture>>& out) const override {
        if (sprite && sprite->texture) out.push_back(sprite->texture);
    }
    void draw(Painter& painter) const override;

    static void describe(ClassInfo<SpriteRenderer>& c) {
        c.field("sprite", &SpriteRenderer::sprite)
            .field("color", &SpriteRenderer::color)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY)
            .field("sortingOrder", &SpriteRenderer::order);
    }

private:
    Vec2 localCorner(Vec2 n) const;
};

}  // namespace host
