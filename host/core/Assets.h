#pragma once
// Asset records that scripts and components hold by shared pointer. The
// content catalog loads them; other host modules add their own kinds by
// deriving from Asset and naming the kind in `kAssetKind`.
#include <memory>
#include <string>
#include <vector>

#include "host/core/Math.h"

namespace host {

struct Asset {
    virtual ~Asset() = default;
    std::string path;  // content-relative, e.g. "art/shell/logo.png"
};

template <class A>
using AssetRef = std::shared_ptr<const A>;

struct Texture : Asset {
    static constexpr const char* kAssetKind = "texture";
    int width = 0, height = 0;
    // RGBA8 pixels, row by row from the top. Empty for a texture the renderer
    // decodes from its file on first use; filled for textures made at run time
    // (text, captured screens, downloaded pictures), which bump `version` when
    // their pixels change.
    mutable std::shared_ptr<std::vector<unsigned char>> rgba;
    mutable unsigned long version = 0;
};

struct Sprite : Asset {
    static constexpr const char* kAssetKind = "sprite";
    AssetRef<Texture> texture;
    Rect area;  // pixels of the texture this sprite shows
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    float width() const { return area.w; }
    float height() const { return area.h; }
};

struct AudioClip : Asset {
    static constexpr const char* kAssetKind = "audio";
    float length = 0;  // seconds
    int sampleRate = 44100;
    int channels = 1;
};

struct Font : Asset {
    static constexpr const char* kAssetKind = "font";
};

}  // namespace host
