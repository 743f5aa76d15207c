#pragma once
// The bathroom: a toilet with a flush lever, a shower with a curtain,
// squeezable sponge toys and a row of wash basins whose taps turn and whose
// basins fill while they run and drain when they are off.
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animator;
class AudioSource;
class Image;
class ParticleSystem;
}  // namespace host

namespace game {

class BathScene : public host::Script {
public:
    struct SpongeCharacters {
        host::Ref<host::Image> myImage;                // its object carries the toy's button
        host::AssetRef<host::Sprite> normal, presses;  // at rest, squeezed
        static void describe(host::RecordInfo<SpongeCharacters>& r);
    };
    struct BasinItems {
        host::Ref<host::Object> tap;         // the handle; the first basin's carries the running-water sound
        host::Ref<host::Animator> tapWater;  // on the image of the water running from the tap
        host::Ref<host::Image> basinWater;   // shown through its alpha
        static void describe(host::RecordInfo<BasinItems>& r);
    };

    // --- set in the scene ---
    host::Ref<host::Object> flushTankLever;  // carries a button
    host::Ref<host::Image> flushWater;
    host::Ref<host::ParticleSystem> showerParticle;
    host::Ref<host::AudioSource> showerSound;
    host::Ref<host::Object> curtainOff, curtainOn;  // drawn aside / drawn closed
    host::Ref<host::Object> particles;              // holds the shower's particle effects
    std::vector<SpongeCharacters> sp;
    std::vector<BasinItems> bi;

    // --- state ---
    bool tapWater = false;  // the shower runs

    void onStart() override;

    void FlushLeverClicked();
    void ResetFlushLever();
    void TapClicked();
    void CurtainClicked();
    void SpongeToysClicked(int index);
    void BasinTapClicked(int index);

    host::Routine ResetToys(int index);
    host::Routine WaterOn(int index);
    host::Routine Wateroff(int index);

    static void describe(host::ClassInfo<BathScene>& c);

private:
    // Per basin, the level routine that runs (fill or drain).
    struct Level {
        host::RoutineHandle fill, drain;
    };
    std::vector<Level> levels_;
    Level& levelOf(int index);
    bool basinRuns(const BasinItems& basin) const;
};

}  // namespace game
