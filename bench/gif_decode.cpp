// Time to decode a 2 MB animated GIF and have its first frame ready as a
// texture, and the memory the decoded animation holds while it plays; then
// the same file played by the promotion's player (GifImage) in a scene for
// 30 s of frames: its load time, the cost of a frame, the memory it holds
// while playing and what is left once the scene object is gone.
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

#include <filesystem>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

#include "host/core/Assets.h"
#include "host/testing/World.h"
#include "host/ui/RawImage.h"
#include "promo/GifDecoder.h"
#include "promo/GifImage.h"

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

// Resident memory now (not the peak), in MB.
double rssMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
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
    const char* usage =
        "usage: bench_gif_decode [--bytes N] [--runs N]\n"
        "Decodes an animated GIF of about N bytes (default 2097152) N times (default 20) and\n"
        "plays it for 30 s of frames; prints the times and the memory it holds.\n";
    for (int i = 1; i < argc; i += 2) {
        bool known = !std::strcmp(argv[i], "--bytes") || !std::strcmp(argv[i], "--runs");
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        long n = known && i + 1 < argc ? std::atol(argv[i + 1]) : 0;
        if (!known || n <= 0) {
            std::fprintf(stderr, "bench_gif_decode: %s %s\n%s", argv[i],
                         known ? "needs a whole number above 0" : "is not an option", usage);
            return 2;
        }
        if (!std::strcmp(argv[i], "--bytes")) bytes = size_t(n);
        if (!std::strcmp(argv[i], "--runs")) runs = int(n);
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

    // Played in a scene by the promotion's player.
    std::string path =
        (std::filesystem::temp_directory_path() / ("pp_bench_gif_" + std::to_string(getpid()) + ".gif")).string();
    std::ofstream(path, std::ios::binary) << gif;
    double before = rssMb();
    {
        host::testing::World w;
        host::Object* promo = w.create("Promo");
        auto* raw = promo->add<host::RawImage>();
        auto* player = promo->add<game::GifImage>();
        double idle = rssMb();
        auto t0 = std::chrono::steady_clock::now();
        bool ok = player->Load(path, "bench");
        auto t1 = std::chrono::steady_clock::now();
        if (!ok || !raw->texture) {
            std::fprintf(stderr, "the player did not load the GIF\n");
            return 1;
        }
        int changes = 0, last = player->frame;
        auto p0 = std::chrono::steady_clock::now();
        for (int f = 0; f < 30 * 60; ++f) {
            w.advance(1.0 / 60);
            if (player->frame != last) ++changes, last = player->frame;
        }
        auto p1 = std::chrono::steady_clock::now();
        double playing = rssMb();
        double heldMb = player->heldKilobytes / 1024.0;
        w.engine.destroy(promo);
        w.advance(1.0 / 60);
        std::printf(
            "player: load to first frame on screen %.1f ms; 30 s of frames: %d frame changes, %.2f us per frame"
            " (the whole headless frame)\n",
            std::chrono::duration<double, std::milli>(t1 - t0).count(), changes,
            std::chrono::duration<double, std::micro>(p1 - p0).count() / (30 * 60));
        std::printf(
            "player: held while playing %.1f MB (frames), resident %.1f MB while playing, %.1f MB before"
            " loading, %.1f MB once the object is gone\n",
            heldMb, playing, idle, rssMb());
    }
    double after = rssMb();
    malloc_trim(0);  // freed heap pages go back to the system only when asked
    std::printf("resident before the scene: %.1f MB, after it: %.1f MB, %.1f MB once the heap is trimmed\n", before,
                after, rssMb());
    std::filesystem::remove(path);
}
