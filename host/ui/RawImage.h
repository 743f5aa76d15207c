#pragma once
// A UI image of a whole texture (downloaded pictures, captured screens): the
// part `uvRect` of it (0..1, from the bottom left) stretched over the rect.
#include "host/ui/Graphic.h"

namespace host {

struct UvRect {
    float x = 0, y = 0, w = 1, h = 1;
    static void describe(RecordInfo<UvRect>& r) {
        r.field("x", &UvRect::x).field("y", &UvRect::y).field("w", &UvRect::w).field("h", &UvRect::h);
    }
};

class RawImage : public Graphic {
public:
    AssetRef<Texture> texture;
    UvRect uvRect;

    static void describe(ClassInfo<RawImage>& c) {
        describeGraphic(c);
        c.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
    }

protected:
    void pictures(std::vector<AssetRef<Texture>>& out) const override {
        if (texture) out.push_back(texture);
    }
    void drawContent(Painter& painter) const override;
};

}  // namespace host
