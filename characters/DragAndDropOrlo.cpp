#include "characters/DragAndDropOrlo.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "characters/PictureBounds.h"
#include "characters/PlayerSittingController.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/core/Camera.h"
#include "host/core/Engine.h"
#include "host/core/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/UiSystem.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<DragAndDropOrlo> DragAndDropOrlo::_instance;
bool DragAndDropOrlo::showAd = false;

namespace {

// What the finger may touch without picking it up: fixed furniture, the
// character panel, targets that other scripts react to, a character's face.
constexpr std::array<std::string_view, 9> kFixedTags = {
    "surface", "Chair", "CharacterPanel", "Bucket", "Finish", "Face", "WaterItems", "Bee", "Bed"};

bool isFixed(const host::Object& o) {
    return o.name == "PlayerPosition" || std::find(kFixedTags.begin(), kFixedTags.end(), o.tag) != kFixedTags.end();
}

bool isBrushOrDryer(const host::Object& o) { return o.name == "ToothBursh" || o.name == "Hair Dryer"; }

// The particle effect on an object's first child (a dryer's air, a water gun's jet).
host::ParticleSystem* firstChildEffect(const host::Object& o) {
    host::Object* c = o.child(0);
    return c ? c->get<host::ParticleSystem>() : nullptr;
}

bool isCharacter(const host::Object& o) {
    return o.get<PlayerSittingController>() || o.getByClassName("PlayerController");
}

// A collider inside a scroll view is drawn (and so can be touched) only
// within the view's window.
bool drawnAt(const host::Collider2D& c, host::Vec2 point) {
    for (const host::Object* o = &c.object(); o; o = o->parent())
        if (auto* scroll = o->get<host::ScrollRect>(); scroll && scroll->enabled())
            if (!scroll->viewportBounds().contains(point)) return false;
    return true;
}

// An object let go low in front of a piece of furniture or the floor stands on
// it, instead of being left deep inside it (from where the physics would push
// it out sideways, into a wall): lifted onto the top of every fixed surface it
// collides with whose top lies inside the picture, below its own top (the
// walls reach above the picture).
void standOnSurfaces(host::Object& o) {
    auto* box = o.get<host::BoxCollider2D>();
    if (!box || box->isTrigger) return;
    auto* physics = host::engine().system<host::PhysicsSystem>();
    host::Rect b = box->bounds(), view = pictureRect();
    float lift = 0;
    for (host::Collider2D* c : host::physics::overlapAreaAll({b.x, b.y}, {b.x + b.w, b.y + b.h}, host::kAllLayers,
                                                             host::QueryTriggers::Ignore)) {
        if (c->attachedRigidbody() || c->object().isChildOf(&o)) continue;
        if (physics && !physics->layersCollide(c->object().layer, o.layer)) continue;
        host::Rect s = c->bounds();
        float top = s.y + s.h;
        if (top < b.y + b.h && top < view.y + view.h) lift = std::max(lift, top - b.y);
    }
    if (lift > 0) o.translate({0, lift, 0});
}

host::ScrollRect* stripAround(const host::Object* o) {
    for (; o; o = o->parent())
        if (auto* scroll = o->get<host::ScrollRect>()) return scroll;
    return nullptr;
}

// The lowest part of a character's box, its feet, where a thing on the floor
// beside them shows through.
constexpr float kFeetShare = 0.25f;
bool atFeet(const host::Object& character, host::Vec2 point) {
    auto* box = character.get<host::BoxCollider2D>();
    if (!box) return false;
    host::Rect b = box->bounds();
    return point.y < b.y + b.h * kFeetShare;
}

// The object a hit on `c` would pick up: the body it belongs to, when neither
// the collider nor the body is fixed and the body has a box collider.
host::Object* pickableOf(const host::Collider2D& c) {
    if (isFixed(c.object())) return nullptr;
    host::Rigidbody2D* body = c.attachedRigidbody();
    if (!body) return nullptr;  // a collider without a body is scenery
    host::Object& o = body->object();
    if (isFixed(o) || !o.get<host::BoxCollider2D>()) return nullptr;
    return &o;
}

}  // namespace

void DragAndDropOrlo::onStart() { _instance.reset(this); }

void DragAndDropOrlo::onEnable() { engine().pointer().watch(*this, *this); }

void DragAndDropOrlo::onDisable() { engine().pointer().unwatch(*this); }

bool DragAndDropOrlo::HasInput() const { return engine().input.pointerHeld(); }

