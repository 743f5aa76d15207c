/*
 * Runs the room's door, oven, coffee machine and juicer from button taps, and takes in items
 * dropped on the oven and the jug. Taps flip picture and button states, and timed calls or
 * routines finish the work later. The oven area reaches the room through the shared _instance,
 * which onStart must have set before food is accepted, and works its door through the same toggle
 * as the button. The jug area only makes fruit a child of the jug, and JuiceRotate finds it there
 * when the juicer stops.
 */
#include "rooms/Cafeteria.h"

#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/services/PrefStore.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<Cafeteria> Cafeteria::_instance;

namespace {

host::Button& doorButton(host::Animation& door) {
    return need(door.object().getInChildren<host::Button>(true), "Button of MainDoor");
}

// The coffee machine's button sits two levels above the stream.
host::Button& coffeeButton(host::Image& stream) {
    // With the layout button, holder, stream, the first step up reaches the holder and the second
    // the button. A missing level yields null for need to deal with.
    host::Object* up = stream.object().parent();
    up = up ? up->parent() : nullptr;
    return need(up ? up->get<host::Button>() : nullptr, "Button two levels above CoffeeLayer");
}

// Takes the carried object out of the hand, if it is `o`.
void release(host::Object& o) {
    // The comparison is by object, so some other item being carried stays in the hand.
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance())
        if (hand->draggedObject.get() == &o) hand->draggedObject.reset();
}

}  // namespace

void Cafeteria::onStart() {
    // Written only when the key is absent, so a stored 1 survives and the oven hint stays used up.
    if (!host::prefs().hasKey(kFirstTimeKey)) host::prefs().setInt(kFirstTimeKey, 0);
    // The first room to start takes the slot, and a later one leaves it alone while it is set.
    if (!_instance.get()) _instance.reset(this);
}

// The button rests for 2 s from the tap, so the door animation can't be restarted by tapping in
// that time.
void Cafeteria::MainDoorClicked() {
    logFailures([&] {
        host::Animation& door = need(MainDoor, "MainDoor");
        door.play();
        doorButton(door).setEnabled(false);
        invoke("DoorBtnEnabled", 2);
    });
}

void Cafeteria::DoorBtnEnabled() { doorButton(need(MainDoor, "MainDoor")).setEnabled(true); }

// The food hint shows on the first opening of the oven ever, and never again.
void Cafeteria::OvenBtnController() {
    logFailures([&] {
        host::Image& open = need(OvenDooropen, "OvenDooropen");
        host::Image& closed = need(OvenDoorClose, "OvenDoorClose");
        host::Object& hint = need(OvenitemIndicator, "OvenitemIndicator").object();
        // The closed picture's enabled state is the door's state; there is no separate flag to
        // keep in step.
        if (closed.enabled()) {
            closed.setEnabled(false);
            open.setEnabled(true);
            // Opening puts the light out, but closing leaves it alone, because onTriggerEnter
            // lights it just before it closes the door.
            need(OvenLight, "OvenLight").setEnabled(false);
            if (host::prefs().getInt(kFirstTimeKey, 0) != 0) {
                hint.setActive(false);
            } else {
                // The first opening reads 0, stores 1 and shows the hint. The second reads 1 and
                // hides it.
                host::prefs().setInt(kFirstTimeKey, 1);
                hint.setActive(true);
            }
        } else {
            closed.setEnabled(true);
            open.setEnabled(false);
            hint.setActive(false);
        }
    });
}

// Button and stream swap states for 1 s, and CoffeeMachineBtnEnabled swaps them back.
void Cafeteria::CoffeeMachineClicked() {
    logFailures([&] {
        host::Image& stream = need(CoffeeLayer, "CoffeeLayer");
        coffeeButton(stream).setEnabled(false);
        stream.setEnabled(true);
        invoke("CoffeeMachineBtnEnabled", 1);
    });
}

void Cafeteria::CoffeeMachineBtnEnabled() {
    logFailures([&] {
        host::Image& stream = need(CoffeeLayer, "CoffeeLayer");
        coffeeButton(stream).setEnabled(true);
        stream.setEnabled(false);
    });
}

void Cafeteria::JuicerBtnCliked() {
    logFailures([&] {
        host::Animator& button = need(JuicerBtn, "JuicerBtn");
        host::AudioSource& sound = need(JuicerSound, "JuicerSound");
        // Looked up only as a check, before juicerPlay flips, so a missing image doesn't leave the
        // flag changed.
        need(Juice, "Juice");
        // From false, a tap gives true and starts sound, animation and shaking. The next gives
        // false, and the running routine sees that for itself.
        juicerPlay = !juicerPlay;
        if (!juicerPlay) {
            button.setInteger("Click", 2);
            sound.stop();
        } else {
            sound.play();
            button.setInteger("Click", 1);
            startRoutine(JuiceRotate());
        }
    });
}

// The jug shakes while the juicer runs; when it stops the fruit in the jug is
// gone and the juice shows the next picture of the list (in turn, whatever
// the fruit was).
host::Routine Cafeteria::JuiceRotate() {
    // The flag is tested once per 0.2 s cycle, so the juice can change up to that long after the
    // stopping tap.
    while (juicerPlay) {
        need(Juice, "Juice").object().localScale = {-1, 1, 1};
        co_await host::Seconds(0.1f);
        // Looked up again after the wait, since the image may have gone in the meantime.
        need(Juice, "Juice").object().localScale = {1, 1, 1};
        co_await host::Seconds(0.1f);
    }
    host::Image& juice = need(Juice, "Juice");
    juice.object().localScale = {1, 1, 1};
    if (!DiffertJuice.empty()) {
        // With three pictures, successive stops show 0, 1, 2 and then 0 again. The index moves on
        // only at the end of the routine.
        juice.sprite = entry(DiffertJuice, _tempjuice, "DiffertJuice");
        juice.setEnabled(true);
    }
    host::Object& jug = need(juice.object().parent(), "the jug (parent of Juice)");
    _Jug.reset(&jug);
    engine().log.info(jug.name);
    // Fruit is recognised by its rigid body, which stays on it when the jug takes it in. It is
    // switched off, not destroyed.
    for (host::Rigidbody2D* fruit : jug.getAllInChildren<host::Rigidbody2D>()) fruit->object().setActive(false);
    if (!DiffertJuice.empty()) _tempjuice = (_tempjuice + 1) % int(DiffertJuice.size());
}

