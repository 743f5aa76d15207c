#pragma once
// A named path that moveTo(..., {{"path", "name"}}) follows. Content lists
// either node objects (their world positions at the moment a tween starts) or
// points in the path object's own space; nodes win when both are given.
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Reflection.h"

namespace host {
class Engine;
}

namespace host::tween {

class TweenPath : public Component {
public:
    std::string pathName;
    std::vector<Ref<Object>> nodes;
    std::vector<Vec3> points;

    // The path in world space (destroyed nodes are skipped).
    std::vector<Vec3> worldPoints() const;

    // The enabled path named `name` on an active object, or nullptr.
    static TweenPath* find(Engine& engine, std::string_view name);

    static void describe(ClassInfo<TweenPath>& c) {
        c.field("pathName", &TweenPath::pathName).field("nodes", &TweenPath::nodes).field("points", &TweenPath::points);
    }
};

// A point on the Catmull-Rom curve through `points` at t in 0..1. The curve
// passes through every point; point i is reached at t = i / (count - 1).
Vec3 pointOnPath(const std::vector<Vec3>& points, float t);
// The curve's length, measured along short chords.
float pathLength(const std::vector<Vec3>& points);

// Registers the components of host/tween.
void registerTweenClasses(ClassRegistry& registry);

}  // namespace host::tween
