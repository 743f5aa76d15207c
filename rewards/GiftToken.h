#pragma once
// A picture in the gift box of what one lock gives (a character's head, a
// toy). The token carries the lock's itemchk; once the gift box has shown it
// and its key is unlocked, it also shows `shows` (the character in the panel,
// the toy in the room), which carry their own itemchk with the same key.
#include <vector>

#include "host/routine/Script.h"

namespace game {

class GiftToken : public host::Script {
public:
    std::vector<host::Ref<host::Object>> shows;

    void onUpdate() override;

    static void describe(host::ClassInfo<GiftToken>& c) { c.field("shows", &GiftToken::shows); }

private:
    bool shown_ = false;
};

}  // namespace game
