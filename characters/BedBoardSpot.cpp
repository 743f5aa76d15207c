#include "characters/BedBoardSpot.h"

#include <cmath>
#include <string_view>

#include "characters/BedCollider.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PictureBounds.h"
#include "characters/PlayerSittingController.h"
#include "characters/SleepingMatCollider.h"
#include "host/core/Camera.h"
#include "host/physics/PhysicsSystem.h"

namespace game {

namespace {

// The character a contact belongs to: the script sits on the object of the
// collider's body.
PlayerSittingController* characterOf(host::Collider2D& other) {
    host::Rigidbody2D* body = other.attachedRigidbody();
    host::Object& o = body ? body->object() : other.object();
    return o.get<PlayerSittingController>();
}

BedCollider* board() {
    if (BedCollider* b = BedCollider::_instance.get()) return b;
    return host::engine().findObjectOfType<BedCollider>();
}

bool isSeatOrBed(const host::Collider2D& c) {
    std::string_view tag = c.object().tag;
    return tag == "Chair" || tag == "Bed";
}

// Whether a character of width `w` standing anywhere up the view at `x` would
// touch a seat or a bed.
bool nearSeatOrBed(float x, float w, float viewY, float viewHeight) {
    for (host::Collider2D* c : host::physics::overlapBoxAll({x, viewY}, {w, viewHeight}))
        if (isSeatOrBed(*c)) return true;
    return false;
}

// The x nearest to the character's own at which it stands clear of seats and
// beds inside the view; its own x when there is none.
float clearX(const host::Object& character) {
    auto* box = character.get<host::BoxCollider2D>();
    host::Camera* camera = host::Camera::main();
    if (!box || !camera) return character.position().x;
    host::Rect r = box->bounds();
    float x = r.x + r.w / 2;
    host::Vec3 view = camera->object().position();
    host::Vec2 half = camera->halfExtents();
    float leftmost = view.x - half.x + r.w / 2, rightmost = view.x + half.x - r.w / 2;
    constexpr float kStep = 0.05f;  // world units
    for (float d = 0; d <= 2 * half.x; d += kStep)
        for (float candidate : {x + d, x - d})
            if (candidate >= leftmost && candidate <= rightmost && !nearSeatOrBed(candidate, r.w, view.y, 2 * half.y))
                return character.position().x + (candidate - x);
    return character.position().x;
}

}  // namespace

bool BedBoardSpot::mayLieDown(const PlayerSittingController& character) const {
    if (character.inPanel) return false;
    DragAndDropOrlo* hand = character.TmpDrag.get();
    if (!hand || !character.isCarried() || hand->HasInput()) return false;  // not being let go
    if (BedCollider::headIndex(character.object().name) < 0) return false;
    auto* mat = object().get<SleepingMatCollider>();
    if (!mat || !mat->unrolledBy()) return false;
    auto* spot = object().get<host::BoxCollider2D>();
    if (!spot || !spot->enabled()) return false;
    BedCollider* b = board();
    return b && b->canTakeSleeper(object().name);
}

void BedBoardSpot::onTriggerEnter(host::Collider2D& other) { touch(other); }
void BedBoardSpot::onTriggerStay(host::Collider2D& other) { touch(other); }

void BedBoardSpot::touch(host::Collider2D& other) {
    PlayerSittingController* character = characterOf(other);
    if (character && mayLieDown(*character)) lieDown(*character);
}

void BedBoardSpot::lieDown(PlayerSittingController& character) {
    host::Object& o = character.object();
    board()->BedTrigger(o.name, object().name);
    object().get<host::BoxCollider2D>()->setEnabled(false);  // taken until the head is tapped
    // It comes back in its room size, at rest, where it can stand.
    o.localScale = character.myLocalScale;
    if (auto* body = o.get<host::Rigidbody2D>()) body->setVelocity({0, 0});
    host::Vec3 at = o.position();
    at.x = clearX(o);
    o.setPosition(at);
    keepInPicture(o);    // clear of the furniture, but not inside a wall
    o.setActive(false);  // it sleeps as the head under the blanket
}

void BedBoardSpot::describe(host::ClassInfo<BedBoardSpot>&) {}

}  // namespace game
