#include "rooms/FaceTheWay.h"

#include <cmath>

namespace game {

void FaceTheWay::onStart() { lastX_ = object().position().x; }

void FaceTheWay::onUpdate() {
    float x = object().position().x;
    float dx = x - lastX_;
    lastX_ = x;
    host::Object* p = picture.get();
    if (!p || std::fabs(dx) < 1e-5f) return;  // standing still: keep facing as it was
    float size = std::fabs(p->localScale.x);
    p->localScale.x = (dx > 0) == facesRight ? size : -size;
}

}  // namespace game
