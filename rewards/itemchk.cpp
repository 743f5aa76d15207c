/*
 * Decides from stored preferences whether an item or its padlock is seen. wonKey builds the shared
 * key from what thingOf cuts out of the room key, and ItemUnlocked accepts either key. onStart
 * sets the first state, and onUpdate removes the padlock once a key is set.
 */
#include "rewards/itemchk.h"

#include <cctype>
#include <string_view>

#include "host/anim/ParticleSystem.h"
#include "host/services/PrefStore.h"
#include "rewards/PadlockAnswer.h"

namespace game {

namespace {

constexpr std::string_view kRoomPrefix = "Unlock_";
constexpr std::string_view kSeaPrefix = "Sea";

bool roomKeySet(const std::string& key) { return host::prefs().getInt(key, 0) == 1; }

}  // namespace

std::string itemchk::thingOf(const std::string& roomKey) {
    if (!roomKey.starts_with(kRoomPrefix)) return {};
    std::string thing = roomKey.substr(kRoomPrefix.size());
    // With no further underscore, find gives npos and the whole rest is kept.
    thing = thing.substr(0, thing.find('_'));
    // The capital test spares words that merely begin with the prefix: "Unlock_Seal" stays "Seal".
    // The size test keeps the index in range.
    if (thing.size() > kSeaPrefix.size() && thing.starts_with(kSeaPrefix) &&
        std::isupper(static_cast<unsigned char>(thing[kSeaPrefix.size()])))
        thing = thing.substr(kSeaPrefix.size());
    return thing;
}

std::string itemchk::wonKey(const std::string& roomKey) {
    std::string thing = thingOf(roomKey);
    return thing.empty() ? std::string() : "Won_" + thing;
}

bool itemchk::ItemUnlocked() const {
    if (roomKeySet(savestring)) return true;
    std::string won = wonKey(savestring);
    return !won.empty() && roomKeySet(won);
}

// Only stores the keys; the padlock goes at the next onUpdate that finds one set.
void itemchk::unlock() {
    host::prefs().setInt(savestring, 1);
    if (std::string won = wonKey(savestring); !won.empty()) host::prefs().setInt(won, 1);
}

void itemchk::onStart() {
    if (roomKeySet(savestring))
        if (std::string won = wonKey(savestring); !won.empty() && !roomKeySet(won)) host::prefs().setInt(won, 1);
    if (!ItemUnlocked()) {
        object().setActive(false);
        // The check keeps a padlock from getting a second PadlockAnswer, which would add another
        // tap listener.
        if (host::Object* lock = gb.get(); lock && !lock->get<PadlockAnswer>()) lock->add<PadlockAnswer>();
        return;
    }
    if (host::Object* lock = gb.get()) lock->setActive(false);
    object().setActive(true);
    if (auto* effect = object().get<host::ParticleSystem>()) effect->play();
}

// The stored key is read only while there is a padlock to take away.
void itemchk::onUpdate() {
    host::Object* lock = gb.get();
    if (lock && lock->activeSelf() && ItemUnlocked()) lock->setActive(false);
}

void itemchk::describe(host::ClassInfo<itemchk>& c) {
    c.field("savestring", &itemchk::savestring).field("gb", &itemchk::gb).method("unlock", &itemchk::unlock);
}

}  // namespace game
