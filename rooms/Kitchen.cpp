/*
 * Handles the taps on the kitchen's props, each handler changing images, animations or active
 * objects directly. Props with a running time, the car and the milk machine, switch their button
 * off, and a delayed call switches it on again. The sink works differently: a tap sets flags and
 * starts a routine that moves the water level in steps while those flags hold. Opening or closing
 * the fridge also switches the physics of what lies inside. The current picture of each cycling
 * prop is held in an index that points at the next one to show.
 */
#include "rooms/Kitchen.h"

#include <string>

#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<Kitchen> Kitchen::Instance;

namespace {

// Shows the picture `index` of `list` and advances the index, back to 0 after the last.
void showNext(host::Image& image, const Kitchen::Sprites& list, int& index, bool nativeSize, const char* listName) {
    image.sprite = entry(list, index, listName);
    if (nativeSize) image.setNativeSize();
    // The size becomes an int before 1 is taken off, so the comparison is signed. With 3 pictures
    // the index runs 0, 1, 2, 0; with one it stays at 0.
    index = index >= int(list.size()) - 1 ? 0 : index + 1;
}

// An open / closed pair: the open one shown means open.
void swapOpenClosed(host::Object& open, host::Object& closed) {
    // Read before either object changes, because the next line alters the answer. The closed
    // object gets the open one's old state, so the two end up opposite even if they started alike.
    bool wasOpen = open.activeInHierarchy();
    open.setActive(!wasOpen);
    closed.setActive(wasOpen);
}

// Accepts a null object, so a missing parent is reported in the same way as a missing button.
host::Button& buttonOn(host::Object* o, const char* what) { return need(o ? o->get<host::Button>() : nullptr, what); }

void setWhiteAlpha(host::Image& image, float alpha) { image.color = host::Color{1, 1, 1, alpha}; }

}  // namespace

void Kitchen::onStart() {
    // A Kitchen that starts while Instance is already set leaves it alone.
    if (!Instance) Instance.reset(this);
}

// ------------------------------------------------------------------ props ---
// The tap handlers (all but CarClicked) write a failure's message to the log
// at error level and end there.

void Kitchen::DoorClicked(int _temp) {
    // 1 is the left door and 2 the right; any other number only plays the sound.
    logFailures([&] {
        playObjectSound(ObjectSound::Door);
        if (_temp == 1)
            swapOpenClosed(need(leftOpen, "leftOpen"), need(leftClose, "leftClose"));
        else if (_temp == 2)
            swapOpenClosed(need(RightOpen, "RightOpen"), need(RightClose, "RightClose"));
    });
}

// Both carpets draw on the same list but keep separate indexes, so each goes through the pictures
// at its own pace.
void Kitchen::CarpetClicked(int _tempCarpet) {
    logFailures([&] {
        playClick();
        if (_tempCarpet == 1)
            showNext(need(Carpet, "Carpet"), Carpets, _tempCarpetIndex, true, "Carpets");
        else if (_tempCarpet == 2)
            showNext(need(Carpet2, "Carpet2"), Carpets, _tempCarpetIndex2, true, "Carpets");
    });
}

// Works like the carpets, except that the image keeps its size whatever the new picture measures.
void Kitchen::PlantClicked(int _tempPot) {
    logFailures([&] {
        playClick();
        if (_tempPot == 1)
            showNext(need(Flower, "Flower"), Plants, _tempFlowerIndex, false, "Plants");
        else if (_tempPot == 2)
            showNext(need(Flower2, "Flower2"), Plants, _tempFlowerIndex2, false, "Plants");
    });
}

void Kitchen::PicClicked() {
    logFailures([&] {
        playClick();
        showNext(need(Pic, "Pic"), _pics, _tempPicIndex, false, "_pics");
    });
}

// One tap starts the horse and the next stops it. The choice depends on whether the animation is
// playing, so a horse that has run to its end starts again on the next tap.
void Kitchen::HorseClicked() {
    logFailures([&] {
        host::Animation& horse = need(Horse, "Horse");
        if (horse.isPlaying()) {
            playClick();
            horse.stop();
        } else {
            playObjectSound(ObjectSound::Horse);
            horse.play();
        }
    });
}

void Kitchen::ToyClicked() {
    logFailures([&] {
        playClick();
        host::Animation& toy = need(Toy, "Toy");
        if (toy.isPlaying())
            toy.stop();
        else
            toy.play();
    });
}

// ------------------------------------------------------------------- car ---

void Kitchen::CarClicked() {
    host::Animation& car = need(Car, "Car");
    // Looked up before anything moves, so a car without a button does not drive off with no way to
    // lock it.
    host::Button& button = buttonOn(car.gameObject(), "Button of Car");
    car.play();
    CarMoveTyre = true;
    // Locked for the whole 5 s drive, so a second tap cannot queue another CarStop that would cut
    // a later drive short.
    button.setEnabled(false);
    invoke("CarStop", 5);
}

