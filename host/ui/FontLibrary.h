#pragma once
// Fonts for UI texts (SDL2_ttf): opened once per file and pixel size, and the
// rasteriser that turns a text into white glyphs on a transparent texture.
// The UI system owns one; texts reach it through the engine.
#include <map>
#include <string>
#include <utility>

#include "host/core/Assets.h"

struct _TTF_Font;

namespace host {

enum class TextAlignH { Left, Center, Right };

class FontLibrary {
public:
    // The fonts ship in the content ("fonts/PlaySans.ttf", "fonts/PlaySans-Bold.ttf",
    // subsets of DejaVu Sans); a content folder without them (small test
    // fixtures) uses the system's DejaVu Sans.
    static constexpr const char* kRegular = "fonts/PlaySans.ttf";
    static constexpr const char* kBold = "fonts/PlaySans-Bold.ttf";
    static constexpr const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Renders `text` into `out` (RGBA, white with the glyphs' coverage as
    // alpha). Lines break at '\n' and, when `wrapWidth` > 0, between words to
    // stay within that many pixels; each line is aligned by `align`. An empty
    // text gives an empty 0x0 texture. False with `error` when the font cannot
    // be opened or the text cannot be drawn.
    bool rasterize(const std::string& fontFile, int pixelSize, const std::string& text, int wrapWidth, TextAlignH align,
                   Texture& out, std::string& error);
    // The height of one line in pixels; 0 when the font cannot be opened.
    int lineHeight(const std::string& fontFile, int pixelSize);
    // The file of the default regular or bold font for a content folder.
    const std::string& defaultFont(const std::string& contentDir, bool bold);

private:
    _TTF_Font* open(const std::string& file, int size, std::string& error);
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::map<std::pair<std::string, bool>, std::string> defaults_;
    bool ready_ = false;
};

}  // namespace host
