#pragma once
#include "host/routine/Script.h"

namespace game {

// Closes the gift box `delay` seconds after a tap on it: the popped-up token
// goes back into the box and the box shuts (gift_Script.reset_box). Bound to
// the gift box's button after gift_Script.gift_box.
class GiftBoxCloser : public host::Script {
public:
    float delay = 3;

    void closeLater() { invoke("close", delay); }
    void close();

    static void describe(host::ClassInfo<GiftBoxCloser>& c) {
        c.field("delay", &GiftBoxCloser::delay)
            .method("closeLater", &GiftBoxCloser::closeLater)
            .method("close", &GiftBoxCloser::close);
    }
};

}  // namespace game
