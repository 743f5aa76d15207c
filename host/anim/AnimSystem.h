#pragma once
// The system that moves animations, animators and particle effects on, once
// a frame in the engine's animate phase, by the frame's scaled time.
//
// A component takes part while it is enabled and its object active; a
// disabled Animation or Animator, or one on an inactive object, stands still
// where it is and goes on from there when it is live again.
#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/System.h"

namespace host {

class Engine;
class ClassRegistry;

// Base of the components the AnimSystem advances.
class AnimatedComponent : public Component {
protected:
    friend class AnimSystem;
    // Advances by `dt` seconds of scaled time.
    virtual void advance(float dt) = 0;
    // Joins the engine's AnimSystem (if it has one); call from onEnable.
    void joinAnimSystem();

private:
    bool joined_ = false;
};

class AnimSystem : public System {
public:
    explicit AnimSystem(Engine& engine) : System(SystemSlot::Animation), engine_(engine) {}
    void animate() override;
    void join(AnimatedComponent& c);

private:
    Engine& engine_;
    std::vector<Ref<AnimatedComponent>> members_;  // in the order they joined
};

// Registers Animation, Animator and ParticleSystem.
void registerAnimClasses(ClassRegistry& registry);

}  // namespace host