void Cafeteria::describe(host::ClassInfo<Cafeteria>& c) {
    c.field("MainDoor", &Cafeteria::MainDoor)
        .field("OvenDooropen", &Cafeteria::OvenDooropen)
        .field("OvenDoorClose", &Cafeteria::OvenDoorClose)
        .field("OvenLight", &Cafeteria::OvenLight)
        .field("OvenIndicator", &Cafeteria::OvenIndicator)
        .field("OvenitemIndicator", &Cafeteria::OvenitemIndicator)
        .field("CoffeeLayer", &Cafeteria::CoffeeLayer)
        .field("JuicerBtn", &Cafeteria::JuicerBtn)
        .field("Juice", &Cafeteria::Juice)
        .field("DiffertJuice", &Cafeteria::DiffertJuice)
        .field("JuicerSound", &Cafeteria::JuicerSound)
        .field("juicerPlay", &Cafeteria::juicerPlay)
        .field("_tempjuice", &Cafeteria::_tempjuice)
        .field("_Jug", &Cafeteria::_Jug)
        .method("MainDoorClicked", &Cafeteria::MainDoorClicked)
        .method("DoorBtnEnabled", &Cafeteria::DoorBtnEnabled)
        .method("OvenBtnController", &Cafeteria::OvenBtnController)
        .method("CoffeeMachineClicked", &Cafeteria::CoffeeMachineClicked)
        .method("CoffeeMachineBtnEnabled", &Cafeteria::CoffeeMachineBtnEnabled)
        .method("JuicerBtnCliked", &Cafeteria::JuicerBtnCliked);
}

// -------------------------------------------------------------------- oven ---

void OvenItemController::onTriggerEnter(host::Collider2D& other) {
    host::Object& item = other.object();
    // Baked food carries kBakedTag instead, so touching the area again doesn't bake it twice.
    if (item.tag != "OvenItem") return;
    Cafeteria* room = Cafeteria::_instance.get();
    if (!room || !room->OvenDooropen.get() || !room->OvenDooropen->enabled()) return;
    release(item);
    // Body and collider rest while the food bakes; Baked turns both on again.
    if (auto* body = item.get<host::Rigidbody2D>()) body->simulated = false;
    if (auto* box = item.get<host::BoxCollider2D>()) box->setEnabled(false);
    item.setParent(&object(), false);
    // Set after the parent, because a local position is measured from it.
    item.localPosition = {-33, 728, 0};
    if (host::Image* hint = room->OvenIndicator.get()) hint->object().setActive(false);
    // Lit before the toggle below, whose closing branch doesn't touch the light.
    if (host::Image* light = room->OvenLight.get()) light->setEnabled(true);
    room->OvenBtnController();
    startRoutine(Baked(host::Ref<host::Object>(&item)));
}

host::Routine OvenItemController::Baked(host::Ref<host::Object> item) {
    co_await host::Seconds(kBakeSeconds);
    Cafeteria* room = Cafeteria::_instance.get();
    // The light goes out before the food is looked up, so it doesn't stay on if the food has
    // vanished.
    if (room)
        if (host::Image* light = room->OvenLight.get()) light->setEnabled(false);
    host::Object& food = need(item, "the baking item");
    if (auto* image = food.get<host::Image>()) image->sprite = bakeItem;
    // Baked, it is food a character can eat (and no longer dough the oven takes).
    food.tag = kBakedTag;
    // This is a toggle: a door still closed since baking began opens here.
    if (room) room->OvenBtnController();
    if (auto* body = food.get<host::Rigidbody2D>()) {
        // Without gravity the food stays where it is put below instead of falling.
        body->gravityScale = 0;
        body->simulated = true;
    }
    if (auto* box = food.get<host::BoxCollider2D>()) {
        box->setEnabled(true);
        box->isTrigger = false;
    }
    DragAndDropOrlo* hand = DragAndDropOrlo::Instance();
    // Without a hand in the scene the food gets no parent.
    food.setParent(hand ? hand->ItemParent.get() : nullptr, false);
    food.localPosition = {-1096, 156, 0};
    if (auto* own = object().get<host::BoxCollider2D>()) own->setEnabled(true);
}

void OvenItemController::describe(host::ClassInfo<OvenItemController>& c) {
    c.field("bakeItem", &OvenItemController::bakeItem);
}

// --------------------------------------------------------------------- jug ---

void JugColliderController::onTriggerEnter(host::Collider2D& other) {
    host::Object& fruit = other.object();
    // The juicer's state isn't checked, so fruit added during a run also disappears when it stops.
    if (fruit.tag != "Fruit") return;
    release(fruit);
    // Collider and body go off so the fruit rests at its fixed place in the jug and no longer
    // takes part in physics.
    other.setEnabled(false);
    if (auto* body = fruit.get<host::Rigidbody2D>()) body->simulated = false;
    fruit.setParent(&object(), false);
    fruit.localPosition = {-7, -14, 0};
}

void JugColliderController::describe(host::ClassInfo<JugColliderController>&) {}

}  // namespace game
