#include "host/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace host {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

bool hasPixels(const Texture& t) {
    return t.width > 0 && t.height > 0 && t.rgba && t.rgba->size() >= size_t(t.width) * size_t(t.height) * 4;
}

std::vector<unsigned char> rgbOf(const Texture& t) {
    size_t n = size_t(t.width) * size_t(t.height);
    std::vector<unsigned char> rgb(n * 3);
    const unsigned char* src = t.rgba->data();
    for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], src + i * 4, 3);
    return rgb;
}

}  // namespace

std::vector<unsigned char> encodePng(const Texture& t, bool alpha) {
    std::vector<unsigned char> out;
    if (!hasPixels(t)) return out;
    if (alpha) {
        stbi_write_png_to_func(appendBytes, &out, t.width, t.height, 4, t.rgba->data(), t.width * 4);
    } else {
        auto rgb = rgbOf(t);
        stbi_write_png_to_func(appendBytes, &out, t.width, t.height, 3, rgb.data(), t.width * 3);
    }
    return out;
}

std::vector<unsigned char> encodeJpeg(const Texture& t, int quality) {
    std::vector<unsigned char> out;
    if (!hasPixels(t)) return out;
    auto rgb = rgbOf(t);
    stbi_write_jpg_to_func(appendBytes, &out, t.width, t.height, 3, rgb.data(), std::clamp(quality, 1, 100));
    return out;
}

std::shared_ptr<Texture> decodeImage(std::span<const unsigned char> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = rgba->w;
    t->height = rgba->h;
    t->rgba = std::make_shared<std::vector<unsigned char>>(size_t(t->width) * size_t(t->height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < t->height; ++y)
        std::memcpy(t->rgba->data() + size_t(y) * size_t(t->width) * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(t->width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    t->version = 1;
    return t;
}

bool writeBytes(const std::string& file, std::span<const unsigned char> bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace host
