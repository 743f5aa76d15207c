/*
 * Draws a text by rasterizing it into a private texture and placing that texture in the rect.
 * Drawing asks for the texture, which gathers the inputs of the raster into a key and rasterizes
 * again only when the key differs from the last one drawn. Colour and vertical anchor are applied
 * while drawing, so changing them costs no new raster.
 */
#include "host/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"
#include "host/ui/UiSystem.h"

namespace host {

std::span<const char* const> enumNames(TextAnchor) {
    static const char* const names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    return names;
}

// Whatever affects the pixels has to be in the key, or a change would keep showing the old
// texture. `bold` enters only through the default font's file, so it has no effect while `font` is
// set.
Text::Key Text::currentKey() const {
    Key k;
    k.text = text;
    k.size = fontSize;
    k.wrap = std::max(1, int(std::lround(object().rectSize.x)));
    k.align = TextAlignH(int(alignment) % 3);
    Engine* e = object().engine();
    AssetCatalog* assets = e ? e->service<AssetCatalog>() : nullptr;
    if (font) {
        k.file = assets ? assets->fullPath(font->path) : font->path;
    } else if (UiSystem* ui = e ? e->system<UiSystem>() : nullptr) {
        k.file = ui->fonts().defaultFont(assets ? assets->contentDir() : std::string(), bold);
    }
    return k;
}

AssetRef<Texture> Text::texture() const {
    Engine* e = object().engine();
    UiSystem* ui = e ? e->system<UiSystem>() : nullptr;
    if (!ui) return nullptr;
    Key key = currentKey();
    // A failed raster is remembered too: the same key gives null again without another attempt or
    // warning.
    if (texture_ && key == drawnKey_) return failed_ ? nullptr : texture_;
    if (!texture_) texture_ = std::make_shared<Texture>();
    std::string error;
    failed_ = !ui->fonts().rasterize(key.file, key.size, key.text, key.wrap, key.align, *texture_, error);
    if (failed_) e->log.warning("Text on '" + object().path() + "': " + error);
    drawnKey_ = std::move(key);
    return failed_ ? nullptr : texture_;
}

void Text::drawContent(Painter& painter) const {
    Color col = tint();
    if (col.a <= 0 || text.empty()) return;
    AssetRef<Texture> tex = texture();
    if (!tex || tex->width <= 0 || tex->height <= 0) return;
    Vec2 size = object().rectSize;
    if (size.x <= 0 || size.y <= 0) return;
    // The block of text in rect units (0..1 across the rect), placed by the anchor.
    float w = float(tex->width) / size.x, h = float(tex->height) / size.y;
    int column = int(alignment) % 3, row = int(alignment) / 3;
    // A 100 x 20 texture in a 200 x 50 rect, MiddleCenter: w = 0.5 and h = 0.4, so the block
    // starts at (0.25, 0.3).
    float x0 = column == 0 ? 0 : column == 1 ? (1 - w) / 2 : 1 - w;
    float y0 = row == 0 ? 1 - h : row == 1 ? (1 - h) / 2 : 0;
    auto v = [&](float nx, float ny) { return vertexAt({x0 + nx * w, y0 + ny * h}, {nx, 1 - ny}); };
    const Vertex quad[6] = {v(0, 1), v(1, 1), v(1, 0), v(0, 1), v(1, 0), v(0, 0)};
    painter.triangles(tex, quad, col);
}

}  // namespace host
