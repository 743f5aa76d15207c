/*
 * Owns the running tweens and moves them forward once per animate call. start only queues a tween;
 * its start values and duration are worked out by begin when its delay has run out, and from then
 * on advance turns elapsed time into progress and apply writes the object. Removal is a flag
 * everywhere, and animate alone erases the flagged entries. Finished tweens are collected and
 * completed after that erase, so scripts called from a completion meet a list that is not being
 * walked.
 */
#include "host/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "host/core/Engine.h"
#include "host/core/Guard.h"
#include "host/tween/TweenPath.h"

namespace host::tween {

namespace {

float& axisOf(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float axisOf(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Move and path tweens both write the whole position, so they replace each other.
bool sameGroup(Kind a, Kind b) {
    auto group = [](Kind k) { return k == Kind::Path ? Kind::Move : k; };
    return group(a) == group(b);
}

// No wanted kind matches every tween. Otherwise the kinds must be equal, without the grouping of
// sameGroup.
bool kindMatches(Kind tween, std::optional<Kind> wanted) { return !wanted || tween == *wanted; }

// Completion within a millionth of a second counts as complete, so sums of
// frame times that fall a hair short of the duration still finish on time.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// The callback is left out because a std::function cannot be compared, so a repeated request keeps
// the callback of the first. A field added to Request must be added here too, or a change in it
// alone would be ignored.
bool Request::sameAs(const Request& o) const {
    return kind == o.kind && relative == o.relative && axis == o.axis && to == o.to && local == o.local &&
           time == o.time && speed == o.speed && delay == o.delay && ease == o.ease && loop == o.loop &&
           path == o.path && pathName == o.pathName && pathIsWorld == o.pathIsWorld && moveToPath == o.moveToPath &&
           ignoreTimeScale == o.ignoreTimeScale && onComplete == o.onComplete &&
           hasCompleteTarget == o.hasCompleteTarget && onCompleteTarget == o.onCompleteTarget &&
           onCompleteParam == o.onCompleteParam && onCompleteObjectParam == o.onCompleteObjectParam;
}

TweenSystem::TweenSystem(Engine& engine) : System(SystemSlot::Tweens), engine_(engine) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::warnOnce(const std::string& text) {
    // insert reports true just the first time a text is added, so each different text is logged
    // once per system.
    if (warned_.insert(text).second) engine_.log.warning(text);
}

void TweenSystem::start(Object& target, Request request) {
    for (auto& t : tweens_) {
        if (t.removed || t.object.get() != &target || !sameGroup(t.request.kind, request.kind)) continue;
        // An equal request leaves the running tween alone, while a paused twin is replaced and so
        // starts afresh, unpaused.
        if (!t.paused && t.request.sameAs(request)) return;
        t.removed = true;
    }
    Tween t;
    t.object.reset(&target);
    t.delayLeft = std::max(0.0f, request.delay);
    t.request = std::move(request);
    tweens_.push_back(std::move(t));
}

void TweenSystem::stop(Object& target, std::optional<Kind> kind) {
    for (auto& t : tweens_)
        if (t.object.get() == &target && kindMatches(t.request.kind, kind)) t.removed = true;
}

void TweenSystem::pause(Object& target, std::optional<Kind> kind) {
    for (auto& t : tweens_)
        if (t.object.get() == &target && kindMatches(t.request.kind, kind)) t.paused = true;
}

void TweenSystem::resume(Object& target, std::optional<Kind> kind) {
    for (auto& t : tweens_)
        if (t.object.get() == &target && kindMatches(t.request.kind, kind)) t.paused = false;
}

bool TweenSystem::isTweening(const Object& target, std::optional<Kind> kind) const {
    for (auto& t : tweens_)
        if (!t.removed && !t.paused && t.object.get() == &target && kindMatches(t.request.kind, kind)) return true;
    return false;
}

int TweenSystem::count() const {
    // Paused and delayed tweens count; those flagged as removed or whose object is gone do not,
    // even before animate erases them.
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.removed && t.object; }));
}

void TweenSystem::animate() {
    // Completions run after the pass, so their callbacks may start and stop tweens freely.
    std::vector<Completion> done;
    const double scaled = double(engine_.time.deltaTime);
    const double real = double(engine_.time.unscaledDeltaTime);
    for (auto& t : tweens_) {
        if (t.removed) continue;
        Object* o = t.object.get();
        if (!o) {
            t.removed = true;
            continue;
        }
        if (!o->activeInHierarchy()) {
            // A tween asked for on a hidden object waits for it to show; a running one ends.
            if (t.hasRun) t.removed = true;
            continue;
        }
        if (t.paused) continue;
        // Set on the first active, unpaused frame, even if the delay is still running; from then
        // on, hiding the object ends the tween.
        t.hasRun = true;
        if (advance(t, t.request.ignoreTimeScale ? real : scaled)) {
            t.removed = true;
            done.push_back({t.object, std::move(t.request)});
        }
    }
    // Must come before the completions: a callback that asks isTweening or starts a follow-up no
    // longer meets the finished tween.
    std::erase_if(tweens_, [](const Tween& t) { return t.removed; });
    for (auto& c : done) complete(c);
}

// Runs once per tween, after the delay, so it starts from where the object is then. The distance
// found for each kind matters only when a speed is given.
void TweenSystem::begin(Tween& t) {
    Object& o = *t.object;
    const Request& r = t.request;
    double distance = 0;
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalX: {
            t.from = r.local || r.kind == Kind::LocalX ? o.localPosition : o.position();
            // Starting the target as a copy of the start keeps unrequested axes out of the
            // distance: from (0, 0, 0) to x = 3 at speed 1.5 takes 2 seconds.
            t.to = t.from;
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)]) axisOf(t.to, i) = axisOf(r.to, i);
            distance = host::distance(t.from, t.to);
            break;
        }
        case Kind::Scale: {
            t.from = o.localScale;
            t.to = t.from;
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)]) axisOf(t.to, i) = axisOf(r.to, i);
            distance = host::distance(t.from, t.to);
            break;
        }
        case Kind::Rotate: {
            t.from = {};
            t.from.z = r.local ? o.localRotationZ : o.rotationZ();
            t.to = t.from;
            // Angles are plain numbers with no shortest way round: rotateBy from 30 with z = -1
            // aims at -330, a distance of 360. rotateTo from 350 to 10 turns back through 340
            // degrees.
            if (r.axis[2]) t.to.z = r.relative ? t.from.z + r.to.z * 360.0f : r.to.z;
            distance = std::fabs(double(t.to.z) - double(t.from.z));
            break;
        }
        case Kind::Punch: {
            t.from = o.localScale;
            // For a punch this holds the amount to add, not a scale to reach.
            t.to = {};
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)]) axisOf(t.to, i) = axisOf(r.to, i);
            distance = t.to.length();
            break;
        }
        case Kind::Path: {
            t.points = r.path;
            if (r.local && r.pathIsWorld)
                for (auto& p : t.points) p = o.parent() ? o.parent()->inverseTransformPoint(p) : p;
            Vec3 here = r.local ? o.localPosition : o.position();
            // Skipped when the object already stands on the first point, which would add a segment
            // of almost no length and use up a share of the time.
            if (r.moveToPath && (t.points.empty() || host::distance(here, t.points.front()) > 1e-4f))
                t.points.insert(t.points.begin(), here);
            t.from = t.points.front();
            t.to = t.points.back();
            distance = pathLength(t.points);
            break;
        }
    }
    // A positive speed replaces the time. With nothing to travel the duration is 0 and advance
    // finishes a non-looping tween at once.
    t.duration = r.speed > 0 ? distance / double(r.speed) : std::max(0.0, double(r.time));
    t.started = true;
}

