#pragma once
// The waste bin: a bin item (tag "BinItem" or "Eatable3Parts") let go into it
// leaves the hand and drops inside; the bin's clip plays and ends by calling
// BinItemsDestroy, which empties the bin.
#include "host/routine/Script.h"

namespace game {

class BinController : public host::Script {
public:
    void Dealy();
    void BinItemsDestroy();

    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<BinController>& c);
};

}  // namespace game
