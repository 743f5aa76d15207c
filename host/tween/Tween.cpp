/*
 * Front end that turns script calls into a Request and hands it to the TweenSystem of the target's
 * engine. The keyed calls go through request, where a Parser reads the Args; the typed calls go
 * through direct, which fills the Request without parsing. Stop, pause, resume and the queries are
 * forwarded to the same system. Each entry point looks the system up through systemFor first and
 * does nothing, or answers false, when there is none. No tween state is kept here: start values
 * are read later, by the system.
 */
#include "host/tween/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/core/Engine.h"
#include "host/tween/TweenPath.h"
#include "host/tween/TweenSystem.h"

namespace host::tween {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A non-null result also proves that the object is non-null, which is why callers dereference
// target.object after testing just the system.
TweenSystem* systemFor(Object* o) {
    if (!o) return nullptr;
    Engine* e = o->engine();
    if (!e) return nullptr;
    auto* s = e->system<TweenSystem>();
    if (!s) {
        // Remembers the engine last warned about, so a script that asks every frame does not fill
        // the log.
        static const Engine* warned = nullptr;
        if (warned != e) e->log.warning("Tween asked for, but the engine runs no TweenSystem");
        warned = e;
    }
    return s;
}

// Kept apart from Kind because RotateTo and RotateBy both become Kind::Rotate, yet accept
// different vector keys and need their own names in warnings.
enum class Call { MoveTo, ScaleTo, RotateTo, RotateBy, PunchScale };

const char* callName(Call c) {
    switch (c) {
        case Call::MoveTo: return "moveTo";
        case Call::ScaleTo: return "scaleTo";
        case Call::RotateTo: return "rotateTo";
        case Call::RotateBy: return "rotateBy";
        case Call::PunchScale: return "punchScale";
    }
    return "tween";
}

// Reads the arguments of one call into a request. False when the call cannot
// run (a path that does not exist); problems with single keys are warnings.
class Parser {
public:
    Parser(TweenSystem& sys, Call call) : sys_(sys), call_(call) {}

