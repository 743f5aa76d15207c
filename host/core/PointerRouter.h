#pragma once
// The one path of a pointer press, from the fingers a platform fed to Input to
// the pointer moments of a script.
//
// Layers of things the pointer can press register with the router: the UI's
// graphics (UiSystem) first, the colliders (PhysicsSystem) second. In each
// frame (phase 4 of the frame, see Engine.h) the router:
//   1. lets every layer prepare (the UI fits its canvases to their cameras);
//   2. while the primary pointer is held and in the frame it is released, asks
//      the UI layer for its hit, and sets Input::pointerOverUI from it;
//   3. when the pointer goes down, asks the layers in order for the top-most
//      thing under it; the first layer with a hit takes the press;
//   4. delivers the moments of the press to its receiver, then lets every layer
//      finish the frame (the UI tints its buttons and glides its scroll views).
//
// The receiver of a hit is the nearest object, from the hit object up through
// its parents, that carries a live script (host::Script); the hit object itself
// when none does. So a text or icon inside an entry, or a collider on a child of
// a character, passes its presses to the script that owns it. Every live
// component of the receiver gets
//   onPointerDown   in the frame the pointer goes down on it,
//   onPointerDrag   in each later frame while the pointer is held,
//   onPointerUp     in the frame the pointer is released (wherever it is),
//   onPointerClick  right after, when the layer that took the press finds the
//                   same receiver under the release point and no drag of the
//                   layer's own (a scroll view) took the press.
// A receiver that is inactive gets nothing; a failing handler is logged (see
// Guard.h). Event positions go through screenToWorld (Camera.h) with the camera
// the hit was seen through.
//
// A watcher (the room's hand) hears every press of the primary pointer, wherever
// it lands and whether or not a layer took it: pointerPressed in the frame the
// pointer goes down, pointerDragged in each later frame while it is held,
// pointerReleased in the frame it is released, each at the end of the routing,
// with positions through the main camera. For what it holds, a watcher can ask
// what a layer finds under a point leaving that out (hitAt), and pass a tap on
// to it (tapAt): the tap reaches what lies behind as a press there would.
#include <vector>

#include "host/core/Math.h"
#include "host/core/PointerEvent.h"
#include "host/core/Ref.h"

namespace host {

class Camera;
class Component;
class Engine;
class Object;

// What a layer found under the pointer.
struct PointerHit {
    Object* object = nullptr;  // the graphic's or the collider's object
    Camera* camera = nullptr;  // the camera it is seen through; null: the default view
    explicit operator bool() const { return object != nullptr; }
};

// The order in which the router asks the layers.
enum class PointerLayerOrder { Ui, Colliders };

class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    // Once per frame, before the router looks at the pointer.
    virtual void prepare() {}
    // The top-most thing of this layer under a screen point, if any, leaving
    // out `ignoring` and everything under it (none: nothing left out).
    virtual PointerHit hitAt(Vec2 screen, const Object* ignoring) = 0;
    // A press this layer took began on `hit`.
    virtual void pressBegan(const PointerHit&) {}
    // Each later frame while the pointer is held, before the drag moment. False
    // once a drag of the layer's own took the press (then no click follows).
    virtual bool pressHeld(Vec2 /*screen*/, Vec2 /*start*/, Vec2 /*last*/) { return true; }
    // The press was released; `hit` is this layer's hit at the release point.
    virtual void pressEnded(const PointerHit& /*hit*/, bool /*clickable*/) {}
    // Once per frame after the moments; `hit` is this layer's hit when the
    // router asked for one this frame.
    virtual void routed(const PointerHit& /*hit*/) {}
};

// Hears every press of the primary pointer (see above).
class PointerWatcher {
public:
    virtual ~PointerWatcher() = default;
    virtual void pointerPressed(const PointerEvent&) {}
    virtual void pointerDragged(const PointerEvent&) {}
    virtual void pointerReleased(const PointerEvent&) {}
};

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    void addLayer(PointerLayerOrder order, PointerLayer& layer);
    void removeLayer(PointerLayer& layer);

    // `watcher` hears the presses while `owner` is live (active and enabled);
    // nothing once `owner` is gone or unwatched.
    void watch(Component& owner, PointerWatcher& watcher);
    void unwatch(const Component& owner);

    // What the first layer of `order` finds under `screen`, leaving out
    // `ignoring` and its subtree.
    PointerHit hitAt(Vec2 screen, PointerLayerOrder order, const Object* ignoring = nullptr);
    // A whole tap at `screen` on what the first layer of `order` finds there
    // leaving out `ignoring`: the hit's receiver gets onPointerDown, onPointerUp
    // and onPointerClick, and the layer its own parts of a press (a Button's
    // onClick). False when the layer finds nothing there.
    bool tapAt(Vec2 screen, PointerLayerOrder order, const Object* ignoring = nullptr);

    // The press in progress.
    struct Press {
        bool active = false;
        PointerLayer* layer = nullptr;
        Ref<Object> receiver;
        Ref<Camera> camera;
        Vec2 start, last;
        bool clickable = true;
    };
    const Press& press() const { return press_; }

    // The object whose components get the pointer moments of a hit on `hit`.
    static Object* receiverOf(Object& hit);

    // Runs phase 4 of the frame.
    void route();

private:
    struct Entry {
        PointerLayerOrder order;
        PointerLayer* layer;
        PointerHit hit;  // this frame's hit, once asked
        bool asked = false;
    };
    struct Watcher {
        Ref<Component> owner;
        PointerWatcher* watcher;
    };
    PointerEvent eventAt(Vec2 screen, Vec2 delta, const Camera* camera) const;
    void deliver(Object* receiver, const char* moment, void (Component::*handler)(const PointerEvent&),
                 const PointerEvent& e);
    void tellWatchers(void (PointerWatcher::*moment)(const PointerEvent&), const char* name, const PointerEvent& e);
    PointerLayer* layerOf(PointerLayerOrder order) const;

    Engine& engine_;
    std::vector<Entry> layers_;
    std::vector<Watcher> watchers_;
    Press press_;
    bool watchedHeld_ = false;  // the watchers heard this press go down (or be held)
    Vec2 watchedLast_;
};

}  // namespace host
