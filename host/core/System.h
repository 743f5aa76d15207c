#pragma once
// Host modules (UI, physics, routines, tweens, animation, audio, rendering)
// plug into the frame as systems. Each system has a slot; within every phase
// of the frame the engine calls the systems in slot order, whatever order they
// were added in (see the frame at the top of Engine.h).
namespace host {

class Component;
class Object;
class Scene;

enum class SystemSlot { Ui, Physics, Network, Routines, Tweens, Animation, Audio, Render };
const char* toString(SystemSlot slot);

class System {
public:
    explicit System(SystemSlot slot) : slot_(slot) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    SystemSlot slot() const { return slot_; }

    virtual void fixedStep() {}           // after the scripts' onPhysicsStep
    virtual void networkCompletions() {}  // web answers, pings, analytics senders (main thread)
    virtual void afterUpdate() {}         // routines and delayed calls that are due
    virtual void animate() {}             // tweens, animations, particles, audio
    virtual void render() {}
    virtual void endOfFrame() {}  // contact exits, then end-of-frame routines
    // The component stopped being live because its object went inactive or it is
    // being destroyed (not when only the component itself is disabled).
    virtual void objectDeactivated(Component&) {}
    virtual void componentDestroyed(Component&) {}
    virtual void sceneLoaded(Scene&) {}

private:
    SystemSlot slot_;
};

}  // namespace host
