/*
 * Ties an item's visibility to one stored preference, so objects with the same key agree on
 * whether it is unlocked.
 */
#include "rewards/itemchk.h"

#include "host/anim/ParticleSystem.h"
#include "host/services/PrefStore.h"

namespace game {

bool itemchk::ItemUnlocked() const { return host::prefs().getInt(savestring, 0) == 1; }

// Changes the store alone; the padlock goes in a later onUpdate.
void itemchk::unlock() { host::prefs().setInt(savestring, 1); }

void itemchk::onStart() {
    if (!ItemUnlocked()) {
        // Nothing in this class shows the item again after this; gift_Script and GiftToken switch
        // such objects on.
        object().setActive(false);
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
