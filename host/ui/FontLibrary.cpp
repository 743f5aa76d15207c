/*
 * Turns text into white RGBA pictures with SDL2_ttf and picks the default font files. The
 * constructor starts the font library; rasterize and lineHeight both reach fonts through open,
 * which caches them by file and pixel size until the destructor closes them. Failures come back
 * through an error string beside a null or false result, except in lineHeight, which drops the
 * message.
 */
#include "host/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace host {

FontLibrary::FontLibrary() { ready_ = TTF_Init() == 0; }

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while the library is still running, so this loop precedes TTF_Quit.
    // Entries for files that failed to open hold null and are skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

_TTF_Font* FontLibrary::open(const std::string& file, int size, std::string& error) {
    if (!ready_) {
        error = std::string("the font library did not start: ") + TTF_GetError();
        return nullptr;
    }
    auto key = std::make_pair(file, size);
    // A hit can be a remembered failure. Its message leaves out TTF_GetError, which by now may
    // describe some later, unrelated error.
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        if (!it->second) error = "cannot open the font " + file;
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) error = "cannot open the font " + file + ": " + TTF_GetError();
    fonts_[key] = f;  // a failure is remembered too, so it is reported once per text change only
    return f;
}

// The answer is cached per folder and weight, so the disk is checked once and a font file added
// later is not noticed. The returned reference stays valid as the map grows, because std::map does
// not move its elements.
const std::string& FontLibrary::defaultFont(const std::string& contentDir, bool bold) {
    auto key = std::make_pair(contentDir, bold);
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    std::string name = bold ? kBold : kRegular;
    std::string shipped = contentDir.empty() ? std::string() : contentDir + "/" + name;
    std::error_code ec;
    // The overload with an error code reports a failed file check as false instead of throwing,
    // which selects the system font.
    if (shipped.empty() || !std::filesystem::is_regular_file(shipped, ec))
        shipped = bold ? kSystemBold : kSystemRegular;
    return defaults_[key] = shipped;
}

int FontLibrary::lineHeight(const std::string& fontFile, int pixelSize) {
    std::string error;
    TTF_Font* f = open(fontFile, pixelSize, error);
    return f ? TTF_FontLineSkip(f) : 0;
}

bool FontLibrary::rasterize(const std::string& fontFile, int pixelSize, const std::string& text, int wrapWidth,
                            TextAlignH align, Texture& out, std::string& error) {
    out.width = out.height = 0;
    // A fresh buffer, rather than clearing the old one, leaves the pixels intact for anyone still
    // sharing the previous pointer.
    out.rgba = std::make_shared<std::vector<unsigned char>>();
    ++out.version;
    if (text.empty() || pixelSize <= 0) return true;
    TTF_Font* f = open(fontFile, pixelSize, error);
    if (!f) return false;
    // Alignment is state of the cached font, which texts of the same file and size share, so it is
    // set before every draw.
    TTF_SetFontWrappedAlign(f, align == TextAlignH::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapWidth > 0 ? wrapWidth : 0));
    if (!drawn) {
        // Text made only of line breaks or spaces has no glyphs to draw.
        if (text.find_first_not_of(" \n\t") == std::string::npos) return true;
        error = std::string("cannot draw the text: ") + TTF_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any endianness.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(drawn);
    if (!surface) {
        error = std::string("cannot convert the text picture: ") + SDL_GetError();
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.rgba->resize(size_t(out.width) * size_t(out.height) * 4);
    SDL_LockSurface(surface.get());
    // Surface rows may be padded to a pitch wider than the pixels, so they are copied one by one
    // into tightly packed rows: at width 5, row 2 starts at byte 40 of the output but at 2 * pitch
    // in the surface.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba->data() + size_t(y) * size_t(out.width) * 4,
                    static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                    size_t(out.width) * 4);
    SDL_UnlockSurface(surface.get());
    return true;
}

}  // namespace host
