/*
 * Turns GIF bytes into full-size RGBA frames and finds the frame due at a given time. loadGifFile
 * reads a whole file into memory for decodeGif, which walks giflib's records in order: extensions
 * set the delay, transparency, disposal and loop count, and each image is drawn on one canvas that
 * is then copied out as a frame. Frames build on that canvas, so they must be decoded in file
 * order. A failure returns nothing, even after some frames were decoded.
 */
#include "promo/GifDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include <gif_lib.h>

namespace game::promo {

std::int64_t GifAnimation::totalMs() const {
    std::int64_t t = 0;
    for (const auto& f : frames) t += f.delayMs;
    return t;
}

// Wraps the time into one loop, then walks the delays. With delays of 100 and 200 ms, 450 ms wraps
// to 150, passes frame 0 and lands 50 ms into frame 1. The check for a zero total also keeps the
// modulo from dividing by zero.
size_t GifAnimation::frameAt(long long ms) const {
    std::int64_t total = totalMs();
    if (frames.empty() || total <= 0) return 0;
    long long t = ms % total;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (t < frames[i].delayMs) return i;
        t -= frames[i].delayMs;
    }
    return frames.size() - 1;
}

size_t GifAnimation::bytes() const {
    size_t b = 0;
    for (const auto& f : frames) b += f.rgba.capacity();
    return b;
}

namespace {

struct Reader {
    std::span<const unsigned char> bytes;
    size_t at = 0;
};

// giflib's read callback. The position never passes the end, so the subtraction cannot wrap; near
// the end it returns fewer bytes than asked, which giflib treats as a failed read.
int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<Reader*>(gif->UserData);
    size_t n = std::min(size_t(std::max(length, 0)), r->bytes.size() - r->at);
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
    return int(n);
}

struct Closer {
    GifFileType* gif;
    ~Closer() {
        int e = 0;
        if (gif) DGifCloseFile(gif, &e);
    }
};

}  // namespace

