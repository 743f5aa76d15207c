/*
 * Polls the token's lock every frame until it reads unlocked, then switches on the linked objects
 * once.
 */
#include "rewards/GiftToken.h"

#include "rewards/itemchk.h"

namespace game {

void GiftToken::onUpdate() {
    if (shown_) return;
    auto* lock = object().get<itemchk>();
    if (!lock || !lock->ItemUnlocked()) return;
    shown_ = true;
    for (auto& o : shows)
        if (host::Object* item = o.get()) item->setActive(true);
}

}  // namespace game
