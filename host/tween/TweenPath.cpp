/*
 * Supplies the points of a path and the curve through them. A request copies worldPoints once; the
 * system then measures that copy with pathLength to turn a speed into a duration, and samples it
 * with pointOnPath while the tween runs.
 */
#include "host/tween/TweenPath.h"

#include <algorithm>

#include "host/core/Engine.h"

namespace host::tween {

std::vector<Vec3> TweenPath::worldPoints() const {
    std::vector<Vec3> out;
    // A node list wins even if all its references are empty; the result is then empty too, and the
    // request is refused.
    if (!nodes.empty()) {
        for (auto& n : nodes)
            if (n) out.push_back(n->position());
        return out;
    }
    for (Vec3 p : points) out.push_back(object().transformPoint(p));
    return out;
}

TweenPath* TweenPath::find(Engine& engine, std::string_view name) {
    for (TweenPath* p : engine.findObjectsOfType<TweenPath>())
        if (p->isActiveAndEnabled() && p->pathName == name) return p;
    return nullptr;
}

Vec3 pointOnPath(const std::vector<Vec3>& points, float t) {
    const size_t n = points.size();
    if (n == 0) return {};
    if (n == 1) return points[0];
    t = std::clamp(t, 0.0f, 1.0f);
    const size_t segments = n - 1;
    // The upper bound keeps t = 1 in the last segment: with 4 points, i is min(3, 2) = 2 and u is
    // 1, which yields the last point.
    size_t i = std::min(size_t(t * float(segments)), segments - 1);
    float u = t * float(segments) - float(i);
    // Control points beyond the ends continue the first and last segments.
    auto at = [&](long k) -> Vec3 {
        if (k < 0) return points[0] * 2 - points[1];
        if (size_t(k) >= n) return points[n - 1] * 2 - points[n - 2];
        return points[size_t(k)];
    };
    Vec3 a = at(long(i) - 1), b = at(long(i)), c = at(long(i) + 1), d = at(long(i) + 2);
    float u2 = u * u, u3 = u2 * u;
    return ((-a + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 + (-a + c) * u + b * 2) * 0.5f;
}

float pathLength(const std::vector<Vec3>& points) {
    if (points.size() < 2) return 0;
    // Twenty chords per segment, so longer paths keep the same precision.
    const int steps = int(points.size() - 1) * 20;
    float length = 0;
    Vec3 prev = points[0];
    for (int s = 1; s <= steps; ++s) {
        Vec3 p = pointOnPath(points, float(s) / float(steps));
        length += distance(prev, p);
        prev = p;
    }
    return length;
}

void registerTweenClasses(ClassRegistry& registry) { registry.add<TweenPath>("TweenPath"); }

}  // namespace host::tween