void Kitchen::CarStop() {
    // Cleared first, so the tyres stop turning even if the car or its button cannot be found
    // below.
    CarMoveTyre = false;
    host::Animation& car = need(Car, "Car");
    buttonOn(car.gameObject(), "Button of Car").setEnabled(true);
    car.stop();
}

// A fixed turn per frame while the car drives.
void Kitchen::onUpdate() {
    if (!CarMoveTyre) return;
    // The turn is per frame and not scaled by time: 300 a second at 60 frames per second, 150 at
    // 30. A missing tyre is skipped.
    for (const auto& tyre : {Tyre1, Tyre2})
        if (host::Object* t = tyre.get()) t->localRotationZ -= 5;
}

// ------------------------------------------------------------------ sink ---

void Kitchen::SinkController(int _IsOn) {
    logFailures([&] {
        // 1 turns the tap on and 2 turns it off; other values change nothing and start no routine.
        if (_IsOn != 1 && _IsOn != 2) return;
        // Image and sound are both fetched before the flags change, so a missing one leaves the
        // tap as it was.
        host::Image& water = need(WaterFromTap, "WaterFromTap");
        host::AudioSource& running = need(water.object().get<host::AudioSource>(), "AudioSource of WaterFromTap");
        bool on = _IsOn == 1;
        // The two flags are set as opposites, and before the routine starts, since it reads them
        // straight away to choose between filling and draining.
        _Start = on;
        _Stop = !on;
        water.setEnabled(on);
        if (on)
            running.play();
        else
            running.stop();
        startRoutine(WaterFallStart());
    });
}

// Every tap starts one of these and none is stopped: each steps while its test
// holds, so routines left from earlier taps step alongside the newest one. The
// test reads the picture, the step changes the level, and the picture follows
// the level after each wait.
host::Routine Kitchen::WaterFallStart() {
    // From an empty sink one routine alone takes about ten steps of 0.1, roughly a second, to
    // reach full. The images are fetched again after each wait instead of being held across it.
    while (_Start && need(SinkWater, "SinkWater").color.a < 1) {
        waterLayerColor += 0.1f;
        co_await host::Seconds(0.1f);
        setWhiteAlpha(need(SinkWater, "SinkWater"), waterLayerColor);
        setWhiteAlpha(need(Bubbles, "Bubbles"), waterLayerColor);
    }
    // A routine that was still filling when the tap was turned off drops out of the loop above and
    // drains here. The reverse does not happen: one that is draining when the tap is turned on
    // simply ends, and the routine of the new tap does the filling.
    while (_Stop && need(SinkWater, "SinkWater").color.a > 0) {
        waterLayerColor -= 0.1f;
        co_await host::Seconds(0.1f);
        setWhiteAlpha(need(SinkWater, "SinkWater"), waterLayerColor);
        setWhiteAlpha(need(Bubbles, "Bubbles"), waterLayerColor);
    }
}

// ---------------------------------------------------------------- fridge ---

void Kitchen::FrigDoorClicked() {
    logFailures([&] {
        host::Object& contents = need(frigItemsContainer, "frigItemsContainer");
        // Both lists are rebuilt on each tap, because items can be put into or taken out of the
        // fridge between taps.
        bxc.clear();
        rb.clear();
        // Goes through the container's children one by one, so a collider on the container itself
        // is left alone.
        for (const auto& item : contents.children()) {
            for (auto* c : item->getAllInChildren<host::BoxCollider2D>()) bxc.emplace_back(c);
            for (auto* b : item->getAllInChildren<host::Rigidbody2D>()) rb.emplace_back(b);
        }
        playObjectSound(ObjectSound::Door);
        host::Object& open = need(DoorOpen, "DoorOpen");
        host::Object& closed = need(DoorClose, "DoorClose");
        if (open.activeInHierarchy()) {
            open.setActive(false);
            closed.setActive(true);
            // Behind the closed door the items can no longer be touched or bumped into.
            for (auto& c : bxc)
                if (c) c->setEnabled(false);
            for (auto& b : rb)
                if (b) {
                    // With their colliders off nothing would hold the items up, so gravity and
                    // motion are stopped too, or they would fall through the shelves.
                    b->gravityScale = 0;
                    b->setVelocity({0, 0});
                }
        } else {
            open.setActive(true);
            closed.setActive(false);
            // Only the colliders come back. Gravity stays at 0, so the items remain where they
            // were when the door closed.
            for (auto& c : bxc)
                if (c) c->setEnabled(true);
        }
    });
}

// ---------------------------------------------------------- milk machine ---

void Kitchen::MilkMachineClicked() {
    logFailures([&] {
        // All four parts are fetched before anything changes, so a missing one cannot leave the
        // machine pouring with its button locked.
        host::Image& stream = need(Falling, "Falling");
        host::Image& splash = need(Falling_Colliding, "Falling_Colliding");
        host::Button& button = buttonOn(stream.object().parent(), "Button of the milk machine");
        host::Image& cup = need(Cup, "Cup");
        playObjectSound(ObjectSound::Pour);
        stream.setEnabled(true);
        splash.setEnabled(true);
        button.setEnabled(false);
        // The cup is full from the start of the pour, and MachineOn does not touch it, so it stays
        // full afterwards.
        cup.sprite = FullCup;
        invoke("MachineOn", 2.5f);
    });
}

