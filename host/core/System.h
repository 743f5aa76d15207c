#pragma once
// Host modules (physics, UI, routines, tweens, animation, audio, rendering)
// plug into the frame as systems. The engine calls each phase on every system
// in the order they were added.
namespace host {

class Component;
class Object;
class Scene;

class System {
public:
    virtual ~System() = default;
    virtual void fixedStep() {}        // after the scripts' onPhysicsStep
    virtual void pointerEvents() {}    // after the fixed steps
    virtual void networkCompletions() {}  // web answers, pings, analytics senders (main thread)
    virtual void afterUpdate() {}      // routines and delayed calls that are due
    virtual void animate() {}          // tweens, animations, particles, audio
    virtual void render() {}
    virtual void endOfFrame() {}       // end-of-frame routines
    // The component stopped being live because its object went inactive or it is
    // being destroyed (not when only the component itself is disabled).
    virtual void objectDeactivated(Component&) {}
    virtual void componentDestroyed(Component&) {}
    virtual void sceneLoaded(Scene&) {}
};

}  // namespace host