host::Vec2 DragAndDropOrlo::CurrentTouchPosition() const {
    host::Vec2 screen = engine().input.pointerPosition();
    host::Vec3 world = need(host::Camera::main(), "main camera").screenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

void DragAndDropOrlo::pointerPressed(const host::PointerEvent& e) {
    tapScreen_ = e.screenPosition;
    tapStill_ = true;
    dragOrPickUp(e.worldPosition, e.screenPosition, true);
}

void DragAndDropOrlo::pointerDragged(const host::PointerEvent& e) {
    if ((e.screenPosition - tapScreen_).length() > host::UiSystem::kDragThreshold) tapStill_ = false;
    dragOrPickUp(e.worldPosition, e.screenPosition, false);
}

void DragAndDropOrlo::pointerReleased(const host::PointerEvent&) {
    justTaken_.reset();
    setScrolling(true);
    if (draggingItem) {
        DropItem();
    } else if (tapStill_) {
        // A tap that picked nothing up, on the edge of a character's picture
        // (outside its body): the prop behind it still gets the tap.
        if (host::Object* character = characterDrawnAt(tapScreen_)) tapThrough(*character, tapScreen_);
    }
    tapStill_ = false;
}

bool DragAndDropOrlo::buttonAt(host::Vec2 screen) const {
    host::PointerHit top = engine().pointer().hitAt(screen, host::PointerLayerOrder::Ui);
    for (host::Object* o = top.object; o; o = o->parent())
        if (auto* b = o->get<host::Button>(); b && b->enabled()) return true;
    return false;
}

host::Object* DragAndDropOrlo::characterDrawnAt(host::Vec2 screen) const {
    host::PointerHit top = engine().pointer().hitAt(screen, host::PointerLayerOrder::Ui);
    for (host::Object* o = top.object; o; o = o->parent())
        if (isCharacter(*o)) return o;
    return nullptr;
}

// Between the release and the drop of the same frame the physics steps first:
// the object already lands as a solid body.
void DragAndDropOrlo::onPhysicsStep() {
    if (HasInput()) return;
    if (host::Object* o = draggedObject.get())
        if (auto* box = o->get<host::BoxCollider2D>()) box->isTrigger = false;
}

void DragAndDropOrlo::DragOrPickUp() {
    const host::Input& input = engine().input;
    dragOrPickUp(CurrentTouchPosition(), input.pointerPosition(), input.pointerPressed());
}

void DragAndDropOrlo::dragOrPickUp(host::Vec2 pointer, host::Vec2 screen, bool pressedNow) {
    host::Object* o = draggedObject.get();
    if (o && draggingItem) {
        carry(*o, pointer, screen);
        return;
    }
    // A script took the carried object out of the hand (the panel, a face): the
    // finger goes on to the next object it is over, but never picks the one just
    // taken up again from where it was put.
    if (draggingItem) {
        draggingItem = false;
        justTaken_ = pickedUp_;
    }
    pickUp(pointer, screen, pressedNow);
}

void DragAndDropOrlo::setScrolling(bool on) {
    if (host::ScrollRect* scroll = CurrentScroll.get()) scroll->horizontal = on;
}

void DragAndDropOrlo::warnMissing(const host::Object& o, const char* what) const {
    engine().log.warning("DragAndDropOrlo: '" + o.name + "' has no " + what);
}

void DragAndDropOrlo::carry(host::Object& o, host::Vec2 pointer, host::Vec2 screen) {
    setScrolling(false);
    host::Vec2 at = pointer + touchOffset;
    o.setPosition({at.x, at.y, 0});
    // A finger at the screen's edge or a mouse that left the window does not
    // take the object out of the picture.
    keepInPicture(o);
    if ((screen - pressScreen_).length() > host::UiSystem::kDragThreshold) pointerMoved_ = true;
    if (auto* body = o.get<host::Rigidbody2D>()) body->gravityScale = 1;

    if (auto* character = o.get<PlayerSittingController>()) {
        _tempPlayer.reset(character);
        character->inPanel = false;
        tempCollider.clear();
        for (auto* c : o.getAllInChildren<host::BoxCollider2D>(true)) {
            c->isTrigger = true;
            tempCollider.emplace_back(c);
        }
        if (IsSitOnChair) character->ChairColliderOn();
        // Taken off a slide halfway: the ride's animation stops moving it.
        if (auto* ride = o.get<host::Animator>(); ride && ride->enabled()) ride->setEnabled(false);
    }

    if (isBrushOrDryer(o))
        if (auto* sound = o.get<host::AudioSource>(); sound && !sound->isPlaying()) sound->play();

    if (host::Object* layer = ItemParent.get()) o.setParent(layer, true);
}

void DragAndDropOrlo::pickUp(host::Vec2 pointer, host::Vec2 screen, bool pressedNow) {
    // What the finger reaches: a ray from the finger outwards (from the world
    // origin through the finger) of kReach, which meets the colliders under the
    // finger first (top-most first), then the nearest ones along it.
    std::vector<host::RaycastHit2D> hits = host::physics::raycastAll(pointer, pointer, kReach);
    std::erase_if(hits, [&](const host::RaycastHit2D& h) {
        if (!drawnAt(*h.collider, h.distance > 0 ? h.point : pointer)) return true;
        // After a take-out the finger goes on to the next thing in the room, not
        // to the panel's figures (the one just put back into a strip among them).
        host::Object* taken = justTaken_.get();
        return taken && (h.collider->object().isChildOf(taken) || stripAround(&h.collider->object()));
    });
    if (hits.empty()) return;
    // The reach is for a finger that lands just short of a thing; a finger on
    // a button (the water dispenser, a tap) is for the button, not for the
    // glass beside it.
    if (hits.front().distance > 0 && buttonAt(screen)) return;
    // Only the first hit counts (an item under an excluded one is not picked
    // up), but a character's box is not drawn everywhere it reaches: at its
    // feet the floor shows between and beside them, so an item under the
    // finger there is what the child sees, and goes first.
    host::Object* picked = pickableOf(*hits.front().collider);
    if (picked && isCharacter(*picked) && hits.front().distance == 0 && atFeet(*picked, pointer)) {
        for (const host::RaycastHit2D& h : hits) {
            if (h.distance > 0) break;
            host::Object* item = pickableOf(*h.collider);
            if (item && !isCharacter(*item) && !item->isChildOf(picked)) {
                picked = item;
                break;
            }
        }
    }
    if (!picked) return;
    host::Object& o = *picked;
    host::Rigidbody2D* body = o.get<host::Rigidbody2D>();
    auto* box = o.get<host::BoxCollider2D>();
    if (!body || !box) return;

    draggingItem = true;
    draggedObject.reset(&o);
    pickedUp_.reset(&o);
    pickedFrom_.reset(o.parent());
    pickedLocal_ = o.localPosition;
    pickedSibling_ = o.siblingIndex();
    pickedTrigger_ = box->isTrigger;
    pressScreen_ = screen;
    pointerMoved_ = false;
    // Only a press that lands on the object is a tap on it (not a finger that
    // slid onto it, or that stayed down after the hand was emptied).
    pressedOnIt_ = pressedNow;
    host::Vec3 position = o.position();
    touchOffset = position.xy() - pointer;
    _tempPlayer.reset();  // set again by the carry frames when this is a character
    tempCollider.clear();
    // Off from the pick-up on: the strip reads its flag before the first carry frame runs.
    setScrolling(false);

    if (o.tag == "Fire") {
        if (auto* anim = o.get<host::Animation>())
            anim->play();
        else
            warnMissing(o, "Animation");
        if (host::Object* flame = o.child(0))
            flame->setRotationZ(-20);
        else
            warnMissing(o, "child 0");
    }

    body->simulated = true;
    box->isTrigger = true;  // it passes through everything while carried
    temp.reset(o.parent());

    if (o.tag == "Towel") {
        if (host::Object* hook = temp.get()) {
            if (auto* image = hook->get<host::Image>()) image->setEnabled(false);
            if (host::Object* bare = hook->child(0))
                if (auto* image = bare->get<host::Image>()) image->setEnabled(true);
        }
        if (auto* image = o.get<host::Image>()) image->setEnabled(true);
    }
    if (o.name == "Dryer") {
        if (auto* air = firstChildEffect(o))
            air->play();
        else
            warnMissing(o, "particle effect on child 0");
    }
    if (o.tag == "Spray") {
        if (auto* anim = o.get<host::Animation>())
            anim->play();
        else
            warnMissing(o, "Animation");
    }
    if (o.name == "WaterCannon") o.localRotationZ = 30;
    if (o.name == "Garoo") {
        if (auto* jet = firstChildEffect(o)) {
            if (!jet->isPlaying()) jet->play();
        } else {
            warnMissing(o, "particle effect on child 0");
        }
    }

    if (auto* sound = o.get<host::AudioSource>(); sound && !sound->isPlaying()) sound->play();

    if (host::Object* layer = ItemParent.get()) o.setParent(layer, true);
    o.setAsLastSibling();  // drawn above every other item
    o.localPosition.z = 1;
    host::Vec3 world = o.position();
    o.setPosition({world.x, world.y, 1});
}

void DragAndDropOrlo::DropItem() {
    host::Object* dropped = draggedObject.get();
    // A panel figure that was only tapped (no carry frame cleared its panel
    // state or moved it) stays in its strip as it was.
    if (dropped && !pointerMoved_ && pickedFrom_ && stripAround(pickedFrom_.get())) {
        auto* sitting = dropped->get<PlayerSittingController>();
        bool inStrip = sitting ? sitting->inPanel : true;
        if (inStrip && isCharacter(*dropped)) {
            putBackIntoStrip(*dropped);
            return;
        }
    }
    bool tappedCharacter = dropped && !pointerMoved_ && pressedOnIt_ && isCharacter(*dropped);

    if (host::Object* o = draggedObject.get()) {
        draggingItem = false;
        o->localPosition.z = 1;
        o->localRotationZ = 0;

        if (o->tag == "Fire") {
            if (auto* anim = o->get<host::Animation>()) anim->stop();
            if (host::Object* flame = o->child(0)) flame->setRotationZ(8.514f);
            if (host::Object* glow = o->child(1)) glow->localScale = {0, 0, 0};
        }

        if (host::AudioSource* sound = dropSound.get()) sound->play();
        if (auto* box = o->get<host::BoxCollider2D>()) box->isTrigger = false;

        if (o->name == "Dryer")
            if (auto* air = firstChildEffect(*o)) air->stop();
        if (o->tag == "Spray")
            if (auto* anim = o->get<host::Animation>()) anim->stop();
        if (o->name == "WaterCannon") o->localRotationZ = 0;
        if (o->name == "Net") o->localRotationZ = -60;
        if (o->name == "Garoo")
            if (auto* jet = firstChildEffect(*o); jet && jet->isPlaying()) jet->stop();

        if (auto* sound = o->get<host::AudioSource>(); sound && sound->isPlaying()) sound->stop();

        // A towel goes back onto the hook it was taken from and hangs there.
        if (o->tag == "Towel") {
            if (host::Object* hook = temp.get()) {
                if (auto* image = hook->get<host::Image>()) image->setEnabled(true);
                if (host::Object* bare = hook->child(0))
                    if (auto* image = bare->get<host::Image>()) image->setEnabled(false);
                if (auto* image = o->get<host::Image>()) image->setEnabled(false);
                if (auto* body = o->get<host::Rigidbody2D>()) {
                    body->gravityScale = 0;
                    body->setVelocity({0, 0});
                }
                o->setParent(hook, true);
                o->localPosition = {0, 30, 0};
                draggedObject.reset();
            } else {
                warnMissing(*o, "hook to return to");
            }
        }
    }

    // A character gets its room size back and turns solid again (only the
    // character this carry picked up: one taken out of the hand is left as
    // its taker put it).
    host::Object* o = draggedObject.get();
    PlayerSittingController* character = _tempPlayer.get();
    if (o && character && character->gameObject() == o) {
        for (auto* c : o->getAllInChildren<host::BoxCollider2D>(true)) c->isTrigger = false;
        o->localScale = character->myLocalScale;
    }
    // Grown back to its room size (or put down at the picture's edge), all of
    // it stays in view.
    if (o) {
        keepInPicture(*o);
        standOnSurfaces(*o);
    }
    _tempPlayer.reset();
    tempCollider.clear();
    draggedObject.reset();
    if (tappedCharacter && o) tapThrough(*o, pressScreen_);
}

void DragAndDropOrlo::putBackIntoStrip(host::Object& o) {
    o.setParent(pickedFrom_.get(), false);
    o.setSiblingIndex(pickedSibling_);
    o.localPosition = pickedLocal_;
    if (auto* box = o.get<host::BoxCollider2D>()) box->isTrigger = pickedTrigger_;
    draggingItem = false;
    draggedObject.reset();
    _tempPlayer.reset();
    tempCollider.clear();
}

// A tap on a character that stays where it is reaches the prop behind it: the
// router taps what the UI shows there without the character's pictures.
void DragAndDropOrlo::tapThrough(host::Object& character, host::Vec2 screen) {
    if (characterDrawnAt(screen) != &character) return;  // the UI had the tap itself
    engine().pointer().tapAt(screen, host::PointerLayerOrder::Ui, &character);
}

void DragAndDropOrlo::describe(host::ClassInfo<DragAndDropOrlo>& c) {
    c.field("draggingItem", &DragAndDropOrlo::draggingItem)
        .field("draggedObject", &DragAndDropOrlo::draggedObject)
        .field("touchOffset", &DragAndDropOrlo::touchOffset)
        .field("ItemParent", &DragAndDropOrlo::ItemParent)
        .field("dropSound", &DragAndDropOrlo::dropSound)
        .field("CurrentScroll", &DragAndDropOrlo::CurrentScroll)
        .field("temp", &DragAndDropOrlo::temp)
        .field("IsSitOnChair", &DragAndDropOrlo::IsSitOnChair)
        .field("_tempPlayer", &DragAndDropOrlo::_tempPlayer)
        .field("tempCollider", &DragAndDropOrlo::tempCollider)
        .field("adsCaller", &DragAndDropOrlo::adsCaller)
        .field("itemsClicked", &DragAndDropOrlo::itemsClicked)
        .field("count", &DragAndDropOrlo::count)
        .method("DragOrPickUp", &DragAndDropOrlo::DragOrPickUp)
        .method("DropItem", &DragAndDropOrlo::DropItem);
}

}  // namespace game
