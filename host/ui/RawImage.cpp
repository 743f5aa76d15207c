#include "host/ui/RawImage.h"

namespace host {

void RawImage::drawContent(Painter& painter) const {
    Color col = tint();
    if (col.a <= 0) return;
    // Texture rows run from the top, uvRect from the bottom.
    auto v = [&](float nx, float ny) {
        return vertexAt({nx, ny}, {uvRect.x + nx * uvRect.w, 1 - (uvRect.y + ny * uvRect.h)});
    };
    const Vertex quad[6] = {v(0, 1), v(1, 1), v(1, 0), v(0, 1), v(1, 0), v(0, 0)};
    painter.triangles(texture, quad, col);
}

}  // namespace host
