#include "rooms/BiteGame.h"

#include "characters/DragAndDropOrlo.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

void addChildren(const host::Object& holder, const host::Object* skip, std::vector<host::Object*>& out) {
    for (const auto& child : holder.children())
        if (child.get() != skip && !child->isDestroyPending()) out.push_back(child.get());
}

}  // namespace

void BiteGame::Open() {
    need(panel, "panel").setActive(true);
    if (DragAndDropOrlo* h = hand.get()) h->setEnabled(false);  // the room's items stay where they are
}

void BiteGame::Close() {
    need(panel, "panel").setActive(false);
    if (DragAndDropOrlo* h = hand.get()) h->setEnabled(true);
    engine().input.cursorVisible = true;  // a press on the cake hides it and nothing else brings it back
}

void BiteGame::PlayAgain() {
    for (host::Object* bite : bites()) engine().destroy(bite);
    if (host::Object* button = eatAgain.get()) {
        host::tween::stop(*button);
        button->localScale = {0, 0, 0};
    }
}

std::vector<host::Object*> BiteGame::bites() const {
    std::vector<host::Object*> out;
    if (const host::Object* mark = biteMark.get())
        if (const host::Object* holder = mark->parent()) addChildren(*holder, mark, out);
    for (const auto& area : biteAreas)
        if (const host::Object* a = area.get()) addChildren(*a, nullptr, out);
    return out;
}

void BiteGame::onUpdate() {
    host::Object* open = panel.get();
    host::Object* mark = biteMark.get();
    if (!open || !open->activeInHierarchy() || !mark) return;

    // The template stays hidden; a new copy shows itself from its first frame,
    // inside the food it was placed on when it lies in one's bite area.
    for (host::Object* bite : bites()) {
        if (bite->parent() == mark->parent()) {
            host::Vec3 at = bite->position();
            for (const auto& area : biteAreas) {
                host::Object* a = area.get();
                if (a && a->worldRect().contains({at.x, at.y})) {
                    bite->setParent(a, true);
                    break;
                }
            }
        }
        if (auto* image = bite->get<host::Image>()) image->setEnabled(true);
    }

    bool held = engine().input.pointerHeld();
    if (!held) engine().input.cursorVisible = true;

    // The play-again button is up while there is a bite to undo; a held
    // food hides it (Eating_scene) and it comes back when the finger lifts.
    host::Object* button = eatAgain.get();
    if (!button) return;
    bool popping = host::tween::isTweening(*button);
    if (popping && button->localScale.x == 0) {  // hidden again while it popped up
        host::tween::stop(*button);
        popping = false;
    }
    if (held || popping || bites().empty() || button->localScale.x == 1) return;
    host::tween::tweenScale(*button, {1, 1, 1}, popTime, host::tween::Ease::EaseOutBack);
}

void BiteGame::describe(host::ClassInfo<BiteGame>& c) {
    c.field("panel", &BiteGame::panel)
        .field("biteMark", &BiteGame::biteMark)
        .field("biteAreas", &BiteGame::biteAreas)
        .field("eatAgain", &BiteGame::eatAgain)
        .field("hand", &BiteGame::hand)
        .field("popTime", &BiteGame::popTime)
        .method("Open", &BiteGame::Open)
        .method("Close", &BiteGame::Close)
        .method("PlayAgain", &BiteGame::PlayAgain);
}

}  // namespace game