    // Works in two passes. The loop stores simple values at once, so a repeated key takes its last
    // valid value, but it only remembers the vector and path arguments. Those are read after the
    // loop, when the other keys are known and the order in which the caller wrote them no longer
    // matters.
    bool parse(const Args& args, Request& r) {
        switch (call_) {
            case Call::MoveTo: r.kind = Kind::Move; break;
            case Call::ScaleTo: r.kind = Kind::Scale; break;
            case Call::RotateTo: r.kind = Kind::Rotate; break;
            case Call::RotateBy:
                r.kind = Kind::Rotate;
                r.relative = true;
                break;
            case Call::PunchScale: r.kind = Kind::Punch; break;
        }
        const Arg* vector = nullptr;  // "position", "scale" or "amount": read once "islocal" is known
        const Arg* path = nullptr;
        std::array<bool, 3> single{false, false, false};  // "x", "y", "z": they win over a whole vector
        Vec3 singleValue;
        for (auto& [key, arg] : args.entries()) {
            const auto& v = arg.value();
            if (key == "x" || key == "y" || key == "z") {
                int i = key[0] - 'x';
                // The axis is marked only when the value was usable; a bad "x" leaves that axis
                // unmarked, so it is not written as 0.
                if (number(key, v, axisRef(singleValue, i))) single[size_t(i)] = true;
            } else if (key == "position" || key == "scale" || key == "amount") {
                if (vectorFits(key)) {
                    // Points into args, which outlives this call. The key is stored with it
                    // because readVector interprets an object differently for each key.
                    vector = &arg;
                    vectorKey_ = key;
                } else {
                    sys_.warnOnce("Tween: '" + key + "' does nothing for " + callName(call_));
                }
            } else if (key == "time") {
                number(key, v, r.time);
            } else if (key == "speed") {
                number(key, v, r.speed);
            } else if (key == "delay") {
                number(key, v, r.delay);
            } else if (key == "easetype") {
                if (auto* e = std::get_if<Ease>(&v)) {
                    // Here and below, a value that cannot be used leaves the request field as it
                    // was.
                    r.ease = *e;
                } else if (auto* s = std::get_if<std::string>(&v)) {
                    if (auto e2 = easeFromName(*s))
                        r.ease = *e2;
                    else
                        sys_.warnOnce("Tween: unknown ease type '" + *s + "', using easeOutExpo");
                } else {
                    wrongType(key, "an ease name");
                }
            } else if (key == "looptype") {
                if (auto* l = std::get_if<Loop>(&v)) {
                    r.loop = *l;
                } else if (auto* s = std::get_if<std::string>(&v)) {
                    if (auto l2 = loopFromName(*s))
                        r.loop = *l2;
                    else
                        sys_.warnOnce("Tween: unknown loop type '" + *s + "', using none");
                } else {
                    wrongType(key, "a loop type");
                }
            } else if (key == "islocal") {
                flag(key, v, r.local);
            } else if (key == "movetopath") {
                flag(key, v, r.moveToPath);
            } else if (key == "ignoretimescale") {
                flag(key, v, r.ignoreTimeScale);
            } else if (key == "oncomplete") {
                if (auto* s = std::get_if<std::string>(&v))
                    r.onComplete = *s;
                else if (auto* f = std::get_if<Callback>(&v))
                    r.callback = *f;
                else
                    wrongType(key, "a method name or a callback");
            } else if (key == "oncompletetarget") {
                if (auto* o = std::get_if<Ref<Object>>(&v)) {
                    r.onCompleteTarget = *o;
                    // Set even if the reference is empty, so that TweenSystem::complete can tell a
                    // target that is gone from one that was not given and falls back to the
                    // tweened object.
                    r.hasCompleteTarget = true;
                } else {
                    wrongType(key, "an object");
                }
            } else if (key == "oncompleteparams") {
                if (auto* f = std::get_if<float>(&v))
                    r.onCompleteParam = *f;
                else if (auto* b = std::get_if<bool>(&v))
                    r.onCompleteParam = *b;
                else if (auto* s = std::get_if<std::string>(&v))
                    r.onCompleteParam = *s;
                else if (auto* o = std::get_if<Ref<Object>>(&v))
                    r.onCompleteObjectParam = *o;
                else
                    wrongType(key, "a number, bool, string or object");
            } else if (key == "path") {
                path = &arg;
            } else if (key == "looktarget" || key == "orienttopath" || key == "looktime" || key == "lookahead" ||
                       key == "axis" || key == "name" || key == "id") {
                // Accepted for compatibility; the host does not orient objects along paths.
            } else {
                sys_.warnOnce("Tween: unknown argument '" + key + "' ignored");
            }
        }
        // Single axes are applied after the vector so that they overwrite it: {"x", 5} with
        // {"position", (1, 2, 3)} gives (5, 2, 3) whichever comes first.
        if (vector) readVector(*vector, r);
        for (int i = 0; i < 3; ++i)
            if (single[size_t(i)]) {
                axisRef(r.to, i) = axisRef(singleValue, i);
                r.axis[size_t(i)] = true;
            }
        // Written as a negated comparison so that NaN would also end up as 0, along with negative
        // values.
        if (!(r.time >= 0)) r.time = 0;
        if (!(r.delay >= 0)) r.delay = 0;
        // Speed 0 means "not given": TweenSystem::begin then takes the duration from the time.
        if (!(r.speed >= 0) || !std::isfinite(r.speed)) r.speed = 0;
        if (path) {
            if (call_ != Call::MoveTo) {
                sys_.warnOnce(std::string("Tween: 'path' does nothing for ") + callName(call_));
            } else if (!readPath(*path, r)) {
                // Giving up here means no request reaches the system, so a move already running on
                // the object goes on. For the other calls a path is just a warning and the tween
                // still runs.
                return false;
            }
        }
        return true;
    }

private:
    // Which call each whole-vector key belongs to.
    bool vectorFits(const std::string& key) const {
        if (key == "position") return call_ == Call::MoveTo;
        if (key == "scale") return call_ == Call::ScaleTo;
        // What remains is "amount". RotateTo accepts none of the three vector keys and takes its
        // angle from "z".
        return call_ == Call::RotateBy || call_ == Call::PunchScale;
    }

