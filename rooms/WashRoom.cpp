/*
 * Runs the washroom's props from tap handlers. A typical handler works inside logFailures: it
 * looks up its parts through need, plays a sound, then switches images or objects to their other
 * state. Vacuum, toys and flush undo themselves through invoke, which names the restoring method
 * by string. The tub tap and the basins run coroutines steered by member flags, and the two basins
 * share one routine that is told which members to use. WaterFlow links two props: the tub tap sets
 * it, and the curtain reads it to decide whether the Partical effect shows.
 */
#include "rooms/WashRoom.h"

#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

// Set by the first washroom to start and kept while that one lives.
host::Ref<WashRoom> WashRoom::_instance;

namespace {

// The audio source sits on the same object as the water image, so picture and sound are found
// through one reference. The text names the missing part if there is none.
host::AudioSource& soundOn(host::Image& image, const char* what) {
    return need(image.object().get<host::AudioSource>(), what);
}

// The first button on the vacuum's object or among its children.
host::Button& vacuumButton(host::Animation& vacuum) {
    // Used both to switch the button off and to find it again 2 s later, so both calls must arrive
    // at the same button. Another button placed ahead of it would be switched instead.
    return need(vacuum.object().getInChildren<host::Button>(true), "Button of Vacuum");
}

}  // namespace

void WashRoom::onStart() {
    // A second washroom does not take over while the first still lives.
    if (!_instance.get()) _instance.reset(this);
}

void WashRoom::MainDoorClicked() {
    logFailures([&] {
        host::Object& open = need(openDoor, "openDoor");
        host::Object& closed = need(CloseDoor, "CloseDoor");
        playObjectSound(ObjectSound::Door);
        // Read before either object changes, since both new states come from it. With the door
        // open, the open picture goes off and the closed one on; the next tap reverses that.
        bool wasOpen = open.activeInHierarchy();
        open.setActive(!wasOpen);
        closed.setActive(wasOpen);
    });
}

void WashRoom::VacuumClicked() {
    logFailures([&] {
        host::Animation& vacuum = need(Vacuum, "Vacuum");
        playObjectSound(ObjectSound::VacumeCleaner);
        vacuum.play();
        // The button is off while the vacuum runs, so further taps cannot restart the clip or
        // queue more timers. VacuumBtnEnabled turns it on again.
        vacuumButton(vacuum).setEnabled(false);
        invoke("VacuumBtnEnabled", 2);
    });
}

void WashRoom::VacuumBtnEnabled() {
    logFailures([&] {
        // The cleaner's sound is ended here by hand, together with the 2 s run.
        stopSound();
        vacuumButton(need(Vacuum, "Vacuum")).setEnabled(true);
    });
}

void WashRoom::TowelClicked() {
    logFailures([&] {
        playClick();
        // These are fixed states, not a toggle: a repeated tap changes nothing more, and no method
        // of this class hangs the towel back.
        need(TowelStandEmpty, "TowelStandEmpty").setEnabled(true);
        need(TowelStand, "TowelStand").setEnabled(false);
        need(Towel, "Towel").setActive(true);
    });
}

void WashRoom::LotionClicked() { playObjectSound(ObjectSound::WaterDropSound); }

// ---------------------------------------------------------------- bath tap ---

void WashRoom::TubTapClicked() {
    logFailures([&] {
        // All four parts are looked up before WaterFlow changes, so a missing one leaves the tap
        // as it was.
        host::Image& frame1 = need(TapWater, "TapWater");
        host::Image& frame2 = need(TapWater2, "TapWater2");
        host::AudioSource& running = soundOn(frame2, "AudioSource of TapWater2");
        host::Object& effect = need(Partical, "Partical");
        if (!WaterFlow) {
            // Set before the routine starts, because its loop tests this flag first and would
            // otherwise end without alternating the frames.
            WaterFlow = true;
            // Two routines at once would switch the same frames out of step.
            stopRoutine(flow_);
            flow_ = startRoutine(WaterFlowAnimation());
            frame1.setEnabled(true);
            frame2.setEnabled(true);
            effect.setActive(true);
            running.play();
        } else {
            WaterFlow = false;
            // The routine is cut off in the middle of a wait, so its own closing lines do not run;
            // the frames are hidden below instead.
            stopRoutine(flow_);
            frame1.setEnabled(false);
            frame2.setEnabled(false);
            effect.setActive(false);
            running.stop();
        }
    });
}

