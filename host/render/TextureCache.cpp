/*
 * Turns texture records into SDL textures and keeps them in two maps: picture files by full path,
 * run-time textures by the address of their record. get() is the way in: a record with pixels goes
 * through upload(), one with only a path through reading, checking, decoding and textureOf().
 * Entries hold their records weakly, so the cache keeps no record alive; purge() drops entries
 * whose record is gone, release() drops files by path. Files that fail share one placeholder
 * texture, so code that frees a file entry must skip it, and clear() destroys it once.
 */
#include "host/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "host/content/AssetCatalog.h"
#include "host/core/Log.h"
#include "host/render/ImageCodec.h"

namespace host {

TextureCache::~TextureCache() { clear(); }

// Made on first use and kept until clear(). If creation fails the member stays null, so the next
// call tries again.
SDL_Texture* TextureCache::placeholder() {
    if (!placeholder_) {
        // A soft, plain card where the picture would be.
        const unsigned char rgba[4] = {236, 226, 212, 200};
        placeholder_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (placeholder_) {
            SDL_UpdateTexture(placeholder_, nullptr, rgba, 4);
            SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        }
    }
    return placeholder_;
}

// The entries are compared with placeholder_ while it is still set; resetting it earlier would
// destroy the shared texture once for each failed file. Afterwards the cache is empty but usable,
// and get() fills it anew.
void TextureCache::clear() {
    for (auto& [path, f] : files_)
        if (f.texture && f.texture != placeholder_) SDL_DestroyTexture(f.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
    for (auto& [key, u] : runtime_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    files_.clear();
    runtime_.clear();
}

// An entry that shows the placeholder counts as gone too, although no texture is destroyed for it.
size_t TextureCache::purge() {
    size_t gone = 0;
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture && it->second.texture != placeholder_) SDL_DestroyTexture(it->second.texture);
            it = files_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    for (auto it = runtime_.begin(); it != runtime_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = runtime_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

// A path in both sets stays, and run-time textures are not touched. Dropping a failed file's entry
// also forgets the failure: the next get() reads the file again and warns again if it still fails.
size_t TextureCache::release(const std::set<std::string>& candidates, const std::set<std::string>& keep) {
    size_t gone = 0;
    for (auto it = files_.begin(); it != files_.end();) {
        if (candidates.count(it->first) && !keep.count(it->first)) {
            if (it->second.texture && it->second.texture != placeholder_) SDL_DestroyTexture(it->second.texture);
            it = files_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

// Keeps the SDL texture while the size is unchanged and only rewrites its pixels; another size
// needs a new one.
SDL_Texture* TextureCache::upload(const Texture& t, Upload& u) {
    size_t need = size_t(t.width) * size_t(t.height) * 4;
    // SDL_UpdateTexture reads height rows of width * 4 bytes, so a shorter buffer would be read
    // past its end: 64 x 32 needs 8192 bytes. Such a record loses its texture and draws nothing.
    if (t.width <= 0 || t.height <= 0 || !t.rgba || t.rgba->size() < need) {
        if (u.texture) SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    } else {
        if (u.texture && (u.width != t.width || u.height != t.height)) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
        if (!u.texture) {
            u.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
            if (u.texture) {
                SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
            }
        }
        if (u.texture) SDL_UpdateTexture(u.texture, nullptr, t.rgba->data(), t.width * 4);
    }
    // Recorded even when there is no texture, so get() returns null without another attempt until
    // the record's version or size changes.
    u.version = t.version;
    u.width = t.width;
    u.height = t.height;
    return u.texture;
}

namespace {
// Marks (as their user data) the textures whose every pixel is opaque.
char opaqueMark;

bool everyPixelOpaque(const SDL_Surface* s) {
    // RGBA32 is four bytes a pixel, alpha last in memory.
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, not by width * 4, because a surface may pad its rows.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[4 * x + 3] != 255) return false;
    }
    return true;
}
}  // namespace

// The mark is the address of opaqueMark, set only in textureOf(). Run-time textures and the
// placeholder never carry it, so they give false whatever their pixels are.
bool TextureCache::opaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &opaqueMark; }

// Takes ownership of the surface and frees it on success and failure alike.
SDL_Texture* TextureCache::textureOf(SDL_Surface* decoded, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    // One pixel format for every picture file, the offscreen picture's: a
    // software renderer copies it without converting each pixel.
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // This also covers a failed conversion, where rgba is null and the source must still be freed.
    // When no conversion was needed both names mean one surface, freed once at the end.
    if (rgba != decoded) SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, rgba);
    if (!sdl)
        error = SDL_GetError();
    else if (everyPixelOpaque(rgba))
        SDL_SetTextureUserData(sdl, &opaqueMark);
    SDL_FreeSurface(rgba);
    return sdl;
}

SDL_Texture* TextureCache::get(const AssetRef<Texture>& texture, const AssetCatalog* assets, Log* log) {
    if (!texture) return nullptr;
    const Texture& t = *texture;
    if (t.rgba) {
        // A missing entry is created here with an empty owner, so the comparison below treats a
        // first use and a reused address alike.
        Upload& u = runtime_[&t];
        if (u.owner.lock() != texture) {
            // A new texture (or a new one at the address of one that is gone).
            if (u.texture) SDL_DestroyTexture(u.texture);
            u = Upload{};
            u.owner = texture;
            return upload(t, u);
        }
        if (u.version != t.version || u.width != t.width || u.height != t.height) return upload(t, u);
        return u.texture;
    }
    std::string full = assets ? assets->fullPath(t.path) : t.path;
    // A failed file is found here as well, with the placeholder, which is why it is read and
    // logged only once.
    if (auto it = files_.find(full); it != files_.end()) {
        // A record of this path made after the one the picture was decoded for went.
        if (it->second.owner.expired()) it->second.owner = texture;
        return it->second.texture;
    }
    // The check comes before the decode, so one decode may overrun the budget. With a budget of
    // 0.004 s, a first file taking 0.010 s is still finished, and the next new file gets null. No
    // entry is stored for it, so a later picture can try again.
    if (decodeBudgetSeconds >= 0 && decodedInPicture_ > 0 && spentSeconds_ >= decodeBudgetSeconds) return nullptr;
    uint64_t start = SDL_GetPerformanceCounter();
    // The file is checked whole before SDL2_image decodes it from memory: a
    // damaged file is refused with one warning and drawn as a placeholder.
    std::vector<unsigned char> bytes;
    std::string error;
    SDL_Texture* sdl = nullptr;
    if (readFileBytes(full, bytes, error) && checkPng(bytes, error)) {
        // SDL reads straight from bytes without copying, so the vector must outlive the load. The
        // 1 passed to IMG_Load_RW makes it close rw.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        sdl = rw ? textureOf(IMG_Load_RW(rw, 1), error) : nullptr;
    }
    // Failed files count too, since reading and checking them also takes time.
    spentSeconds_ += double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    ++decodedInPicture_;
    if (sdl) {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    } else {
        if (log) log->warning("cannot draw the picture '" + t.path + "': " + error + "; drawing a placeholder");
        sdl = placeholder();
    }
    files_[full] = File{texture, sdl};
    return sdl;
}

// File entries showing the placeholder are left out. A run-time entry without a texture counts as
// one with 0 bytes, because the size stays 0 x 0.
TextureCache::Usage TextureCache::usage() const {
    Usage u;
    auto bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return size_t(w) * size_t(h) * 4;
    };
    for (auto& [path, f] : files_)
        if (f.texture != placeholder_) ++u.files, u.fileBytes += bytes(f.texture);
    for (auto& [key, r] : runtime_) ++u.runtime, u.runtimeBytes += bytes(r.texture);
    return u;
}

// Looks up without decoding or spending budget. No texture gives true, as there is nothing to
// decode, and so does a failed file already holding the placeholder. The path must be built
// exactly as in get(), or the keys would not match.
bool TextureCache::has(const AssetRef<Texture>& texture, const AssetCatalog* assets) const {
    if (!texture) return true;
    if (texture->rgba) return runtime_.count(texture.get()) > 0;
    return files_.count(assets ? assets->fullPath(texture->path) : texture->path) > 0;
}

}  // namespace host
