#pragma once
// The largest size, in picture pixels (of the 1920x1080 picture), at which
// each picture file is drawn: what the art tool renders each picture at
// (tools/render_art.sh --measure). Measuring draws every live drawable
// through a painter that only records; nothing is decoded or shown.
#include <map>
#include <string>

#include "host/render/SdlPainter.h"

namespace host {

class Engine;

class PictureSizes {
public:
    struct Size {
        float width = 0, height = 0;
    };
    // Records what the engine's live drawables draw through `view`.
    void measure(Engine& engine, const View& view);
    // A picture of `path` drawn at `width` x `height` pixels; the largest is kept.
    void add(const std::string& path, float width, float height);
    const std::map<std::string, Size>& sizes() const { return sizes_; }
    // JSON: {"art/x.png": [width, height], ...}, rounded up to whole pixels,
    // one picture a line in path order. Merges with what the file holds
    // already (the larger of the two), so several runs add up. False with `error`.
    bool save(const std::string& file, std::string& error) const;

private:
    std::map<std::string, Size> sizes_;
};

}  // namespace host
