#pragma once
// The tip of a paint brush. Dipped into a paint pot (tag "Color") it takes
// the pot's name and starts from no paint; rubbed over the picture to paint
// (tag "Color", named "CharacterImgs") it paints the picture in, a little more
// opaque with every physics step of contact. The paint strength is shared by
// every brush tip and every picture.
#include "host/routine/Script.h"

namespace game {

class BurshTipHandler : public host::Script {
public:
    static float tempcolor;  // the paint strength, the alpha the picture shows next

    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerStay(host::Collider2D& other) override;
    void onTriggerExit(host::Collider2D& other) override;

    static void describe(host::ClassInfo<BurshTipHandler>&) {}
};

}  // namespace game
