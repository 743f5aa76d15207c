/*
 * Encodes RGBA textures as PNG or JPEG bytes, decodes picture bytes back into textures, and moves
 * raw bytes to and from disk. Both encoders test the pixel buffer first and gather the output
 * through one callback into a vector. Decoding walks a PNG's chunks before SDL_image sees it, then
 * converts the result to one pixel layout and copies it row by row. No state is kept between
 * calls, so each function can be used without the others.
 */
#include "host/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace host {

namespace {

// The encoder may hand over its output in several pieces, so each is appended to the vector that
// `context` points to.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

// Widening to size_t before multiplying keeps large sizes from overflowing int. A 2x3 texture
// needs at least 24 bytes; a longer buffer also passes.
bool hasPixels(const Texture& t) {
    return t.width > 0 && t.height > 0 && t.rgba && t.rgba->size() >= size_t(t.width) * size_t(t.height) * 4;
}

// Callers must have passed hasPixels(). Alpha is dropped without blending, so a transparent pixel
// keeps its stored colour: pixel 2 goes from bytes 8..10 to bytes 6..8.
std::vector<unsigned char> rgbOf(const Texture& t) {
    size_t n = size_t(t.width) * size_t(t.height);
    std::vector<unsigned char> rgb(n * 3);
    const unsigned char* src = t.rgba->data();
    for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], src + i * 4, 3);
    return rgb;
}

// PNG stores integers with the high byte first: 00 00 01 02 gives 258. Each byte is widened before
// the shift so that the top one cannot reach a sign bit.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

}  // namespace

bool isPng(std::span<const unsigned char> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

bool checkPng(std::span<const unsigned char> bytes, std::string& error) {
    constexpr uint32_t kMaxSide = 16384;
    if (!isPng(bytes)) {
        error = "not a PNG file";
        return false;
    }
    size_t at = 8;
    bool first = true, data = false;
    while (true) {
        // A chunk takes at least 12 bytes: length, type and CRC, 4 each. `at` never passes the
        // end, so the subtraction cannot wrap.
        if (bytes.size() - at < 12) {
            error = "cut short at byte " + std::to_string(at) + " (no IEND chunk)";
            return false;
        }
        uint32_t length = be32(&bytes[at]);
        const unsigned char* type = &bytes[at + 4];
        // Comparing with what remains avoids a sum that could overflow. With 40 bytes in all and
        // `at` at 8, up to 20 data bytes fit.
        if (length > 0x7fffffffu || length > bytes.size() - at - 12) {
            error = "the chunk at byte " + std::to_string(at) + " runs past the end of the file";
            return false;
        }
        // The CRC covers the type and the data but not the length field, hence `length + 4` from
        // the type on.
        uint32_t crc = uint32_t(crc32(0L, type, uInt(length + 4)));
        if (crc != be32(type + 4 + length)) {
            error = "bad CRC in the chunk at byte " + std::to_string(at);
            return false;
        }
        std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (first) {
            if (name != "IHDR" || length != 13) {
                error = "the first chunk is not IHDR";
                return false;
            }
            uint32_t w = be32(type + 4), h = be32(type + 8);
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
                error = "a size of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
                return false;
            }
            first = false;
        }
        if (name == "IDAT") data = true;
        // After the 13-byte IHDR this moves from 8 to 33. Bytes after IEND are not looked at.
        at += 12 + size_t(length);
        if (name == "IEND") break;
    }
    if (!data) {
        error = "no IDAT chunk";
        return false;
    }
    return true;
}

bool readFileBytes(const std::string& file, std::vector<unsigned char>& out, std::string& error, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    out.clear();
    char buffer[65536];
    // The last, short read fails but still delivers bytes, so gcount() keeps the loop going: 70000
    // bytes arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (out.size() + size_t(in.gcount()) > limit) {
            error = "larger than " + std::to_string(limit >> 20) + " MB";
            return false;
        }
        out.insert(out.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end sets only the eof and fail bits; bad() singles out a real read error.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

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
    if (isPng(bytes) && !checkPng(bytes, error)) {
        error = "damaged PNG: " + error;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close `rw` even when loading fails, so it is not closed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory on any byte order. The conversion makes a new
    // surface, so the loaded one is freed whether or not it worked.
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
    // A surface row may be padded (pitch above width * 4), while the texture's rows are packed, so
    // one copy of the whole block would skew the picture.
    for (int y = 0; y < t->height; ++y)
        std::memcpy(t->rgba->data() + size_t(y) * size_t(t->width) * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(t->width) * 4);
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
