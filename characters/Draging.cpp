/*
 * Lets a touched object be dragged and returns it to where it was when the finger lifts. A touch
 * on its box collider records position, offset and drawing order and switches to the held look;
 * the following frames move it, and the end of the touch restores what was recorded. The check
 * flag links these phases, which can all run within one update.
 */
#include "characters/Draging.h"

#include "host/physics/Collider2D.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/SpriteRenderer.h"
#include "shell/Utility.h"

namespace game {

namespace {
// An unset reference is skipped, so either indicator may be left empty.
void show(const host::Ref<host::Object>& o, bool on) {
    if (host::Object* t = o.get()) t->setActive(on);
}
}  // namespace

// The face is a sprite renderer's or, on a canvas, an image's.
void Draging::showSprite(size_t index) {
    if (spriteToChange.size() <= index) return;
    if (auto* r = object().get<host::SpriteRenderer>())
        r->sprite = spriteToChange[index];
    else if (auto* image = object().get<host::Image>())
        image->sprite = spriteToChange[index];
}

// The drawing order is a sprite renderer's or, on a canvas, that of the
// object's own nested canvas (which sorts its subtree when it overrides).
int Draging::sorting() const {
    if (auto* r = object().get<host::SpriteRenderer>()) return r->order;
    if (auto* c = object().get<host::Canvas>()) return c->order;
    return 0;
}

// Looks for the components in the same order as sorting(), so a saved order goes back to the one
// it was read from.
void Draging::setSorting(int order) {
    if (auto* r = object().get<host::SpriteRenderer>())
        r->order = order;
    else if (auto* c = object().get<host::Canvas>())
        c->order = order;
}

void Draging::onUpdate() {
    auto& input = engine().input;
    if (input.touchCount() == 0) return;
    if (Utility::isClicked_2D(object().get<host::BoxCollider2D>())) {
        host::Vec2 finger = Utility::getPositionVector2();
        host::Vec3 p = object().position();
        // Keeps the grip point and adds moveAway to the height. With the object at y 2, the finger
        // at 1.5 and moveAway 1, the offset is 1.5, so the object jumps to y 3.
        offset = {p.x - finger.x, p.y + moveAway - finger.y};
        check = true;
        Initial_posoition = p;
        show(clickOff, false);
        if (changeSorting) {
            // Saved before the change, as the release needs the old order.
            initlsort = sorting();
            setSorting(sortingLayer);
        }
        show(clickOn, true);
        // Sprite 1 is the held look and sprite 0 the resting one; with a single sprite the index
        // check leaves the picture unchanged.
        if (!spriteToChange.empty()) showSprite(1);
    }
    if (check) {
        host::Vec2 finger = Utility::getPositionVector2();
        object().setPosition({finger.x + offset.x, finger.y + offset.y, object().position().z});
    }
    // Tested after the move, so the restored position is the one that remains in the final frame.
    if (check && Utility::getTouched_Phase2D(0) == host::TouchPhase::Ended) {
        check = false;
        object().setPosition(Initial_posoition);
        if (!spriteToChange.empty()) showSprite(0);
        show(clickOff, true);
        if (changeSorting) setSorting(initlsort);
        show(clickOn, false);
    }
}

void Draging::describe(host::ClassInfo<Draging>& c) {
    c.field("Initial_posoition", &Draging::Initial_posoition)
        .field("offset", &Draging::offset)
        .field("moveAway", &Draging::moveAway)
        .field("check", &Draging::check)
        .field("clickOff", &Draging::clickOff)
        .field("clickOn", &Draging::clickOn)
        .field("spriteToChange", &Draging::spriteToChange)
        .field("changeSorting", &Draging::changeSorting)
        .field("sortingLayer", &Draging::sortingLayer)
        .field("initlsort", &Draging::initlsort);
}

}  // namespace game
