#pragma once
// The picture is always 1920x1080. In an output of another shape it is
// scaled to fit whole and centred, with bars on the two other sides.
#include <algorithm>
#include <cmath>

#include "host/core/Math.h"

namespace host {

inline constexpr int kPictureWidth = 1920;
inline constexpr int kPictureHeight = 1080;

// Where the picture lies in an output of outW x outH pixels (origin top left).
struct Letterbox {
    int x = 0, y = 0, w = kPictureWidth, h = kPictureHeight;

    static Letterbox fit(int outW, int outH) {
        Letterbox b;
        if (outW <= 0 || outH <= 0) return b;
        double scale = std::min(double(outW) / kPictureWidth, double(outH) / kPictureHeight);
        b.w = std::max(1, int(std::lround(kPictureWidth * scale)));
        b.h = std::max(1, int(std::lround(kPictureHeight * scale)));
        b.x = (outW - b.w) / 2;
        b.y = (outH - b.h) / 2;
        return b;
    }

    // An output point (origin top left) as a screen point of the picture
    // (picture pixels, origin bottom left). Points on the bars map outside
    // 0..1920 x 0..1080.
    Vec2 toScreen(Vec2 out) const {
        float sx = float(kPictureWidth) / float(w), sy = float(kPictureHeight) / float(h);
        return {(out.x - float(x)) * sx, float(kPictureHeight) - (out.y - float(y)) * sy};
    }
};

}  // namespace host
