#pragma once
// The tween facility scripts call: tweens of an object's position, scale and
// rotation, with arguments by key.
//
//   host::tween::moveTo(obj, {{"position", Vec3{1, 2, 0}}, {"time", 0.5f}, {"easeType", "easeOutBack"}});
//   host::tween::scaleTo(bar, {{"x", 1.0f}, {"islocal", true}, {"time", 4.0f}, {"easeType", "easeOutCubic"}});
//   host::tween::rotateBy(wheel, {{"z", -1.0f}, {"speed", 65.0f}, {"loopType", "loop"}, {"easeType", "linear"}});
//
// Keys (matched without regard to case):
//   "x" "y" "z"        target of one axis; other axes keep their values (and are not written)
//   "position"         Vec3 or an object (its position) for moveTo
//   "scale"            Vec3 or an object (its local scale) for scaleTo
//   "amount"           Vec3 for rotateBy (full turns) and punchScale
//   "time"             seconds, default 1;  "speed": units (degrees) per second, replaces "time"
//   "delay"            seconds before the tween starts (its start values are read then)
//   "easeType"         ease name or Ease, default easeOutExpo
//   "loopType"         "none", "loop" or "pingPong" (or Loop); looping tweens never end by themselves
//   "islocal"          bool: move and rotate in the parent's space instead of world space
//   "onComplete"       method name run on the object (or on "onCompleteTarget") when a
//                      non-looping tween ends, with "onCompleteParams" as its argument;
//                      or a code callback
//   "path"             name of a TweenPath in the scene, a list of points, or an object
//                      carrying a TweenPath: moveTo follows it through every node
//   "movetopath"       bool, default true: the path starts at the object's current position
//   "ignoretimescale"  bool: advance with real time instead of scaled time
//   "looktarget", "orienttopath", "looktime", "lookahead", "axis", "name", "id" are accepted and ignored.
// Unknown keys and values of the wrong type are logged once as warnings.
//
// Rules:
// - Scale tweens always work on the local scale.
// - One tween per kind per object (moveTo and a path tween share a kind): a new request
//   replaces the running one of its kind. A request identical to the running one (every
//   argument equal, code callbacks aside) is ignored, so a script may ask every frame.
// - Tweens advance with scaled time in the animate phase, beginning with the frame in
//   which they are asked for (so a routine that waits the tween's time finds it done);
//   a request made by a tween's completion begins with the next frame.
// - A tween ends when its object is destroyed or, once the tween has run, deactivated.
// - A missing target object is a no-op.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/tween/Ease.h"

namespace host {
class Object;
}

namespace host::tween {

using Callback = std::function<void()>;

// One argument value.
class Arg {
public:
    using Value = std::variant<float, bool, std::string, Vec3, Ref<Object>, Ease, Loop, std::vector<Vec3>, Callback>;

    Arg(float v) : v_(v) {}
    Arg(double v) : v_(float(v)) {}
    Arg(int v) : v_(float(v)) {}
    Arg(bool v) : v_(v) {}
    Arg(const char* v) : v_(std::string(v)) {}
    Arg(std::string v) : v_(std::move(v)) {}
    Arg(std::string_view v) : v_(std::string(v)) {}
    Arg(Vec3 v) : v_(v) {}
    Arg(Vec2 v) : v_(Vec3(v)) {}
    Arg(Object* v) : v_(Ref<Object>(v)) {}
    Arg(const Ref<Object>& v) : v_(v) {}
    Arg(Ease v) : v_(v) {}
    Arg(Loop v) : v_(v) {}
    Arg(std::vector<Vec3> v) : v_(std::move(v)) {}
    template <class F>
    requires(std::is_class_v<std::decay_t<F>>&& std::is_invocable_v<std::decay_t<F>&> &&
             !std::is_same_v<std::decay_t<F>, Arg>) Arg(F&& fn)
        : v_(Callback(std::forward<F>(fn))) {}

    const Value& value() const { return v_; }

private:
    Value v_;
};

// Arguments by key; later entries with the same key win.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<std::pair<std::string, Arg>> entries);
    Args& set(std::string key, Arg value);
    // The value under `key` (any case), or nullptr.
    const Arg* find(std::string_view key) const;
    // Entries with their keys in lower case, in the order given.
    const std::vector<std::pair<std::string, Arg>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Arg>> entries_;
};

enum class Kind {
    Move,    // moveTo, tweenPosition
    Path,    // moveTo with "path" (replaces and is replaced by Move)
    LocalX,  // tweenLocalX
    Scale,   // scaleTo, tweenScale
    Rotate,  // rotateTo, rotateBy
    Punch,   // punchScale
};

// The object a call is about: an object, a pointer (may be null) or a weak reference.
struct Target {
    Object* object;
    Target(Object& o) : object(&o) {}
    Target(Object* o) : object(o) {}
    template <class T>
    Target(const Ref<T>& r) : object(r.get()) {}
};

void moveTo(Target target, const Args& args);
void scaleTo(Target target, const Args& args);
void rotateTo(Target target, const Args& args);
// "z" (or "amount".z) counts full turns: 1 is 360 degrees.
void rotateBy(Target target, const Args& args);
// Adds a decaying wobble of "x"/"y"/"z" (or "amount") to the local scale and
// returns to the start scale. Ignores "easeType".
void punchScale(Target target, const Args& args);

// Direct tweens over a duration (default ease: easeOutQuad).
void tweenPosition(Target target, Vec3 to, float seconds, Ease ease = Ease::EaseOutQuad, Callback onComplete = {});
void tweenLocalX(Target target, float to, float seconds, Ease ease = Ease::EaseOutQuad, Callback onComplete = {});
void tweenScale(Target target, Vec3 to, float seconds, Ease ease = Ease::EaseOutQuad, Callback onComplete = {});

// Stopped tweens are removed without running their completion.
void stop(Target target);
void stop(Target target, Kind kind);
// Paused tweens keep their place and go on after resume.
void pause(Target target);
void pause(Target target, Kind kind);
void resume(Target target);
void resume(Target target, Kind kind);
// True while the object has a tween that is not paused (waiting for its delay counts).
bool isTweening(Target target);
bool isTweening(Target target, Kind kind);

}  // namespace host::tween
