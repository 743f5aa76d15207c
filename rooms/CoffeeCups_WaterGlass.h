#pragma once
// A cup or glass that can be filled and emptied: it shows its full or its
// empty picture at the picture's native size.
#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}

namespace game {

class CoffeeCups_WaterGlass : public host::Script {
public:
    host::AssetRef<host::Sprite> empty, full;  // set in the scene
    host::Ref<host::Image> myImage;            // its own image, taken on start

    void onStart() override;
    // 1 full, 2 empty, anything else keeps the picture; the image then takes
    // its picture's native size.
    void ChangeSprite(int index);

    static void describe(host::ClassInfo<CoffeeCups_WaterGlass>& c);
};

}  // namespace game
