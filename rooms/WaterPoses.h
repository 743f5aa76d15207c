#pragma once
// Characters in the water take a water pose: the picture of their standing
// pose is swapped for a swimming or a surfing one of the same size and head
// (so the standing overlays, eyes, mouth and worn things, still fit), and is
// given back as soon as they leave the water: carried off, back in the panel,
// seated, asleep or off the thing that gave the pose. A kid's dress overlay
// hides while the pose shows (its sleeves belong to the standing arms).
//
// With `everywhere` set, every character let go in the room is in the water
// (under the sea) and takes `pose`; otherwise only a rider of one of `riders`
// is, and takes the pose of the same index in `riderPoses`. A pose's picture
// is found in `poses` by the standing picture's path with "_stand." replaced
// by "_" + pose + "." (art/characters/Boy1_stand.png -> Boy1_surf.png); a
// character without one keeps standing.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace game {

class PlayerSittingController;

class WaterPoses : public host::Script {
public:
    std::vector<host::AssetRef<host::Sprite>> poses;
    bool everywhere = false;
    std::string pose = "swim";
    std::vector<host::Ref<host::Object>> riders;
    std::vector<std::string> riderPoses;

    void onUpdate() override;

    // The pose `character` should show now, empty for its own standing picture.
    std::string poseFor(const PlayerSittingController& character) const;

    static void describe(host::ClassInfo<WaterPoses>& c);

private:
    struct Posed {
        host::Ref<host::Object> character;
        host::AssetRef<host::Sprite> stand;  // its own standing picture
        std::string pose;
        host::Ref<host::Object> hiddenDress;
    };
    host::AssetRef<host::Sprite> pictureFor(const std::string& standPath, const std::string& pose) const;
    void apply(host::Object& character, const std::string& pose);
    std::vector<Posed> posed_;
};

}  // namespace game
