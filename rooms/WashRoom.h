#pragma once
// The washroom: a main door, a vacuum cleaner, a towel rail with a loose
// towel, a lotion bottle, a bath tap whose water runs behind a curtain, two
// wash basins that fill and drain, three squeezable bath toys, a toilet cabin
// with two door leaves, a flush lever and a toilet-roll holder. One handler
// per prop, bound to the props' buttons in the scene.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class BoxCollider2D;
class Image;
}  // namespace host

namespace game {

class WashRoom : public host::Script {
public:
    static host::Ref<WashRoom> _instance;  // read by the towel rail's drop zone

    // --- set in the scene ---
    host::Ref<host::Object> Partical;            // the bath tap's water effect
    host::Ref<host::Image> TapWater, TapWater2;  // TapWater2 carries the running-water sound
    host::Ref<host::Image> CurtainOpen, CurtainClose;
    host::Ref<host::Image> BasinTapWater, BasinTapWater2;  // each carries its running-water sound
    host::Ref<host::Image> BasinWater, BasinWater2;        // the level shows through the alpha
    host::Ref<host::Image> TowelStand, TowelStandEmpty;
    host::Ref<host::Object> Towel;
    host::Ref<host::Image> ToiletWater;
    host::Ref<host::Image> FlushLeverOn, FlushLeverOff;
    host::Ref<host::Image> DoorL, DoorR, OpenDoorL, OpenDoorR;
    host::Ref<host::Object> ToiletPaperTemplates;
    host::Ref<host::Object> ToiletPaperPosition;
    host::Ref<host::BoxCollider2D> ToiletSeatCollider;
    host::Ref<host::Animation> Vacuum;
    host::Ref<host::Image> Frog, Frog1, Duck, Duck1, Osworld, Osworld1;
    host::Ref<host::Object> openDoor, CloseDoor;

    // --- state ---
    bool WaterFlow = false;
    bool waterOn = false, waterOff = false;
    bool water2_On = false, water2_Off = false;
    float _waterColor = 0, _waterColor2 = 0;
    int Count = 0;

    void onStart() override;

    void MainDoorClicked();
    void VacuumClicked();
    void VacuumBtnEnabled();
    void TowelClicked();
    void LotionClicked();
    void TubTapClicked();
    void CurtainClicked();
    void BasinTapClicked(int _tempTap);
    void ToysClicked(int _tempToy);
    void FrogEnabled();
    void DuckEnabled();
    void OsworldEnabled();
    void ToiletDoorClicked();
    void Flush();
    void FlushEnbaled();
    void ToiletRollerClicked();

    static void describe(host::ClassInfo<WashRoom>& c);

private:
    host::Routine WaterFlowAnimation();
    // One basin's level routine: fills while `on`, then drains while `off`.
    host::Routine BasinLevel(bool WashRoom::*on, bool WashRoom::*off, float WashRoom::*level,
                             host::Ref<host::Image> WashRoom::*water);
    void swapToy(host::Ref<host::Image>& rest, host::Ref<host::Image>& squeezed, bool toSqueezed);
    host::RoutineHandle flow_;
};

}  // namespace game