    // Returns a reference so that callers can write through it; an index other than 0 or 1 means
    // z.
    static float& axisRef(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

    void wrongType(const std::string& key, const char* expected) {
        sys_.warnOnce("Tween: argument '" + key + "' should be " + expected);
    }

    // Arg stores int and double as float, so this one alternative covers every numeric literal
    // type it accepts. A bool does not count as a number, and infinity and NaN get the same
    // warning as a wrong type.
    bool number(const std::string& key, const Arg::Value& v, float& out) {
        if (auto* f = std::get_if<float>(&v); f && std::isfinite(*f)) {
            out = *f;
            return true;
        }
        wrongType(key, "a number");
        return false;
    }

    // Accepts a real bool only: {"islocal", 1} is stored as a float, so it is warned about and
    // changes nothing.
    void flag(const std::string& key, const Arg::Value& v, bool& out) {
        if (auto* b = std::get_if<bool>(&v))
            out = *b;
        else
            wrongType(key, "true or false");
    }

    // On a wrong type or an empty object reference, the target and its axes stay untouched, so
    // single axes given beside it still take effect.
    void readVector(const Arg& arg, Request& r) {
        const auto& v = arg.value();
        Vec3 value;
        if (auto* p = std::get_if<Vec3>(&v)) {
            value = *p;
        } else if (auto* o = std::get_if<Ref<Object>>(&v); o && *o && vectorKey_ != "amount") {
            Object& src = **o;
            if (vectorKey_ == "scale")
                value = src.localScale;
            else
                value = r.local ? src.localPosition : src.position();
        } else {
            wrongType(vectorKey_, vectorKey_ == "amount" ? "a Vec3" : "a Vec3 or an object");
            return;
        }
        r.to = value;
        r.axis = {true, true, true};
    }

    // Stores a copy of the points and changes the kind last, once the path is known to be usable.
    // False tells parse to drop the whole call.
    bool readPath(const Arg& arg, Request& r) {
        const auto& v = arg.value();
        if (auto* pts = std::get_if<std::vector<Vec3>>(&v)) {
            r.path = *pts;
            // Listed points are taken as they stand, in whichever space the tween moves. Points
            // from a TweenPath are world positions, and begin converts them for a local tween.
            r.pathIsWorld = false;
        } else if (auto* s = std::get_if<std::string>(&v)) {
            TweenPath* p = TweenPath::find(sys_.engine(), *s);
            if (!p) {
                sys_.warnOnce("Tween: no path named '" + *s + "'");
                return false;
            }
            r.path = p->worldPoints();
            r.pathName = *s;
        } else if (auto* o = std::get_if<Ref<Object>>(&v); o && *o && (*o)->get<TweenPath>()) {
            r.path = (*o)->get<TweenPath>()->worldPoints();
            r.pathName = (*o)->get<TweenPath>()->pathName;
        } else {
            wrongType("path", "a path name, a list of points or an object with a TweenPath");
            return false;
        }
        // A TweenPath can yield nothing, for instance when all its nodes are gone. begin takes the
        // first and last point, so an empty path must not get through.
        if (r.path.empty()) {
            sys_.warnOnce("Tween: path '" + r.pathName + "' has no points");
            return false;
        }
        // Replaces the Move set at the top of parse; the system treats both as one group, so
        // either replaces the other.
        r.kind = Kind::Path;
        return true;
    }

    TweenSystem& sys_;
    Call call_;
    // Key that the remembered vector came from, in lower case; set in parse before readVector uses
    // it.
    std::string vectorKey_;
};

// Nothing is started or replaced unless the system exists and the parse succeeds.
void request(Target target, const Args& args, Call call) {
    TweenSystem* sys = systemFor(target.object);
    if (!sys) return;
    Request r;
    if (!Parser(*sys, call).parse(args, r)) return;
    sys->start(*target.object, std::move(r));
}

void direct(Target target, Kind kind, std::array<bool, 3> axis, Vec3 to, float seconds, Ease ease, Callback done) {
    TweenSystem* sys = systemFor(target.object);
    if (!sys) return;
    Request r;
    r.kind = kind;
    r.axis = axis;
    r.to = to;
    // NaN and infinity are tested first, as std::max alone would let infinity through. A duration
    // of 0 puts the object on its target in the first step.
    r.time = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    r.ease = ease;
    r.callback = std::move(done);
    sys->start(*target.object, std::move(r));
}

}  // namespace

Args::Args(std::initializer_list<std::pair<std::string, Arg>> entries) {
    // Goes through set so that the keys are lowered here too; the elements of an initializer_list
    // are const and are therefore copied.
    for (auto& e : entries) set(e.first, e.second);
}

// Appends without looking for an earlier entry of the same key; readers make the later one win.
// Returns itself so that calls can be chained.
Args& Args::set(std::string key, Arg value) {
    entries_.emplace_back(lower(key), std::move(value));
    return *this;
}

const Arg* Args::find(std::string_view key) const {
    std::string k = lower(key);
    // Searches backwards, so the entry added last is found first.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->first == k) return &it->second;
    return nullptr;
}

void moveTo(Target target, const Args& args) { request(target, args, Call::MoveTo); }
void scaleTo(Target target, const Args& args) { request(target, args, Call::ScaleTo); }
void rotateTo(Target target, const Args& args) { request(target, args, Call::RotateTo); }
void rotateBy(Target target, const Args& args) { request(target, args, Call::RotateBy); }
void punchScale(Target target, const Args& args) { request(target, args, Call::PunchScale); }

void tweenPosition(Target target, Vec3 to, float seconds, Ease ease, Callback onComplete) {
    direct(target, Kind::Move, {true, true, true}, to, seconds, ease, std::move(onComplete));
}

void tweenLocalX(Target target, float to, float seconds, Ease ease, Callback onComplete) {
    // Only x is marked, so the two zeros are never written. LocalX is a group of its own in the
    // system and neither replaces a Move tween nor is replaced by one.
    direct(target, Kind::LocalX, {true, false, false}, {to, 0, 0}, seconds, ease, std::move(onComplete));
}

void tweenScale(Target target, Vec3 to, float seconds, Ease ease, Callback onComplete) {
    direct(target, Kind::Scale, {true, true, true}, to, seconds, ease, std::move(onComplete));
}

void stop(Target target) {
    if (auto* s = systemFor(target.object)) s->stop(*target.object);
}
void stop(Target target, Kind kind) {
    if (auto* s = systemFor(target.object)) s->stop(*target.object, kind);
}
void pause(Target target) {
    if (auto* s = systemFor(target.object)) s->pause(*target.object);
}
void pause(Target target, Kind kind) {
    if (auto* s = systemFor(target.object)) s->pause(*target.object, kind);
}
void resume(Target target) {
    if (auto* s = systemFor(target.object)) s->resume(*target.object);
}
void resume(Target target, Kind kind) {
    if (auto* s = systemFor(target.object)) s->resume(*target.object, kind);
}
bool isTweening(Target target) {
    // Without a system there can be no tween, so the answer is false.
    auto* s = systemFor(target.object);
    return s && s->isTweening(*target.object);
}
bool isTweening(Target target, Kind kind) {
    auto* s = systemFor(target.object);
    return s && s->isTweening(*target.object, kind);
}

}  // namespace host::tween
