#pragma once
// Components and the lifecycle moments the engine calls on them.
//
// Moments, per component (scripts override the ones they need):
//   onCreate       the first time the object is active in the hierarchy (even when disabled)
//   onEnable       whenever the component becomes enabled and active in the hierarchy
//   onDisable      whenever it stops being so (also before onDestroy)
//   onStart        once, before its first onUpdate / onPhysicsStep
//   onUpdate       each frame;  onPhysicsStep each fixed step (0.02 s)
//   onDestroy      when the object or component is really removed (end of frame)
//   contacts, pointer events and application focus: see the virtuals below.
#include <string>

#include "host/core/Ref.h"

namespace host {

class Object;
class Engine;
struct ClassDesc;
class Collider2D;
struct Collision2D;
struct PointerEvent;

class Component : public Trackable {
public:
    ~Component() override;

    Object& object() const { return *owner_; }
    Object* gameObject() const { return owner_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    const ClassDesc* classDesc() const { return desc_; }
    const std::string& className() const;

    // Lifecycle moments.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}

    // Contacts (2D physics). `other` is the other collider.
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionStay(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}

    // Pointer on this object's collider or UI graphic.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    virtual void onApplicationFocus(bool) {}

    // Built-in components with state that is not reflected copy it here when
    // an object is instantiated from a template. Called after field copies.
    virtual void copyStateFrom(const Component&) {}

    // True for game scripts (host::Script): pointer presses go to the nearest
    // object that carries a live one (see PointerRouter.h).
    virtual bool isScript() const { return false; }

    // True for components whose enabled flag is fixed (e.g. plain data holders).
    virtual bool canBeDisabled() const { return true; }

private:
    friend class Object;
    friend class Engine;
    Object* owner_ = nullptr;
    const ClassDesc* desc_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool started_ = false;  // onStart has run
    bool live_ = false;     // enabled and active in hierarchy (onEnable has run)
    bool destroyPending_ = false;
    int liveIndex_ = -1;    // slot in the engine's list of live components
    int updateIndex_ = -1;  // slot in its list of live components with an onUpdate
    int stepIndex_ = -1;    // slot in its list of live components with an onPhysicsStep
};

}  // namespace host
