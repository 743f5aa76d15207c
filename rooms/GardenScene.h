#pragma once
// The garden: flower beds that grow from a seed packet and two waterings,
// balloons that fly off when tapped, the table of plant kinds.
//
// A bed moves forward only, within one visit: empty, planted (isStage1, the
// packet's label shows), sprouting (isStage2: 1.5 s later the sprout), grown
// (isStage3: 1.5 s later the full plant, opaque, instead of the sprout).
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class Image;
}  // namespace host

namespace game {

class GardenScene : public host::Script {
public:
    struct Plants {
        std::string name;
        host::AssetRef<host::Sprite> stage1Stick, Stage1Flower;                 // the sprout: stem and small flower
        host::AssetRef<host::Sprite> stage2Stick, Stage2Flower, Stage2Flower2;  // kept with the kind
        static void describe(host::RecordInfo<Plants>& r);
    };

    std::vector<host::Ref<host::Animation>> balloons;
    std::vector<Plants> plantsItems;

    // Seed 0 grows as the second kind, seed 1 as the first, any other seed n as kind n.
    static int plantIndexFor(int seed) { return seed == 0 ? 1 : seed == 1 ? 0 : seed; }

    void onStart() override;
    void BalloonClicked(int index);

    static void describe(host::ClassInfo<GardenScene>& c);
};

class PlantGrowController : public host::Script {
public:
    host::Ref<host::Image> tempPlant;                             // the grown plant, or the faint preview
    std::vector<host::AssetRef<host::Sprite>> tempPlantsSprites;  // grown picture per seed number
    host::Ref<host::Object> stick;                                // the sprout: stem image, first child the flower
    host::Ref<host::Image> seedBag;                               // the planted packet's label
    int enterSeed = 0;
    bool isStage1 = false, isStage2 = false, isStage3 = false;
    host::Ref<GardenScene> mainScript;

    bool planted() const { return isStage1 || isStage2 || isStage3; }

    void onStart() override;
    void ShowTempPlant(int spriteIndex, bool status);
    // The timed steps of a watering; they run on the script that starts them (the cannon).
    host::Routine ShowStage1Plant();
    host::Routine ShowStage2Plant();

    static void describe(host::ClassInfo<PlantGrowController>& c);
};

}  // namespace game
