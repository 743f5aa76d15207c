#pragma once
// Animated GIF pictures decoded with giflib into whole RGBA frames, each with
// its delay: every frame is composed over the previous picture following its
// disposal method and transparent colour, so playing is just showing frame
// after frame. A picture whose size or frame count would take more than the
// limits is refused from its header, before any pixel is allocated.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::promo {

struct GifLimits {
    int maxSide = 2048;            // screen width or height
    size_t maxPixels = 64u << 20;  // width * height * frames, over the whole animation
};

// What a promotion plays and holds in memory: about 64 MB of frames at most.
inline constexpr GifLimits kGifPlayLimits{2048, 16u << 20};
inline constexpr size_t kMaxGifFileBytes = 8u << 20;

struct GifFrame {
    std::vector<unsigned char> rgba;  // width * height * 4
    int delayMs = 100;
};

struct GifAnimation {
    int width = 0, height = 0;
    std::vector<GifFrame> frames;
    int loopCount = 0;  // 0: forever
    // 64 bits: 65,535 frames of 655.35 s each do not fit an int.
    std::int64_t totalMs() const;
    // The frame on show `ms` after the start (looping).
    size_t frameAt(long long ms) const;
    size_t bytes() const;
};

// Nothing, with `error`, for bytes that are not a whole GIF or exceed `limits`.
std::optional<GifAnimation> decodeGif(std::span<const unsigned char> bytes, std::string& error,
                                      const GifLimits& limits = {});

// Reads and decodes a GIF file within `limits`; nothing, with `error`, for a
// missing, oversized or damaged file.
std::optional<GifAnimation> loadGifFile(const std::string& file, std::string& error,
                                        const GifLimits& limits = kGifPlayLimits);

}  // namespace game::promo
