#pragma once
// The room's one finger-driven hand. It hears every press of the pointer from
// the pointer router (a watcher: pressed, dragged, released). While the pointer
// is held it picks up the movable object the finger reaches: the first thing a
// short ray from the finger meets (the colliders under the finger, top-most
// first, then those within 0.7 units outwards, away from the picture's centre),
// except that an item under the finger at a character's feet (the lowest
// quarter of its box) goes before the character drawn over it. It carries the
// object with the
// finger above every other item of the item layer
// and switches on its tool behaviour (spray, dryer, fire, towel, water
// cannon...). When the pointer lifts it puts the object down: tools stop, the
// object turns solid again and falls under the gravity it got while carried.
// A carried character passes through everything (all its colliders are
// triggers) and gets its room size back when dropped.
//
// What is carried stays inside the picture (whose edges are the walls), and
// what is let go comes down inside it, standing on the furniture it was let
// go in front of. Only what is drawn can be picked up: a strip figure outside
// its strip's window catches no press, and one that is only tapped stays in
// its strip. A tap on a character that stays where it is reaches the prop
// behind it (the router taps what the UI shows there without the character). When a script takes the object out of the hand while the finger
// stays down, the finger goes on to the next thing it is over in the room
// (never the object just taken, nor the panel's figures).
//
// Other scripts see the carried object through trigger contacts, read
// `draggedObject`, and set it to none to take the object out of the hand (the
// object then keeps its trigger collider and gravity; the taker decides what
// becomes of it). Spawned items go under `ItemParent` to be draggable.
#include <vector>

#include "host/core/Math.h"
#include "host/core/PointerRouter.h"
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace host {
class AudioSource;
class BoxCollider2D;
class Object;
class ScrollRect;
}  // namespace host

namespace game {

class PlayerSittingController;

class DragAndDropOrlo : public host::Script, public host::PointerWatcher {
public:
    // The room's controller, registered at its start; none once it is gone.
    static host::Ref<DragAndDropOrlo> _instance;
    static DragAndDropOrlo* Instance() { return _instance.get(); }
    // Takes `o` out of the room's hand when the hand carries it. A prop that
    // takes something lets only that thing go: whatever else the finger carries
    // stays in the hand, to be dropped solid.
    static void letGo(const host::Object& o) {
        if (DragAndDropOrlo* hand = Instance(); hand && hand->draggedObject.get() == &o) hand->draggedObject.reset();
    }

    bool draggingItem = false;                  // a carry is in progress
    host::Ref<host::Object> draggedObject;      // the object in the hand (none: nothing carried)
    host::Vec2 touchOffset;                     // object position minus finger position at pick-up
    host::Ref<host::Object> ItemParent;         // the item layer: carried and spawned items live here
    host::Ref<host::AudioSource> dropSound;     // played on every drop
    host::Ref<host::ScrollRect> CurrentScroll;  // the panel strip; no sideways scrolling while carrying
    host::Ref<host::Object> temp;               // the parent the object had at pick-up (a towel's hook)
    bool IsSitOnChair = false;                  // set by the character scripts when a character takes / leaves a seat
    host::Ref<PlayerSittingController> _tempPlayer;            // the carried character, if any
    std::vector<host::Ref<host::BoxCollider2D>> tempCollider;  // the carried character's box colliders

    // Declared for the scene content; nothing depends on them.
    host::Ref<host::Object> adsCaller;
    int itemsClicked = 0;
    int count = 0;
    static bool showAd;

    // How far the finger reaches past its point, in world units.
    static constexpr float kReach = 0.7f;

    // Whether the primary pointer (a finger, the mouse button) is held.
    bool HasInput() const;
    // The pointer in world coordinates of the main camera (x, y).
    host::Vec2 CurrentTouchPosition() const;
    // One frame of carrying, or a pick-up attempt when nothing is carried, at
    // the pointer's position now (the pointer moments do this themselves).
    void DragOrPickUp();
    // Puts the carried object down.
    void DropItem();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

    // The pointer moments, from the router.
    void pointerPressed(const host::PointerEvent& e) override;
    void pointerDragged(const host::PointerEvent& e) override;
    void pointerReleased(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<DragAndDropOrlo>& c);

private:
    // What this hand picked up last, and the one a script took out of the hand
    // while the finger stays down (never picked up again before the finger lifts).
    host::Ref<host::Object> pickedUp_, justTaken_;
    // Where the pick-up took the object from, to put a panel figure that was
    // only tapped back into its strip.
    host::Ref<host::Object> pickedFrom_;
    host::Vec3 pickedLocal_;
    int pickedSibling_ = 0;
    bool pickedTrigger_ = false;
    host::Vec2 pressScreen_;  // the pointer at the pick-up, screen pixels
    bool pointerMoved_ = false;
    bool pressedOnIt_ = false;
    void dragOrPickUp(host::Vec2 pointer, host::Vec2 screen, bool pressedNow);
    void carry(host::Object& o, host::Vec2 pointer, host::Vec2 screen);
    void pickUp(host::Vec2 pointer, host::Vec2 screen, bool pressedNow);
    void putBackIntoStrip(host::Object& o);
    host::Vec2 tapScreen_;   // where the press began, screen pixels
    bool tapStill_ = false;  // and the pointer has stayed there since
    host::Object* characterDrawnAt(host::Vec2 screen) const;
    // Whether an enabled button is the top-most thing of the UI under the point.
    bool buttonAt(host::Vec2 screen) const;
    void tapThrough(host::Object& character, host::Vec2 screen);
    void setScrolling(bool on);
    void warnMissing(const host::Object& o, const char* what) const;
};

}  // namespace game
