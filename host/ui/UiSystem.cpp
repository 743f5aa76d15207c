#include "host/ui/UiSystem.h"

#include <exception>
#include <vector>

#include "host/core/Camera.h"
#include "host/core/DrawOrder.h"
#include "host/core/Engine.h"
#include "host/routine/Script.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/RawImage.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/SpriteRenderer.h"
#include "host/ui/Text.h"

namespace host {

namespace {

template <class T>
T* nearestLive(Object& from) {
    for (Object* o = &from; o; o = o->parent())
        for (auto* c : o->getAll<T>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Vec2 worldOf(Vec2 screen, Camera* cam, Vec2 screenSize) {
    if (!cam || screenSize.x <= 0 || screenSize.y <= 0) return screen;
    float hy = cam->orthographicSize, hx = hy * screenSize.x / screenSize.y;
    Vec3 c = cam->object().position();
    return {c.x + (screen.x / screenSize.x * 2 - 1) * hx, c.y + (screen.y / screenSize.y * 2 - 1) * hy};
}

int componentIndex(const Component& c) {
    auto& all = c.object().components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) return int(i);
    return -1;
}

float worldPerPixel(Camera* cam, Vec2 screenSize) {
    return cam && screenSize.y > 0 ? 2 * cam->orthographicSize / screenSize.y : 1;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

Object* UiSystem::receiverOf(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto* s : o->getAll<Script>())
            if (s->isActiveAndEnabled()) return o;
    return &hit;
}

void UiSystem::fitCanvases() {
    std::vector<Ref<Canvas>> canvases;
    for (Component* c : engine_.liveComponents())
        if (auto* canvas = dynamic_cast<Canvas*>(c)) canvases.emplace_back(canvas);
    for (auto& c : canvases)
        if (c) c->fitToCamera();
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    Graphic* best = nullptr;
    Vec2 size = engine_.input.screenSize;
    for (Component* c : engine_.liveComponents()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !g->raycastTarget || !g->isVisible()) continue;
        if (!g->contains(worldOf(screen, g->eventCamera(), size))) continue;
        if (!best) {
            best = g;
        } else if (&g->object() == &best->object()) {
            if (componentIndex(*g) > componentIndex(*best)) best = g;  // drawn later
        } else if (drawnAbove(g->object(), best->object())) {
            best = g;
        }
    }
    return best;
}

PointerEvent UiSystem::eventAt(Vec2 screen, Camera* camera) const {
    PointerEvent e;
    e.screenPosition = screen;
    e.worldPosition = worldOf(screen, camera, engine_.input.screenSize);
    e.pointerId = engine_.input.touchCount() > 0 ? engine_.input.touch(0)->fingerId : 0;
    e.delta = screen - press_.last;
    return e;
}

void UiSystem::deliver(Object* receiver, void (Component::*moment)(const PointerEvent&), const PointerEvent& e) {
    if (!receiver || !receiver->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : receiver->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            (c->*moment)(e);
        } catch (const std::exception& ex) {
            std::string who = c->classDesc() ? c->className() : std::string("component");
            engine_.log.error(who + " on '" + receiver->path() + "': pointer event: " + ex.what());
        }
    }
}

void UiSystem::pointerEvents() {
    fitCanvases();
    Input& in = engine_.input;
    Vec2 pos = in.pointerPosition();
    bool tracking = in.pointerHeld() || in.pointerReleased();
    Graphic* hit = tracking ? raycast(pos) : nullptr;
    in.pointerOverUI = hit != nullptr;
    float dt = engine_.time.unscaledDeltaTime;

    if (in.pointerPressed()) {
        press_ = {};
        if (hit) {
            Object& o = hit->object();
            press_.active = true;
            press_.receiver.reset(receiverOf(o));
            press_.button.reset(nearestLive<Button>(o));
            press_.buttonArmed = press_.button && press_.button->isInteractable();
            press_.scroll.reset(nearestLive<ScrollRect>(o));
            press_.camera.reset(hit->eventCamera());
            press_.start = press_.last = pos;
            deliver(press_.receiver.get(), &Component::onPointerDown, eventAt(pos, press_.camera.get()));
        }
    } else if (press_.active && in.pointerHeld()) {
        ScrollRect* scroll = press_.scroll.get();
        if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
        if (scroll && !press_.dragging && distance(pos, press_.start) >= kDragThreshold &&
            (scroll->horizontal || scroll->vertical)) {
            // The content moves from the next frame on, so a script that switches
            // scrolling off in this frame's update (a hand that picked something
            // up in the strip) keeps the strip still.
            press_.dragging = true;
            press_.clickable = false;
            scroll->beginDrag();
        } else if (scroll && press_.dragging) {
            float k = worldPerPixel(press_.camera.get(), in.screenSize);
            scroll->drag((pos - press_.last) * k, dt);
        }
        deliver(press_.receiver.get(), &Component::onPointerDrag, eventAt(pos, press_.camera.get()));
        press_.last = pos;
    }

    if (in.pointerReleased() && press_.active) {
        Press done = press_;
        press_ = {};
        PointerEvent e = eventAt(pos, done.camera.get());
        e.delta = pos - done.last;
        Object* receiver = done.receiver.get();
        deliver(receiver, &Component::onPointerUp, e);
        if (done.clickable && hit) {
            if (receiver && receiverOf(hit->object()) == receiver) deliver(receiver, &Component::onPointerClick, e);
            Button* b = done.button.get();
            if (b && done.buttonArmed && nearestLive<Button>(hit->object()) == b) b->click();
        }
        if (ScrollRect* s = done.scroll.get(); s && done.dragging) s->endDrag();
    }

    updateButtons(hit);
    for (Component* c : engine_.liveComponents())
        if (auto* s = dynamic_cast<ScrollRect*>(c); s && !(press_.dragging && press_.scroll.get() == s)) s->glide(dt);
}

void UiSystem::updateButtons(Graphic* hit) {
    Button* held = nullptr;
    if (press_.active && press_.clickable && engine_.input.pointerHeld() && hit)
        if (Button* b = nearestLive<Button>(hit->object()); b && b == press_.button.get()) held = b;
    for (Component* c : engine_.liveComponents())
        if (auto* b = dynamic_cast<Button*>(c)) {
            b->setPressed(b == held && b->interactable);
            b->applyTint();
        }
}

void UiSystem::animate() { fitCanvases(); }

void registerUiClasses(ClassRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace host
