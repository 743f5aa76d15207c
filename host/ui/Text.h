#pragma once
// A UI text: PlaySans, a subset of DejaVu Sans (or Bold, or the `font` asset) at `fontSize`
// reference pixels, wrapped between words to the rect's width, placed in the
// rect by `alignment` and tinted by `color`. Lines that do not fit the rect's
// height still show (they overflow). The text is drawn into a texture of its
// own when it is first needed after a change of text, size, style or width.
// Texts need the UI system (for its fonts); without one they draw nothing.
#include <memory>
#include <span>
#include <string>

#include "host/ui/FontLibrary.h"
#include "host/ui/Graphic.h"

namespace host {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const char* const> enumNames(TextAnchor);

class Text : public Graphic {
public:
    Text() { color = {0.290f, 0.231f, 0.322f, 1}; }  // ink

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    AssetRef<Font> font;  // none: PlaySans (DejaVu Sans)

    void setText(std::string value) { text = std::move(value); }

    // The drawn text: white glyphs whose alpha is their coverage, one texture
    // pixel per canvas unit. Up to date with the fields; null without fonts.
    AssetRef<Texture> texture() const;

    static void describe(ClassInfo<Text>& c) {
        describeGraphic(c);
        c.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("bold", &Text::bold)
            .field("font", &Text::font);
    }

protected:
    void drawContent(Painter& painter) const override;

private:
    struct Key {
        std::string text, file;
        int size = 0, wrap = 0;
        TextAlignH align = TextAlignH::Left;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    mutable std::shared_ptr<Texture> texture_;
    mutable Key drawnKey_;
    mutable bool failed_ = false;
};

}  // namespace host
