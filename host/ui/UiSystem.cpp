/*
 * Connects the pointer to the UI: it finds the graphic under a screen point, turns presses into
 * button clicks or scroll drags, and keeps canvases fitted to their cameras. A press runs through
 * pressBegan, pressHeld and pressEnded, which share its state in press_. The routed step then
 * reads that state to tint buttons and to let scroll views glide, so it relies on the press having
 * been updated first.
 */
#include "host/ui/UiSystem.h"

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

// Searches the object itself, then its ancestors. A disabled component does not end the search, so
// one further up can still be found.
template <class T>
T* nearestLive(Object& from) {
    for (Object* o = &from; o; o = o->parent())
        for (auto* c : o->getAll<T>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

int componentIndex(const Component& c) {
    auto& all = c.object().components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) return int(i);
    return -1;
}

// An orthographic camera shows 2 * orthographicSize world units over the screen's height: size 5
// on 1080 pixels gives 10 / 1080, about 0.0093 units per pixel. Without a camera or a height the
// factor is 1.
float worldPerPixel(Camera* cam, Vec2 screenSize) {
    return cam && screenSize.y > 0 ? 2 * cam->orthographicSize / screenSize.y : 1;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : System(SystemSlot::Ui), engine_(engine) {
    engine_.pointer().addLayer(PointerLayerOrder::Ui, *this);
}

UiSystem::~UiSystem() { engine_.pointer().removeLayer(*this); }

void UiSystem::fitCanvases() {
    // The loop runs over a copy of Refs, testing each before use, so it does not depend on the
    // live list staying unchanged while canvases are fitted.
    std::vector<Ref<Canvas>> canvases;
    for (Canvas* canvas : engine_.liveOf<Canvas>()) canvases.emplace_back(canvas);
    for (auto& c : canvases)
        if (c) c->fitToCamera();
}

Graphic* UiSystem::raycast(Vec2 screen, const Object* ignoring) const {
    Graphic* best = nullptr;
    Vec2 size = engine_.input.screenSize;
    for (Graphic* g : engine_.liveOf<Graphic>()) {
        if (!g->raycastTarget || !g->isVisible()) continue;
        if (ignoring && g->object().isChildOf(ignoring)) continue;
        // Each graphic is tested through its own event camera, as the same screen point can map to
        // different world points on different canvases.
        if (!g->contains(screenToWorld(screen, g->eventCamera(), size))) continue;
        if (!best) {
            best = g;
        } else if (&g->object() == &best->object()) {
            // Graphics on one object are ranked by their place in its component list; drawnAbove
            // compares objects and could not separate them.
            if (componentIndex(*g) > componentIndex(*best)) best = g;  // drawn later
        } else if (drawnAbove(g->object(), best->object())) {
            best = g;
        }
    }
    return best;
}

void UiSystem::prepare() { fitCanvases(); }

PointerHit UiSystem::hitAt(Vec2 screen, const Object* ignoring) {
    Graphic* g = raycast(screen, ignoring);
    return g ? PointerHit{&g->object(), g->eventCamera()} : PointerHit{};
}

void UiSystem::pressBegan(const PointerHit& hit) {
    press_ = {};
    press_.active = true;
    press_.button.reset(nearestLive<Button>(*hit.object));
    // Whether the button could be clicked is recorded at press time; a button that becomes
    // interactable while held does not click on release.
    press_.buttonArmed = press_.button && press_.button->isInteractable();
    press_.scroll.reset(nearestLive<ScrollRect>(*hit.object));
    press_.camera.reset(hit.camera);
}

bool UiSystem::pressHeld(Vec2 pos, Vec2 start, Vec2 last) {
    ScrollRect* scroll = press_.scroll.get();
    // If the scroll view is disabled in mid-drag the content stops following, but press_.dragging
    // stays set, so the press still counts as a drag.
    if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
    // The distance is measured from where the press began, so slow movement adds up to the
    // threshold over several frames.
    if (scroll && !press_.dragging && distance(pos, start) >= kDragThreshold &&
        (scroll->horizontal || scroll->vertical)) {
        // The content moves from the next frame on, so a script that switches
        // scrolling off in this frame's update (a hand that picked something
        // up in the strip) keeps the strip still.
        press_.dragging = true;
        scroll->beginDrag();
    } else if (scroll && press_.dragging) {
        // The drag takes world units: 54 pixels at orthographic size 5 on a 1080 pixel high screen
        // move the content by 0.5.
        float k = worldPerPixel(press_.camera.get(), engine_.input.screenSize);
        scroll->drag((pos - last) * k, engine_.time.unscaledDeltaTime);
    }
    return !press_.dragging;
}

void UiSystem::pressEnded(const PointerHit& hit, bool clickable) {
    Press done = press_;
    // The state is cleared before click runs listeners, so code they call finds no press in
    // progress. The scroll view's Ref is resolved only after the click for the same reason: a
    // listener may have changed the scene.
    press_ = {};
    if (clickable && hit) {
        Button* b = done.button.get();
        if (b && done.buttonArmed && nearestLive<Button>(*hit.object) == b) b->click();
    }
    if (ScrollRect* s = done.scroll.get(); s && done.dragging) s->endDrag();
}

void UiSystem::routed(const PointerHit& hit) {
    updateButtons(hit.object);
    float dt = engine_.time.unscaledDeltaTime;
    std::vector<Ref<ScrollRect>> scrolls(engine_.liveOf<ScrollRect>().begin(), engine_.liveOf<ScrollRect>().end());
    // The view being dragged is left out, since pressHeld already moves it.
    for (auto& ref : scrolls)
        if (ScrollRect* s = ref.get(); s && s->isActiveAndEnabled() && !(press_.dragging && press_.scroll.get() == s))
            s->glide(dt);
}

void UiSystem::updateButtons(Object* hit) {
    Button* held = nullptr;
    // The pressed look needs the pointer to be over the button that took the press; sliding off
    // drops it, and sliding back restores it while the press lasts.
    if (press_.active && !press_.dragging && engine_.input.pointerHeld() && hit)
        if (Button* b = nearestLive<Button>(*hit); b && b == press_.button.get()) held = b;
    std::vector<Ref<Button>> buttons(engine_.liveOf<Button>().begin(), engine_.liveOf<Button>().end());
    for (auto& ref : buttons)
        if (Button* b = ref.get(); b && b->isActiveAndEnabled()) {
            b->setPressed(b == held && b->interactable);
            b->applyTint();
        }
}

void UiSystem::animate() { fitCanvases(); }

// Graphic has no entry because it is abstract; its fields are described through each subclass.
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
