#pragma once
// Runs the tweens that host/tween/Tween.h asks for, in the animate phase.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Reflection.h"
#include "host/core/System.h"
#include "host/tween/Ease.h"
#include "host/tween/Tween.h"

namespace host {
class Engine;
}

namespace host::tween {

// A tween as asked for, before its start values are known.
struct Request {
    Kind kind = Kind::Move;
    bool relative = false;  // rotateBy: `to.z` counts turns from the start angle
    std::array<bool, 3> axis{false, false, false};
    Vec3 to;             // target per axis; punch: amount per axis
    bool local = false;  // parent space instead of world space
    float time = 1;
    float speed = 0;  // > 0: duration = distance / speed
    float delay = 0;
    Ease ease = Ease::EaseOutExpo;
    Loop loop = Loop::None;
    std::vector<Vec3> path;  // Kind::Path
    std::string pathName;
    bool pathIsWorld = true;  // named paths are in world space
    bool moveToPath = true;
    bool ignoreTimeScale = false;
    std::string onComplete;
    Ref<Object> onCompleteTarget;
    bool hasCompleteTarget = false;  // the call goes to onCompleteTarget, not the tweened object
    Value onCompleteParam;
    Ref<Object> onCompleteObjectParam;
    Callback callback;

    // Every argument equal; code callbacks are not compared.
    bool sameAs(const Request& other) const;
};

class TweenSystem : public System {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    void animate() override;

    // Starts `request` on `target`, or keeps the running tween when it is identical.
    void start(Object& target, Request request);
    void stop(Object& target, std::optional<Kind> kind = std::nullopt);
    void pause(Object& target, std::optional<Kind> kind = std::nullopt);
    void resume(Object& target, std::optional<Kind> kind = std::nullopt);
    bool isTweening(const Object& target, std::optional<Kind> kind = std::nullopt) const;
    // Tweens alive (running, waiting or paused) on all objects.
    int count() const;

    Engine& engine() const { return engine_; }
    // Logs `text` as a warning the first time it comes.
    void warnOnce(const std::string& text);

private:
    struct Tween {
        Ref<Object> object;
        Request request;
        bool started = false;  // delay over, start values read
        bool paused = false;
        bool hasRun = false;  // has advanced while its object was active
        bool removed = false;
        double delayLeft = 0;
        double elapsed = 0;
        double duration = 0;
        Vec3 from, to;
        std::vector<Vec3> points;  // path, in the space the tween writes
    };
    struct Completion {
        Ref<Object> object;
        Request request;
    };

    void begin(Tween& t);
    // Advances by `dt` seconds; true when the tween has ended.
    bool advance(Tween& t, double dt);
    void apply(Tween& t, float progress, bool finished);
    void complete(Completion& c);

    Engine& engine_;
    std::vector<Tween> tweens_;
    std::set<std::string> warned_;
};

}  // namespace host::tween