bool TweenSystem::advance(Tween& t, double dt) {
    if (!t.started) {
        t.delayLeft -= dt;
        if (t.delayLeft > kTimeEpsilon) return false;
        // With a delay of 0.1 and frames of 0.06, delayLeft goes to 0.04 and then -0.02, so the
        // tween begins with 0.02 already elapsed instead of losing it.
        dt = std::max(0.0, -t.delayLeft);  // the part of this frame after the delay
        begin(t);
    }
    t.elapsed += dt;
    const double d = t.duration;
    double p = 1;
    bool finished = false;
    if (t.request.loop == Loop::None) {
        finished = t.elapsed + kTimeEpsilon >= d;
        // The division is reached only while d is greater than the elapsed time, so d is not 0
        // here.
        p = finished ? 1 : t.elapsed / d;
    } else if (d > 0) {
        if (t.request.loop == Loop::Loop) {
            p = std::fmod(t.elapsed, d) / d;
        } else {
            double c = std::fmod(t.elapsed, 2 * d);
            // The second half of the double period runs backwards: with d = 2 and 3 seconds
            // elapsed, c is 3 and p is 2 - 1.5 = 0.5.
            p = c <= d ? c / d : 2 - c / d;
        }
    }
    apply(t, float(p), finished);
    return finished;
}