std::optional<GifAnimation> decodeGif(std::span<const unsigned char> bytes, std::string& error,
                                      const GifLimits& limits) {
    Reader reader{bytes};
    int err = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &err);
    if (!gif) {
        error = std::string("not a GIF: ") + (GifErrorString(err) ? GifErrorString(err) : "?");
        return std::nullopt;
    }
    // Closes the decoder on every return below. Being declared after reader, it is destroyed
    // first, while the object behind UserData still exists.
    Closer closer{gif};
    const int W = gif->SWidth, H = gif->SHeight;
    if (W <= 0 || H <= 0 || W > limits.maxSide || H > limits.maxSide) {
        error = "picture of " + std::to_string(W) + " x " + std::to_string(H) + " refused";
        return std::nullopt;
    }
    GifAnimation anim;
    anim.width = W;
    anim.height = H;
    const size_t framePixels = size_t(W) * size_t(H);
    std::vector<unsigned char> canvas(framePixels * 4, 0), saved;
    int delay = 100, transparent = NO_TRANSPARENT_COLOR, disposal = DISPOSAL_UNSPECIFIED;
    // The previous frame's area and disposal, applied before the next frame draws.
    int prevDisposal = DISPOSAL_UNSPECIFIED, pl = 0, pt = 0, pw = 0, ph = 0;
    std::vector<GifByteType> line;

    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            error = std::string("damaged GIF: ") + (GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "?");
            return std::nullopt;
        }
        // Only the trailer record ends the loop normally; data cut off before it fails.
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
                error = "damaged GIF extension";
                return std::nullopt;
            }
            bool first = true;
            while (ext) {
                if (code == GRAPHICS_EXT_FUNC_CODE && first) {
                    GraphicsControlBlock gcb;
                    if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) {
                        delay = gcb.DelayTime * 10;
                        transparent = gcb.TransparentColor;
                        disposal = gcb.DisposalMode;
                    }
                } else if (code == APPLICATION_EXT_FUNC_CODE && first && ext[0] == 11 &&
                           std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0) {
                    GifByteType* sub = nullptr;
                    if (DGifGetExtensionNext(gif, &sub) == GIF_ERROR) {
                        error = "damaged GIF extension";
                        return std::nullopt;
                    }
                    // The loop count is little-endian: bytes 44 and 1 give 44 + 256 = 300.
                    if (sub && sub[0] >= 3 && sub[1] == 1) anim.loopCount = sub[2] | (sub[3] << 8);
                    ext = sub;
                    first = false;
                    continue;
                }
                first = false;
                // Sub-blocks must be consumed to the end before the next record can be read, even
                // for extensions that are ignored.
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
                    error = "damaged GIF extension";
                    return std::nullopt;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            error = "damaged GIF frame header";
            return std::nullopt;
        }
        const GifImageDesc& d = gif->Image;
        // Each stored frame is a full canvas however small its own area, so this one is counted at
        // full size before it is decoded. At 1000 x 1000 with a limit of 16,777,216, sixteen
        // frames fit and the seventeenth is refused.
        if ((anim.frames.size() + 1) * framePixels > limits.maxPixels) {
            error = "more than " + std::to_string(limits.maxPixels) + " pixels of frames refused";
            return std::nullopt;
        }
        if (d.Width <= 0 || d.Height <= 0 || d.Width > limits.maxSide || d.Height > limits.maxSide) {
            error = "frame of " + std::to_string(d.Width) + " x " + std::to_string(d.Height) + " refused";
            return std::nullopt;
        }
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) {
            error = "GIF frame without colours";
            return std::nullopt;
        }
        // Dispose of the previous frame.
        if (prevDisposal == DISPOSE_BACKGROUND) {
            // Clears the old area to transparent, not to the file's background colour, and clips
            // it because a frame may reach outside the canvas.
            for (int y = std::max(pt, 0); y < std::min(pt + ph, H); ++y)
                for (int x = std::max(pl, 0); x < std::min(pl + pw, W); ++x)
                    std::memset(&canvas[(size_t(y) * W + x) * 4], 0, 4);
        } else if (prevDisposal == DISPOSE_PREVIOUS && !saved.empty()) {
            canvas = saved;
        }
        // Taken after the previous frame's disposal and before this one draws, so it holds exactly
        // the picture to return to.
        if (disposal == DISPOSE_PREVIOUS) saved = canvas;
        // Read the rows (interlaced frames come in four passes).
        line.resize(size_t(d.Width));
        std::vector<int> rows;
        if (d.Interlace) {
            // For a height of 10 the rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (int pass : {0, 1, 2, 3}) {
                static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
                for (int y = start[pass]; y < d.Height; y += step[pass]) rows.push_back(y);
            }
        } else {
            for (int y = 0; y < d.Height; ++y) rows.push_back(y);
        }
        for (int y : rows) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
                error = std::string("damaged GIF pixels: ") +
                        (GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "?");
                return std::nullopt;
            }
            int cy = d.Top + y;
            // Skipped only after reading, since rows are decompressed in sequence.
            if (cy < 0 || cy >= H) continue;
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x;
                int c = line[size_t(x)];
                // A skipped pixel keeps what earlier frames left there. The ColorCount check stops
                // an index beyond the palette from reading past its end.
                if (cx < 0 || cx >= W || c == transparent || c >= map->ColorCount) continue;
                unsigned char* p = &canvas[(size_t(cy) * W + cx) * 4];
                p[0] = map->Colors[c].Red;
                p[1] = map->Colors[c].Green;
                p[2] = map->Colors[c].Blue;
                p[3] = 255;
            }
        }
        anim.frames.push_back({canvas, delay <= 10 ? 100 : delay});  // 0 or 10 ms play at 100 ms, as browsers do
        prevDisposal = disposal;
        pl = d.Left, pt = d.Top, pw = d.Width, ph = d.Height;
        // Graphics control settings apply to one image, so the next starts from the defaults
        // unless it brings its own.
        delay = 100, transparent = NO_TRANSPARENT_COLOR, disposal = DISPOSAL_UNSPECIFIED;
    }
    if (anim.frames.empty()) {
        error = "GIF without frames";
        return std::nullopt;
    }
    return anim;
}

std::optional<GifAnimation> loadGifFile(const std::string& file, std::string& error, const GifLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no file " + file;
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // Checked before the buffer is allocated; exactly 8,388,608 bytes still passes. A failed seek
    // gives a negative size and also ends here.
    if (size < 0 || size_t(size) > kMaxGifFileBytes) {
        error = file + " is too large";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    return decodeGif(bytes, error, limits);
}

}  // namespace game::promo
