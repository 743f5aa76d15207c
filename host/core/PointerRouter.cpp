/*
 * Turns the frame's pointer state into handler calls on scene components. route() collects hits
 * from the layers, works out whether the UI is under the pointer, runs the branch for press, hold
 * or release, and hands the hits back to the layers. The state that outlives a frame is press_: it
 * is filled when a layer takes the press and cleared at release. eventAt() and deliver() read the
 * camera and receiver from it, so it must be set before either runs.
 */
#include "host/core/PointerRouter.h"

#include <algorithm>

#include "host/core/Camera.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"

namespace host {

void PointerRouter::addLayer(PointerLayerOrder order, PointerLayer& layer) {
    // Inserting after entries of equal order keeps layers of the same order in the sequence they
    // were registered.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](PointerLayerOrder o, const Entry& e) { return o < e.order; });
    layers_.insert(at, Entry{order, &layer, {}, false});
}

void PointerRouter::removeLayer(PointerLayer& layer) {
    std::erase_if(layers_, [&](const Entry& e) { return e.layer == &layer; });
    // Without this, route() would keep calling the removed layer through press_. The press ends
    // here with no up or click moment.
    if (press_.layer == &layer) press_ = {};
}

Object* PointerRouter::receiverOf(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isScript() && c->isActiveAndEnabled()) return o;
    return &hit;
}

PointerEvent PointerRouter::eventAt(Vec2 screen, Vec2 delta) const {
    const Input& in = engine_.input;
    PointerEvent e;
    e.screenPosition = screen;
    Camera* cam = press_.camera.get();
    e.worldPosition = screenToWorld(screen, cam, in.screenSize);
    e.pointerId = in.touches().empty() ? 0 : in.touches().front().fingerId;
    e.delta = delta;
    return e;
}

void PointerRouter::deliver(const char* moment, void (Component::*handler)(const PointerEvent&),
                            const PointerEvent& e) {
    Object* receiver = press_.receiver.get();
    if (!receiver || !receiver->activeInHierarchy()) return;
    // Handlers may add, disable or destroy components, so the list is fixed first and held through
    // Refs. Each target is checked again just before its call, and a component added by a handler
    // misses this moment.
    std::vector<Ref<Component>> targets;
    for (auto& c : receiver->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) callGuarded(*c, moment, [&] { (c->*handler)(e); });
    }
}

void PointerRouter::route() {
    Input& in = engine_.input;
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].asked = false;
        layers_[i].hit = {};
        layers_[i].layer->prepare();
    }

    const Vec2 pos = in.pointerPosition();
    const size_t n = layers_.size();
    // Each layer is asked at most once per frame.
    auto hitOf = [&](size_t i) -> PointerHit {
        Entry& e = layers_[i];
        if (!e.asked) {
            e.hit = e.layer->hitAt(pos);
            e.asked = true;
        }
        return e.hit;
    };
    auto indexOf = [&](const PointerLayer* layer) {
        for (size_t i = 0; i < n; ++i)
            if (layers_[i].layer == layer) return i;
        return n;
    };

    bool overUI = false;
    if (in.pointerHeld() || in.pointerReleased())
        for (size_t i = 0; i < n; ++i)
            if (layers_[i].order == PointerLayerOrder::Ui && hitOf(i)) overUI = true;
    in.pointerOverUI = overUI;

    if (in.pointerPressed()) {
        press_ = {};
        for (size_t i = 0; i < n; ++i) {
            PointerHit hit = hitOf(i);
            if (!hit) continue;
            press_.active = true;
            press_.layer = layers_[i].layer;
            press_.receiver.reset(receiverOf(*hit.object));
            press_.camera.reset(hit.camera);
            press_.start = press_.last = pos;
            press_.layer->pressBegan(hit);
            deliver("onPointerDown", &Component::onPointerDown, eventAt(pos, {}));
            break;
        }
    } else if (press_.active && in.pointerHeld()) {
        if (!press_.layer->pressHeld(pos, press_.start, press_.last)) press_.clickable = false;
        // Build the event before last moves, or the delta would be zero. With last at (100, 50)
        // and pos at (104, 47) it is (4, -3).
        PointerEvent e = eventAt(pos, pos - press_.last);
        press_.last = pos;
        deliver("onPointerDrag", &Component::onPointerDrag, e);
    } else if (press_.active && in.pointerReleased()) {
        size_t i = indexOf(press_.layer);
        // The layer that took the press is the one compared at release, whatever another layer has
        // there.
        PointerHit hit = i < n ? hitOf(i) : PointerHit{};
        PointerEvent e = eventAt(pos, pos - press_.last);
        deliver("onPointerUp", &Component::onPointerUp, e);
        Object* receiver = press_.receiver.get();
        // A receiver destroyed since the press reads as null and gets no click. receiverOf() runs
        // after the up handlers, so it sees scripts they disabled.
        if (press_.clickable && hit && receiver && receiverOf(*hit.object) == receiver)
            deliver("onPointerClick", &Component::onPointerClick, e);
        // The copy lets press_ be cleared first, so press() already reports no press while the
        // layer handles pressEnded().
        Press done = press_;
        press_ = {};
        if (i < n) done.layer->pressEnded(hit, done.clickable);
    }

    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].layer->routed(layers_[i].asked ? layers_[i].hit : PointerHit{});
}

}  // namespace host
