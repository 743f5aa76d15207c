/*
 * Turns the primary pointer's state into press, drag, release and click calls on components.
 * Layers are kept in order, and the first one hit takes the press; press_ then carries its layer,
 * receiver and camera across frames until the release. Watchers hear of the pointer afterwards,
 * whether or not a layer was hit. Input::beginFrame() must have run before route(), which reads
 * its flags. Handlers can change objects and watchers while they run, so the code works on copies
 * and checks references again before each call.
 */
#include "host/core/PointerRouter.h"

#include <algorithm>

#include "host/core/Camera.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"

namespace host {

void PointerRouter::addLayer(PointerLayerOrder order, PointerLayer& layer) {
    // Lower orders are asked first, and layers of equal order keep the order in which they were
    // added.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](PointerLayerOrder o, const Entry& e) { return o < e.order; });
    layers_.insert(at, Entry{order, &layer, {}, false});
}

void PointerRouter::removeLayer(PointerLayer& layer) {
    std::erase_if(layers_, [&](const Entry& e) { return e.layer == &layer; });
    // A press held by this layer is dropped with it, since route() would otherwise call through a
    // pointer to a removed layer.
    if (press_.layer == &layer) press_ = {};
}

// Climbs from the hit object to the nearest one with an active, enabled script, so a hit on a
// plain child reaches its scripted parent. With none found, the hit object itself is used.
Object* PointerRouter::receiverOf(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isScript() && c->isActiveAndEnabled()) return o;
    return &hit;
}

void PointerRouter::watch(Component& owner, PointerWatcher& watcher) {
    // Keeps one watcher per owner: a second call replaces the first.
    unwatch(owner);
    watchers_.push_back({Ref<Component>(&owner), &watcher});
}

void PointerRouter::unwatch(const Component& owner) {
    // Entries whose owner is gone are swept out on the same pass.
    std::erase_if(watchers_, [&](const Watcher& w) { return !w.owner || w.owner.get() == &owner; });
}

PointerLayer* PointerRouter::layerOf(PointerLayerOrder order) const {
    for (const Entry& e : layers_)
        if (e.order == order) return e.layer;
    return nullptr;
}

PointerHit PointerRouter::hitAt(Vec2 screen, PointerLayerOrder order, const Object* ignoring) {
    PointerLayer* layer = layerOf(order);
    return layer ? layer->hitAt(screen, ignoring) : PointerHit{};
}

// Plays a whole tap at once on one layer, without touching press_ or asking the layers in front.
// True means something was hit, not that a handler ran.
bool PointerRouter::tapAt(Vec2 screen, PointerLayerOrder order, const Object* ignoring) {
    PointerLayer* layer = layerOf(order);
    PointerHit hit = layer ? layer->hitAt(screen, ignoring) : PointerHit{};
    if (!hit) return false;
    Ref<Object> receiver(receiverOf(*hit.object));
    PointerEvent e = eventAt(screen, {}, hit.camera);
    layer->pressBegan(hit);
    deliver(receiver.get(), "onPointerDown", &Component::onPointerDown, e);
    deliver(receiver.get(), "onPointerUp", &Component::onPointerUp, e);
    deliver(receiver.get(), "onPointerClick", &Component::onPointerClick, e);
    layer->pressEnded(hit, true);
    return true;
}

PointerEvent PointerRouter::eventAt(Vec2 screen, Vec2 delta, const Camera* camera) const {
    const Input& in = engine_.input;
    PointerEvent e;
    e.screenPosition = screen;
    e.worldPosition = screenToWorld(screen, camera, in.screenSize);
    // In the release frame the list still holds the Ended touch, so the id survives until then.
    e.pointerId = in.touches().empty() ? 0 : in.touches().front().fingerId;
    e.delta = delta;
    return e;
}

void PointerRouter::deliver(Object* receiver, const char* moment, void (Component::*handler)(const PointerEvent&),
                            const PointerEvent& e) {
    if (!receiver || !receiver->activeInHierarchy()) return;
    // Collected first because a handler may add or remove components, which would upset a loop
    // over the live list. Components added meanwhile miss this event, and each target is checked
    // again before its call.
    std::vector<Ref<Component>> targets;
    for (auto& c : receiver->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) callGuarded(*c, moment, [&] { (c->*handler)(e); });
    }
}

