#include "host/render/PictureSizes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/core/DurableFile.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"

namespace host {

namespace {

// A painter that draws nothing: for each textured triangle it works out how
// many picture pixels one texture pixel (of the texture's own size) covers
// along the texture's two axes, and records the texture's drawn size.
class MeasuringPainter : public Painter {
public:
    MeasuringPainter(PictureSizes& out, const View& view) : out_(out), view_(view) {}
    void triangles(const AssetRef<Texture>& texture, std::span<const Vertex> vertices, Color color) override {
        // Run-time textures (text, captures, downloads) are not picture files.
        if (!texture || texture->rgba || texture->path.empty() || color.a <= 0) return;
        const float tw = float(texture->width), th = float(texture->height);
        if (tw <= 0 || th <= 0) return;
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
            Vec2 p0 = view_.toPixels(vertices[i].position), p1 = view_.toPixels(vertices[i + 1].position),
                 p2 = view_.toPixels(vertices[i + 2].position);
            // Texture pixels of the corners, and the affine map from them to picture pixels.
            Vec2 t0{vertices[i].uv.x * tw, vertices[i].uv.y * th},
                t1{vertices[i + 1].uv.x * tw, vertices[i + 1].uv.y * th},
                t2{vertices[i + 2].uv.x * tw, vertices[i + 2].uv.y * th};
            float a = t1.x - t0.x, b = t2.x - t0.x, c = t1.y - t0.y, d = t2.y - t0.y;
            float det = a * d - b * c;
            if (std::fabs(det) < 1e-6f) continue;  // no texture area (a line or a point)
            Vec2 e1{p1.x - p0.x, p1.y - p0.y}, e2{p2.x - p0.x, p2.y - p0.y};
            // Columns of [e1 e2] * inverse([t1-t0 t2-t0]): picture pixels per texture pixel along u and v.
            Vec2 du{(e1.x * d - e2.x * c) / det, (e1.y * d - e2.y * c) / det};
            Vec2 dv{(-e1.x * b + e2.x * a) / det, (-e1.y * b + e2.y * a) / det};
            float su = std::hypot(du.x, du.y), sv = std::hypot(dv.x, dv.y);
            if (std::isfinite(su) && std::isfinite(sv)) out_.add(texture->path, su * tw, sv * th);
        }
    }
    void pushClip(Rect) override {}
    void popClip() override {}

private:
    PictureSizes& out_;
    View view_;
};

}  // namespace

void PictureSizes::add(const std::string& path, float width, float height) {
    Size& s = sizes_[path];
    s.width = std::max(s.width, width);
    s.height = std::max(s.height, height);
}

void PictureSizes::measure(Engine& engine, const View& view) {
    MeasuringPainter painter(*this, view);
    for (Drawable* d : engine.liveOf<Drawable>()) {
        auto* c = dynamic_cast<const Component*>(d);
        if (!c) continue;
        callGuarded(*c, "draw", [&] { d->draw(painter); });
    }
}

bool PictureSizes::save(const std::string& file, std::string& error) const {
    std::map<std::string, std::pair<long, long>> all;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = "'" + file + "' is not a file";
            return false;
        }
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) {
            error = "'" + file + "' is not a picture size list";
            return false;
        }
        for (auto& [path, v] : j.items())
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                all[path] = {v[0].get<long>(), v[1].get<long>()};
    }
    for (auto& [path, s] : sizes_) {
        auto& kept = all[path];
        kept.first = std::max(kept.first, long(std::ceil(s.width - 0.01f)));
        kept.second = std::max(kept.second, long(std::ceil(s.height - 0.01f)));
    }
    std::string text = "{\n";
    size_t n = 0;
    for (auto& [path, wh] : all) {
        text += "  " + nlohmann::json(path).dump() + ": [" + std::to_string(wh.first) + ", " +
                std::to_string(wh.second) + "]" + (++n < all.size() ? ",\n" : "\n");
    }
    text += "}\n";
    return writeFileDurably(file, text, error);
}

}  // namespace host
