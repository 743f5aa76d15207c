#pragma once
// A prop that changes its picture on each tap: two looks that alternate, or a
// list of looks shown in turn. Some props also count toward an achievement
// ("Screen" in the TV lounge, the flowers and plants).
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}  // namespace host

namespace game {

class ChangeSpritesOnClick : public host::Script {
public:
    struct Points {
        const char* key;
        float points;
    };
    // The achievement a tap on a prop of this name adds to in the scene of
    // this build index (key null: none).
    static Points pointsFor(const std::string& name, int buildIndex);

    // --- set in the scene ---
    host::AssetRef<host::Sprite> Image1, Image2;              // a two-state prop
    std::vector<host::AssetRef<host::Sprite>> ChangeSprites;  // a many-state prop (else empty)

    // --- state ---
    host::Ref<host::Image> MyImage;
    int tempIndex = 0;

    void onStart() override;

    void Clicked();
    void EnableOrDisableImage();
    void FillGlass();

    static void describe(host::ClassInfo<ChangeSpritesOnClick>& c);
};

}  // namespace game
