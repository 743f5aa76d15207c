/*
 * Encodes raw RGB bytes as a PNG string, gathering the encoder's output through a callback.
 */
#include "sandbox/Png.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace sandbox {

namespace {

void toBuffer(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

std::string rgbPng(int w, int h, const std::string& rgb) {
    std::string out;
    // A buffer that is too short gives an empty string, as the encoder would read past its end.
    if (w <= 0 || h <= 0 || rgb.size() < size_t(w) * size_t(h) * 3) return out;
    stbi_write_png_to_func(toBuffer, &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

}  // namespace sandbox
