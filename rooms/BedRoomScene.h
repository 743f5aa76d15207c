#pragma once
// The bedroom: a robot, a radio, a rocking horse, a rocking chair, balloons
// and a bed whose sheet shows a sleeper while a character lies in it.
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class Image;
}  // namespace host

namespace game {

class BedRoomScene : public host::Script {
public:
    host::Ref<host::Animation> robot, radio, horse, chair;
    std::vector<host::Ref<host::Animation>> balloons;
    host::Ref<host::Image> bedSheet;
    host::AssetRef<host::Sprite> bedSheetNormal, bedSheetPerson;  // empty bed, bed with a sleeper

    void onStart() override;

    void BalloonsClicked(int index);
    void RobotClicked();
    void RadioClicked();
    void HorseClicked();
    void ChairClciked();
    // Called by the character that lies down in the bed / leaves it.
    void SleepingBedSheet();
    void NormalBedSheet();

    static void describe(host::ClassInfo<BedRoomScene>& c);
};

}  // namespace game
