#pragma once
// The lock on an unlockable item (a character of the panel, a toy): the item
// stays hidden until the preference under `savestring` is 1. `gb` stands in
// for it while it is locked (a padlock at its place).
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

    static void describe(host::ClassInfo<itemchk>& c);
};

}  // namespace game