void PointerRouter::tellWatchers(void (PointerWatcher::*moment)(const PointerEvent&), const char* name,
                                 const PointerEvent& e) {
    // Iterates over a copy, as a watcher may call watch() or unwatch() from its callback.
    std::vector<Watcher> now = watchers_;
    for (const Watcher& w : now) {
        Component* owner = w.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        // Still watching (an earlier watcher may have ended this one).
        bool watching = std::any_of(watchers_.begin(), watchers_.end(),
                                    [&](const Watcher& x) { return x.owner.get() == owner && x.watcher == w.watcher; });
        if (watching) callGuarded(*owner, name, [&] { (w.watcher->*moment)(e); });
    }
}

void PointerRouter::route() {
    Input& in = engine_.input;
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Clears last frame's answers so that hitOf asks afresh.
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
            e.hit = e.layer->hitAt(pos, nullptr);
            e.asked = true;
        }
        return e.hit;
    };
    auto indexOf = [&](const PointerLayer* layer) {
        for (size_t i = 0; i < n; ++i)
            if (layers_[i].layer == layer) return i;
        return n;
    };

    // Hits are looked for only while the pointer is down or just released; at rest the flag is
    // false even above UI.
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
            deliver(press_.receiver.get(), "onPointerDown", &Component::onPointerDown,
                    eventAt(pos, {}, press_.camera.get()));
            // Layers further back get nothing from this press.
            break;
        }
    } else if (press_.active && in.pointerHeld()) {
        // Once a layer answers false, the press can no longer become a click, even if the pointer
        // returns. Drags are still delivered.
        if (!press_.layer->pressHeld(pos, press_.start, press_.last)) press_.clickable = false;
        // Built before last moves on: from (10, 10) to (14, 10) the delta is (4, 0).
        PointerEvent e = eventAt(pos, pos - press_.last, press_.camera.get());
        press_.last = pos;
        deliver(press_.receiver.get(), "onPointerDrag", &Component::onPointerDrag, e);
    } else if (press_.active && in.pointerReleased()) {
        // Gives n when the layer is no longer registered, and then neither a click nor pressEnded
        // follows.
        size_t i = indexOf(press_.layer);
        PointerHit hit = i < n ? hitOf(i) : PointerHit{};
        PointerEvent e = eventAt(pos, pos - press_.last, press_.camera.get());
        Object* receiver = press_.receiver.get();
        deliver(receiver, "onPointerUp", &Component::onPointerUp, e);
        // A click needs the release to resolve to the same receiver as the press; the exact child
        // hit may differ.
        if (press_.clickable && hit && receiver && receiverOf(*hit.object) == receiver)
            deliver(receiver, "onPointerClick", &Component::onPointerClick, e);
        // Copied because press_ is reset before the layer hears of the end, and clickable is still
        // needed for that call.
        Press done = press_;
        press_ = {};
        if (i < n) done.layer->pressEnded(hit, done.clickable);
    }

    // A layer that was not asked this frame gets an empty hit, which does not mean the pointer
    // missed it.
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].layer->routed(layers_[i].asked ? layers_[i].hit : PointerHit{});

    // The watchers last, when every layer is done with this frame's pointer.
    const Camera* main = Camera::main();
    if (in.pointerPressed()) {
        watchedHeld_ = true;
        watchedLast_ = pos;
        tellWatchers(&PointerWatcher::pointerPressed, "pointerPressed", eventAt(pos, {}, main));
    } else if (in.pointerHeld()) {
        // When the hold was not seen from its start there is no earlier position, so the delta is
        // zero.
        Vec2 delta = watchedHeld_ ? pos - watchedLast_ : Vec2{};
        watchedHeld_ = true;
        watchedLast_ = pos;
        tellWatchers(&PointerWatcher::pointerDragged, "pointerDragged", eventAt(pos, delta, main));
    } else if (watchedHeld_) {
        // Relies on the remembered hold instead of pointerReleased(), so the release is told once
        // even if route() did not run in that very frame.
        watchedHeld_ = false;
        tellWatchers(&PointerWatcher::pointerReleased, "pointerReleased", eventAt(pos, pos - watchedLast_, main));
    }
}

}  // namespace host
