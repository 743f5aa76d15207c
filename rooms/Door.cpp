/*
 * Plays a sound and swaps the open and closed pictures of one door, chosen by its index in
 * doorItems.
 */
#include "rooms/Door.h"

#include <stdexcept>
#include <string>

#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kCabin = 10;
}

void Door::DoorClicked(int Index) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayObjectsSounds(kCabin);
    if (Index < 0 || Index >= int(doorItems.size()))
        throw std::out_of_range("Index was out of range: doorItems[" + std::to_string(Index) + "]");
    host::Object& open = need(doorItems[size_t(Index)].open, "open").object();
    host::Object& close = need(doorItems[size_t(Index)].close, "close").object();
    // Read once before either switch, so both pictures follow the same state: a closed door gives
    // true, which hides close and shows open.
    bool wasClosed = close.activeInHierarchy();
    close.setActive(!wasClosed);
    open.setActive(wasClosed);
}

void Door::describe(host::ClassInfo<Door>& c) {
    c.field("doorItems", &Door::doorItems).method("DoorClicked", &Door::DoorClicked);
}

}  // namespace game