// Both frames show right after the tap; from then on they alternate every 0.2 s.
host::Routine WashRoom::WaterFlowAnimation() {
    // One pass takes 0.4 s: the second frame alone from 0.2 s, the first alone from 0.4 s, the
    // second again from 0.6 s. The flag is tested between passes, not within one.
    while (WaterFlow) {
        co_await host::Seconds(0.2f);
        need(TapWater, "TapWater").setEnabled(false);
        need(TapWater2, "TapWater2").setEnabled(true);
        co_await host::Seconds(0.2f);
        need(TapWater, "TapWater").setEnabled(true);
        need(TapWater2, "TapWater2").setEnabled(false);
    }
    // Reached when the flag falls without the routine being stopped; the pass under way finishes
    // first, so this can come up to 0.4 s later.
    need(TapWater, "TapWater").setEnabled(false);
    need(TapWater2, "TapWater2").setEnabled(false);
}

void WashRoom::CurtainClicked() {
    logFailures([&] {
        host::Image& open = need(CurtainOpen, "CurtainOpen");
        host::Image& closed = need(CurtainClose, "CurtainClose");
        host::Object& effect = need(Partical, "Partical");
        playObjectSound(ObjectSound::Curtain);
        // The open image alone decides the state; the closed one is set to its opposite.
        if (open.enabled()) {
            open.setEnabled(false);
            closed.setEnabled(true);
            // A drawn curtain hides the effect but leaves WaterFlow alone, so the water goes on
            // running behind it.
            effect.setActive(false);
        } else {
            open.setEnabled(true);
            closed.setEnabled(false);
            // Brings the effect back only if the tub tap is still on.
            effect.setActive(WaterFlow);
        }
    });
}

// ------------------------------------------------------------------ basins ---

void WashRoom::BasinTapClicked(int _tempTap) {
    logFailures([&] {
        // Other numbers do nothing, which lets the choices below treat "not first" as the second
        // basin.
        if (_tempTap != 1 && _tempTap != 2) return;
        bool first = _tempTap == 1;
        host::Image& tapWater = first ? need(BasinTapWater, "BasinTapWater") : need(BasinTapWater2, "BasinTapWater2");
        host::AudioSource& running = soundOn(tapWater, "AudioSource of the basin tap water");
        // References to the chosen basin's members, so the assignments below write to the object
        // itself. After a tap the two flags are opposite, as BasinLevel has one loop for each.
        bool& on = first ? waterOn : water2_On;
        bool& off = first ? waterOff : water2_Off;
        bool wasRunning = tapWater.enabled();
        tapWater.setEnabled(!wasRunning);
        // Both flags are set before the routine starts, because they decide which of its loops
        // runs.
        on = !wasRunning;
        off = wasRunning;
        if (wasRunning)
            running.stop();
        else
            running.play();
        // The routine gets pointers to members rather than references to locals, which would be
        // gone by the time it resumes.
        if (first)
            startRoutine(
                BasinLevel(&WashRoom::waterOn, &WashRoom::waterOff, &WashRoom::_waterColor, &WashRoom::BasinWater));
        else
            startRoutine(BasinLevel(&WashRoom::water2_On, &WashRoom::water2_Off, &WashRoom::_waterColor2,
                                    &WashRoom::BasinWater2));
    });
}

// Each tap starts one of these without stopping older ones, and the level is
// not clamped: a fill ends a hair above 1, a drain from there near -0.1 (shown
// as empty).
host::Routine WashRoom::BasinLevel(bool WashRoom::*on, bool WashRoom::*off, float WashRoom::*level,
                                   host::Ref<host::Image> WashRoom::*water) {
    // The level moves before the wait and the image after it, so the picture follows 0.2 s behind.
    // Filling from 0 takes ten steps, about 2 s. A full basin with the tap still on passes over
    // the drain loop too, and the routine ends.
    while (this->*on && this->*level < 1) {
        this->*level += 0.1f;
        co_await host::Seconds(0.2f);
        need(this->*water, "BasinWater").color = host::Color{1, 1, 1, this->*level};
    }
    // A fill that is turned off halfway falls through to here and drains from the level it
    // reached. The reverse does not hold: a drain that is interrupted ends the routine, and the
    // filling is done by the one the new tap started.
    while (this->*off && this->*level > 0) {
        this->*level -= 0.1f;
        co_await host::Seconds(0.2f);
        need(this->*water, "BasinWater").color = host::Color{1, 1, 1, this->*level};
    }
}

