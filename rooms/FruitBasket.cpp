/*
 * Hands out one piece of fruit per tap by copying inactive patterns in turn, and remembers each
 * copy so that taps give nothing while the limit is lying loose.
 */
#include "rooms/FruitBasket.h"

#include "characters/DragAndDropOrlo.h"
#include "characters/PictureBounds.h"
#include "host/core/Engine.h"
#include "host/physics/Collider2D.h"
#include "kit/ScriptKit.h"

namespace game {

int FruitBasket::looseCount() const {
    int n = 0;
    for (const auto& f : given_)
        if (const host::Object* o = f.get(); o && o->activeInHierarchy()) ++n;
    return n;
}

void FruitBasket::BasketClicked() {
    if (fruits.empty()) return;
    // Pieces that are gone or switched off leave the list for good, which keeps it short; one
    // switched on again later no longer counts against the limit.
    std::erase_if(given_, [](const host::Ref<host::Object>& f) { return !f.get() || !f.get()->activeInHierarchy(); });
    if (looseCount() >= most) return;
    // The remainder brings a value past the end back into range: with 3 kinds, next = 4 gives
    // fruits[1], and next then becomes 2.
    const host::Object& pattern = need(fruits[static_cast<size_t>(next) % fruits.size()], "fruit pattern");
    next = (next + 1) % static_cast<int>(fruits.size());
    DragAndDropOrlo& hand = need(DragAndDropOrlo::Instance(), "DragAndDropOrlo.Instance");
    host::Object& layer = need(hand.ItemParent, "DragAndDropOrlo.ItemParent");
    host::Object& at = spawnPoint.get() ? *spawnPoint.get() : object();
    host::Object* piece = engine().instantiate(pattern, at.position(), &layer);
    piece->name = pattern.name;
    piece->setActive(true);
    keepInPicture(*piece);
    given_.emplace_back(piece);
}

void FruitBasket::describe(host::ClassInfo<FruitBasket>& c) {
    c.field("fruits", &FruitBasket::fruits)
        .field("spawnPoint", &FruitBasket::spawnPoint)
        .field("most", &FruitBasket::most)
        .field("next", &FruitBasket::next)
        .method("BasketClicked", &FruitBasket::BasketClicked);
}

}  // namespace game
