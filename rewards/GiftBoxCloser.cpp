/*
 * Stops each item's tween and returns it to local y 0 before reset_box, so no unfinished move can
 * lift it again.
 */
#include "rewards/GiftBoxCloser.h"

#include "host/tween/Tween.h"
#include "rewards/gift_Script.h"

namespace game {

void GiftBoxCloser::close() {
    auto* gift = object().get<gift_Script>();
    if (!gift) return;
    for (auto& item : gift->items)
        if (host::Object* token = item.get()) {
            host::tween::stop(token);
            token->localPosition.y = 0;
        }
    gift->reset_box();
}

}  // namespace game