// -------------------------------------------------------------------- toys ---

void WashRoom::swapToy(host::Ref<host::Image>& rest, host::Ref<host::Image>& squeezed, bool toSqueezed) {
    // One of the pair shows at a time. Both states are set outright, so repeating a call does no
    // harm.
    need(rest, "toy at rest").setEnabled(!toSqueezed);
    need(squeezed, "toy squeezed").setEnabled(toSqueezed);
}

void WashRoom::ToysClicked(int _tempToy) {
    logFailures([&] {
        // Each toy has its own restoring method, so toys tapped within the same second return to
        // rest independently. Numbers other than 1 to 3 are ignored.
        switch (_tempToy) {
            case 1:
                playObjectSound(ObjectSound::ToyFrog);
                swapToy(Frog, Frog1, true);
                invoke("FrogEnabled", 1);
                break;
            case 2:
                playObjectSound(ObjectSound::Toy);
                swapToy(Duck, Duck1, true);
                invoke("DuckEnabled", 1);
                break;
            case 3:
                playObjectSound(ObjectSound::Toy);
                swapToy(Osworld, Osworld1, true);
                invoke("OsworldEnabled", 1);
                break;
            default: break;
        }
    });
}

// Run by name 1 s after the tap; a new name must also go into the invoke string and into describe.
void WashRoom::FrogEnabled() { swapToy(Frog, Frog1, false); }
void WashRoom::DuckEnabled() { swapToy(Duck, Duck1, false); }
void WashRoom::OsworldEnabled() { swapToy(Osworld, Osworld1, false); }

// ------------------------------------------------------------------ toilet ---

void WashRoom::ToiletDoorClicked() {
    logFailures([&] {
        host::Image& left = need(DoorL, "DoorL");
        host::Image& right = need(DoorR, "DoorR");
        host::Image& openLeft = need(OpenDoorL, "OpenDoorL");
        host::Image& openRight = need(OpenDoorR, "OpenDoorR");
        // The collider's whole object is switched, not just the component.
        host::Object& seat = need(ToiletSeatCollider, "ToiletSeatCollider").object();
        playObjectSound(ObjectSound::Door);
        // The closed left door stands for all four images. If it shows, the tap opens: both closed
        // doors go off and both open ones on.
        bool opening = left.enabled();
        left.setEnabled(!opening);
        right.setEnabled(!opening);
        openLeft.setEnabled(opening);
        openRight.setEnabled(opening);
        // The seat is active only while the doors are open, so it cannot be reached through closed
        // ones.
        seat.setActive(opening);
    });
}

void WashRoom::Flush() {
    logFailures([&] {
        host::Image& off = need(FlushLeverOff, "FlushLeverOff");
        host::Image& on = need(FlushLeverOn, "FlushLeverOn");
        host::Image& water = need(ToiletWater, "ToiletWater");
        // Set outright rather than toggled, so a second tap during the flush keeps the lever down
        // and the water showing.
        off.setEnabled(false);
        on.setEnabled(true);
        water.setEnabled(true);
        playObjectSound(ObjectSound::Flush);
        invoke("FlushEnbaled", 1);
    });
}

void WashRoom::FlushEnbaled() {
    // Puts back the three images that Flush changed. The method's spelling is repeated in the
    // invoke string and in describe, and all of them must agree.
    need(FlushLeverOff, "FlushLeverOff").setEnabled(true);
    need(FlushLeverOn, "FlushLeverOn").setEnabled(false);
    need(ToiletWater, "ToiletWater").setEnabled(false);
}

void WashRoom::ToiletRollerClicked() {
    logFailures([&] {
        playObjectSound(ObjectSound::TissueOut);
        // The sound comes before this test, so an empty roller still sounds. Starting from 0,
        // counts 0 to 4 each give a sheet, five in all; at 5 the tap ends here. No method of this
        // class lowers the count.
        if (Count > 4) return;
        host::Object& place = need(ToiletPaperPosition, "ToiletPaperPosition");
        host::Object* sheet = engine().instantiate(need(ToiletPaperTemplates, "ToiletPaperTemplates"), &place);
        // Puts the sheet at its parent's origin, whatever offset the template has, so sheets lie
        // on top of each other.
        sheet->localPosition = {0, 0, 0};
        // Counted last, so a tap that fails on a missing part does not use up a sheet.
        ++Count;
    });
}