// Ends the pour, despite its name: stream and splash go off, and the button works again 2.5 s
// after the tap.
void Kitchen::MachineOn() {
    host::Image& stream = need(Falling, "Falling");
    stream.setEnabled(false);
    need(Falling_Colliding, "Falling_Colliding").setEnabled(false);
    buttonOn(stream.object().parent(), "Button of the milk machine").setEnabled(true);
}

// ----------------------------------------------------------------- bread ---

void Kitchen::BreadClicked() {
    logFailures([&] {
        host::Object& board = need(BreadPosition, "BreadPosition");
        // Any child of the board counts as a slice, so the next one can be cut only when the last
        // has been moved to another parent or removed.
        if (board.childCount() > 0) {
            engine().log.info("Finish First Slice Than Make Other ");
            return;
        }
        // Created as a child of the board, which is what makes the check above see it on the next
        // tap.
        host::Object* slice = engine().instantiate(need(BreadSliceTemplates, "BreadSliceTemplates"), &board);
        slice->localPosition = {0, 0, 0};
        playObjectSound(ObjectSound::Slice);
    });
}

// --------------------------------------------------------------- describe ---

void Kitchen::describe(host::ClassInfo<Kitchen>& c) {
    // The names "CarStop" and "MachineOn" are also passed to invoke as plain strings, which the
    // compiler does not check, so both places must be renamed together.
    c.field("leftOpen", &Kitchen::leftOpen)
        .field("leftClose", &Kitchen::leftClose)
        .field("RightOpen", &Kitchen::RightOpen)
        .field("RightClose", &Kitchen::RightClose)
        .field("Carpets", &Kitchen::Carpets)
        .field("Carpet", &Kitchen::Carpet)
        .field("Carpet2", &Kitchen::Carpet2)
        .field("Plants", &Kitchen::Plants)
        .field("Flower", &Kitchen::Flower)
        .field("Flower2", &Kitchen::Flower2)
        .field("Horse", &Kitchen::Horse)
        .field("Toy", &Kitchen::Toy)
        .field("Car", &Kitchen::Car)
        .field("Tyre1", &Kitchen::Tyre1)
        .field("Tyre2", &Kitchen::Tyre2)
        .field("BreadSliceTemplates", &Kitchen::BreadSliceTemplates)
        .field("BreadPosition", &Kitchen::BreadPosition)
        .field("WaterFromTap", &Kitchen::WaterFromTap)
        .field("SinkWater", &Kitchen::SinkWater)
        .field("Bubbles", &Kitchen::Bubbles)
        .field("Pic", &Kitchen::Pic)
        .field("_pics", &Kitchen::_pics)
        .field("frigItemsContainer", &Kitchen::frigItemsContainer)
        .field("DoorOpen", &Kitchen::DoorOpen)
        .field("DoorClose", &Kitchen::DoorClose)
        .field("Falling", &Kitchen::Falling)
        .field("Falling_Colliding", &Kitchen::Falling_Colliding)
        .field("Cup", &Kitchen::Cup)
        .field("FullCup", &Kitchen::FullCup)
        .field("CarMoveTyre", &Kitchen::CarMoveTyre)
        .field("_tempCarpetIndex", &Kitchen::_tempCarpetIndex)
        .field("_tempCarpetIndex2", &Kitchen::_tempCarpetIndex2)
        .field("_tempFlowerIndex", &Kitchen::_tempFlowerIndex)
        .field("_tempFlowerIndex2", &Kitchen::_tempFlowerIndex2)
        .field("_tempPicIndex", &Kitchen::_tempPicIndex)
        .field("_Start", &Kitchen::_Start)
        .field("_Stop", &Kitchen::_Stop)
        .field("waterLayerColor", &Kitchen::waterLayerColor)
        .field("bxc", &Kitchen::bxc)
        .field("rb", &Kitchen::rb)
        .method("DoorClicked", &Kitchen::DoorClicked)
        .method("CarpetClicked", &Kitchen::CarpetClicked)
        .method("PlantClicked", &Kitchen::PlantClicked)
        .method("PicClicked", &Kitchen::PicClicked)
        .method("HorseClicked", &Kitchen::HorseClicked)
        .method("ToyClicked", &Kitchen::ToyClicked)
        .method("CarClicked", &Kitchen::CarClicked)
        .method("CarStop", &Kitchen::CarStop)
        .method("SinkController", &Kitchen::SinkController)
        .method("FrigDoorClicked", &Kitchen::FrigDoorClicked)
        .method("MilkMachineClicked", &Kitchen::MilkMachineClicked)
        .method("MachineOn", &Kitchen::MachineOn)
        .method("BreadClicked", &Kitchen::BreadClicked);
}

}  // namespace game
