#pragma once
// A UI image: a sprite stretched over the rect (or a plain rectangle of
// `color` without one). Filled images show part of the sprite: `fillAmount`
// (kept within 0..1) of it, growing from `fillOrigin` horizontally,
// vertically or around the centre.
#include <span>

#include "host/ui/Graphic.h"

namespace host {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
std::span<const char* const> enumNames(ImageType);
std::span<const char* const> enumNames(FillMethod);

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void setFillAmount(float value);
    // Sizes the rect to the sprite's pixels (one canvas unit per pixel).
    void setNativeSize();

    void onCreate() override { setFillAmount(fillAmount); }

    static void describe(ClassInfo<Image>& c) {
        describeGraphic(c);
        c.field("sprite", &Image::sprite)
            .field("imageType", &Image::type)  // "type" names the component class in content
            .field("fillMethod", &Image::fillMethod)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillClockwise", &Image::fillClockwise)
            .field("fillAmount", &Image::fillAmount)
            .field("preserveAspect", &Image::preserveAspect)
            .method("SetNativeSize", &Image::setNativeSize);
    }

protected:
    void pictures(std::vector<AssetRef<Texture>>& out) const override {
        if (sprite && sprite->texture) out.push_back(sprite->texture);
    }
    void drawContent(Painter& painter) const override;
};

}  // namespace host
