// Time to decode a 2 MB animated GIF and have its first frame ready as a
// texture, and the memory the decoded animation holds while it plays.
//   bench_gif_decode [--bytes N] [--runs N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "host/core/Assets.h"
#include "promo/GifDecoder.h"

namespace {

int toString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// A 320 x 400 banner-sized animation, dithered (as promotion GIFs made from
// video are), with as many frames as it takes to reach `bytes`.
std::string makeGif(size_t bytes, int& frames) {
    const int W = 320, H = 400;
    std::string out;
    int err = 0;
    GifFileType* g = EGifOpen(&out, toString, &err);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = {GifByteType(i / 32 * 36), GifByteType(i / 4 % 8 * 36), GifByteType(i % 4 * 85)};
    EGifSetGifVersion(g, true);
    EGifPutScreenDesc(g, W, H, 8, 0, map);
    std::mt19937 random(3);
    std::vector<GifByteType> line(W);
    frames = 0;
    while (out.size() < bytes) {
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, 8, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&gcb, ext)), ext);
        EGifPutImageDesc(g, 0, 0, W, H, false, nullptr);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                int base = ((x + frames * 6) / 40 + y / 50) % 2 ? 0xE5 : 0x9A;
                line[size_t(x)] = GifByteType(base + int(random() % 4));  // dither noise
            }
            EGifPutLine(g, line.data(), W);
        }
        ++frames;
        // EGif buffers little; the size is close enough to stop on.
    }
    EGifCloseFile(g, &err);
    GifFreeMapObject(map);
    return out;
}

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    size_t bytes = 2u << 20;
    int runs = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--bytes")) bytes = size_t(std::atol(argv[i + 1]));
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
    }
    int frames = 0;
    std::string gif = makeGif(bytes, frames);
    long rssBefore = maxRssKb();
    std::vector<double> decodeMs, firstMs;
    size_t held = 0;
    for (int r = 0; r < runs; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        std::string error;
        auto anim =
            game::promo::decodeGif(std::span(reinterpret_cast<const unsigned char*>(gif.data()), gif.size()), error);
        auto t1 = std::chrono::steady_clock::now();
        if (!anim) {
            std::fprintf(stderr, "decode failed: %s\n", error.c_str());
            return 1;
        }
        // First draw: the first frame as the texture a raw image shows.
        host::Texture tex;
        tex.width = anim->width;
        tex.height = anim->height;
        tex.rgba = std::make_shared<std::vector<unsigned char>>(anim->frames[0].rgba);
        tex.version = 1;
        auto t2 = std::chrono::steady_clock::now();
        decodeMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        firstMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        held = anim->bytes() + gif.size();
    }
    std::sort(decodeMs.begin(), decodeMs.end());
    std::sort(firstMs.begin(), firstMs.end());
    std::printf("gif: %zu bytes, %d frames of 320 x 400\n", gif.size(), frames);
    std::printf("decode (all frames): median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n",
                decodeMs[size_t(runs / 2)], decodeMs.front(), decodeMs.back(), runs);
    std::printf("decode + first frame ready as a texture: median %.1f ms\n", firstMs[size_t(runs / 2)]);
    std::printf("held while playing: %.1f MB (decoded frames %.1f MB + the file)\n", held / 1048576.0,
                (held - gif.size()) / 1048576.0);
    std::printf("peak RSS: %.1f MB (%.1f MB before decoding)\n", maxRssKb() / 1024.0, rssBefore / 1024.0);
}
