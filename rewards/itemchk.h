#pragma once
// The lock on an unlockable item (a character of the panel, a toy): the item
// stays hidden until the preference under `savestring` is 1. `gb` stands in
// for it while it is locked (a padlock at its place).
//
// A room's key (`Unlock_Boy3_Toys`) opens that room's lock; a thing won in any
// room is also stored under its own key, `Won_<thing>` (`Won_Boy3`), which
// opens its locks in every room. A room key found set (stored by an earlier
// version, which kept the rooms apart) sets the thing's key on sight.
#include <string>

#include "host/routine/Script.h"

namespace game {

class itemchk : public host::Script {
public:
    std::string savestring;
    host::Ref<host::Object> gb;

    void onStart() override;
    void onUpdate() override;

    bool ItemUnlocked() const;
    void unlock();

    // The thing a room key locks: "Unlock_Boy3_Toys" and "Unlock_Boy3" give
    // "Boy3"; the sea's own "Unlock_SeaGirl2" gives "Girl2".
    static std::string thingOf(const std::string& roomKey);
    // Its key in every room: "Won_Boy3"; empty for a key of another form.
    static std::string wonKey(const std::string& roomKey);

    static void describe(host::ClassInfo<itemchk>& c);
};

}  // namespace game