// ---------------------------------------------------------------- describe ---

void WashRoom::describe(host::ClassInfo<WashRoom>& c) {
    // Besides the scene references, the running state is listed here: tap flags, basin levels and
    // the sheet count. The methods that invoke calls by string stand among the tap handlers under
    // exactly those names. The routine handle flow_ and the helpers that take arguments of their
    // own, such as swapToy and BasinLevel, are left out.
    c.field("Partical", &WashRoom::Partical)
        .field("TapWater", &WashRoom::TapWater)
        .field("TapWater2", &WashRoom::TapWater2)
        .field("CurtainOpen", &WashRoom::CurtainOpen)
        .field("CurtainClose", &WashRoom::CurtainClose)
        .field("BasinTapWater", &WashRoom::BasinTapWater)
        .field("BasinTapWater2", &WashRoom::BasinTapWater2)
        .field("BasinWater", &WashRoom::BasinWater)
        .field("BasinWater2", &WashRoom::BasinWater2)
        .field("TowelStand", &WashRoom::TowelStand)
        .field("TowelStandEmpty", &WashRoom::TowelStandEmpty)
        .field("Towel", &WashRoom::Towel)
        .field("ToiletWater", &WashRoom::ToiletWater)
        .field("FlushLeverOn", &WashRoom::FlushLeverOn)
        .field("FlushLeverOff", &WashRoom::FlushLeverOff)
        .field("DoorL", &WashRoom::DoorL)
        .field("DoorR", &WashRoom::DoorR)
        .field("OpenDoorL", &WashRoom::OpenDoorL)
        .field("OpenDoorR", &WashRoom::OpenDoorR)
        .field("ToiletPaperTemplates", &WashRoom::ToiletPaperTemplates)
        .field("ToiletPaperPosition", &WashRoom::ToiletPaperPosition)
        .field("ToiletSeatCollider", &WashRoom::ToiletSeatCollider)
        .field("Vacuum", &WashRoom::Vacuum)
        .field("Frog", &WashRoom::Frog)
        .field("Frog1", &WashRoom::Frog1)
        .field("Duck", &WashRoom::Duck)
        .field("Duck1", &WashRoom::Duck1)
        .field("Osworld", &WashRoom::Osworld)
        .field("Osworld1", &WashRoom::Osworld1)
        .field("openDoor", &WashRoom::openDoor)
        .field("CloseDoor", &WashRoom::CloseDoor)
        .field("WaterFlow", &WashRoom::WaterFlow)
        .field("waterOn", &WashRoom::waterOn)
        .field("waterOff", &WashRoom::waterOff)
        .field("water2_On", &WashRoom::water2_On)
        .field("water2_Off", &WashRoom::water2_Off)
        .field("_waterColor", &WashRoom::_waterColor)
        .field("_waterColor2", &WashRoom::_waterColor2)
        .field("Count", &WashRoom::Count)
        .method("MainDoorClicked", &WashRoom::MainDoorClicked)
        .method("VacuumClicked", &WashRoom::VacuumClicked)
        .method("VacuumBtnEnabled", &WashRoom::VacuumBtnEnabled)
        .method("TowelClicked", &WashRoom::TowelClicked)
        .method("LotionClicked", &WashRoom::LotionClicked)
        .method("TubTapClicked", &WashRoom::TubTapClicked)
        .method("CurtainClicked", &WashRoom::CurtainClicked)
        .method("BasinTapClicked", &WashRoom::BasinTapClicked)
        .method("ToysClicked", &WashRoom::ToysClicked)
        .method("FrogEnabled", &WashRoom::FrogEnabled)
        .method("DuckEnabled", &WashRoom::DuckEnabled)
        .method("OsworldEnabled", &WashRoom::OsworldEnabled)
        .method("ToiletDoorClicked", &WashRoom::ToiletDoorClicked)
        .method("Flush", &WashRoom::Flush)
        .method("FlushEnbaled", &WashRoom::FlushEnbaled)
        .method("ToiletRollerClicked", &WashRoom::ToiletRollerClicked);
}

}  // namespace game