void TweenSystem::apply(Tween& t, float progress, bool finished) {
    Object& o = *t.object;
    const Request& r = t.request;
    const float e = evaluate(r.ease, progress);
    auto mix = [&](int i) {
        float a = axisOf(t.from, i), b = axisOf(t.to, i);
        // The last step writes the target itself, so no rounding from the interpolation remains.
        return finished ? b : a + (b - a) * e;
    };
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalX: {
            bool local = r.local || r.kind == Kind::LocalX;
            // Reads the current position each frame so that axes not asked for keep what other
            // code has written to them.
            Vec3 v = local ? o.localPosition : o.position();
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)]) axisOf(v, i) = mix(i);
            if (local)
                o.localPosition = v;
            else
                o.setPosition(v);
            break;
        }
        case Kind::Scale:
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)]) axisOf(o.localScale, i) = mix(i);
            break;
        case Kind::Rotate:
            if (!r.axis[2]) break;
            if (r.local)
                o.localRotationZ = mix(2);
            else
                o.setRotationZ(mix(2));
            break;
        case Kind::Punch: {
            // Uses the plain progress and not the eased e, so the ease has no effect on a punch.
            const float k = punch(progress);
            for (int i = 0; i < 3; ++i)
                if (r.axis[size_t(i)])
                    axisOf(o.localScale, i) = finished ? axisOf(t.from, i) : axisOf(t.from, i) + axisOf(t.to, i) * k;
            break;
        }
        case Kind::Path: {
            // pointOnPath clamps its time, so eases that overshoot stop at the ends of the path.
            Vec3 v = finished ? t.points.back() : pointOnPath(t.points, e);
            if (r.local)
                o.localPosition = v;
            else
                o.setPosition(v);
            break;
        }
    }
}

// Works on its own copy of the request, so it does not depend on the tween still being listed. The
// code callback runs before the named method, and the target is looked up after it, as the
// callback may have destroyed the object.
void TweenSystem::complete(Completion& c) {
    const Request& r = c.request;
    if (r.callback) {
        callGuarded(nullptr, "Tween onComplete", [&] { r.callback(); });
    }
    if (r.onComplete.empty()) return;
    // A completion target that has gone away means no call.
    Object* target = r.hasCompleteTarget ? r.onCompleteTarget.get() : c.object.get();
    if (!target) return;
    CallArg arg;
    arg.value = r.onCompleteParam;
    arg.object = r.onCompleteObjectParam.get();
    engine_.sendMessage(*target, r.onComplete, arg);
}

}  // namespace host::tween
