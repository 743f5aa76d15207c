#include "characters/PlayerSittingController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "characters/DragAndDropOrlo.h"
#include "characters/PictureBounds.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

// Where a seat puts the character, by the seat's name. The character is first
// placed 0.5 world units above the seat.
struct SeatPlacement {
    enum class Parent { Unchanged, Seat, SeatFirstChild };
    std::string_view name;
    Parent parent = Parent::Unchanged;
    std::optional<host::Vec3> localPosition = {};
    bool unitScale = false;
    bool noRotation = false;
    bool tub = false;
};

using P = SeatPlacement::Parent;
constexpr SeatPlacement kSeats[] = {
    {"SeatCoverOff", P::Seat},
    {"Horse", P::Seat},
    {"TubCollider", P::Seat, host::Vec3{50, -50, 0}, false, false, true},
    {"Chair5_BackLayer", P::Seat},
    {"Chair6_BackLayer", P::Seat},
    {"Chair_Eating_Beach", P::Seat, host::Vec3{0, -108, 0}},
    {"Plane", P::SeatFirstChild, host::Vec3{0, -40, 0}},
    {"Swing1", P::Seat, host::Vec3{0, -285, 0}, true},
    {"Swing2", P::Seat, host::Vec3{0, -285, 0}, true},
    {"CsaLeft", P::Seat, host::Vec3{0, 0, 0}, false, true},
    {"CsaRight", P::Seat, host::Vec3{0, 0, 0}, false, true},
};

const SeatPlacement* seatNamed(std::string_view name) {
    for (const SeatPlacement& s : kSeats)
        if (s.name == name) return &s;
    return nullptr;
}

DragAndDropOrlo* roomHand() {
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance()) return hand;
    return host::engine().findObjectOfType<DragAndDropOrlo>();
}

host::Rigidbody2D& bodyOf(host::Object& o) { return need(o.get<host::Rigidbody2D>(), "Rigidbody2D of the character"); }

// A fixed share of a blink cycle (0 to 1.3 s) taken from the character's name
// and place, the same on every run.
float blinkPhase(const host::Object& o) {
    size_t h = std::hash<std::string>{}(o.name);
    h ^= size_t(std::lround(o.position().x * 100.0f)) * 0x9e3779b97f4a7c15ull;
    return float(h % 14) / 10.0f;
}

}  // namespace

// ------------------------------------------------------------- life ---

void PlayerSittingController::onStart() {
    TmpDrag.reset(roomHand());
    BDS.reset();
    engine().forEachActive([this](host::Object& o) {
        for (auto& c : o.components())
            if (c->className() == names::BedRoomScene) {
                BDS.reset(c.get());
                return false;
            }
        return true;
    });
    cloneScript = std::make_unique<GenerateClone>();
    myLocalScale = object().localScale;
    // Each character starts its blinking at a moment of its own, so a room
    // full of them does not blink in one frame.
    showClosedEyes(false);
    scheduleBlink("CloseEyes", 1.0f + blinkPhase(object()));
    startRoutine(chking(), "chking");
}

bool PlayerSittingController::isCarried() const {
    DragAndDropOrlo* hand = TmpDrag.get();
    return hand && hand->draggedObject.get() == &object();
}

// ------------------------------------------------------------ blink ---

void PlayerSittingController::showClosedEyes(bool shown) {
    need(Eyes, "Eyes").setEnabled(shown);
    need(SittingEyes, "SittingEyes").setEnabled(shown);
}

// At most one blink step is pending: a new one replaces the one still waiting.
void PlayerSittingController::scheduleBlink(const char* step, float delay) {
    cancelInvoke("OpenEyes");
    cancelInvoke("CloseEyes");
    if (step) invoke(step, delay);
}

void PlayerSittingController::OpenEyes() {
    if (isSleeping) return;
    showClosedEyes(false);
    scheduleBlink("CloseEyes", 1.0f);
}

void PlayerSittingController::CloseEyes() {
    showClosedEyes(true);
    scheduleBlink(isSleeping ? nullptr : "OpenEyes", 0.4f);
}

// ------------------------------------------------------------ poses ---

void PlayerSittingController::setPose(bool sitting) { game::setPose(object(), sitting); }

void PlayerSittingController::stopFalling() {
    host::Rigidbody2D& rb = bodyOf(object());
    rb.gravityScale = 0;
    rb.setVelocity({0, 0});
}

// ---------------------------------------------------------- contacts ---

void PlayerSittingController::onTriggerEnter(host::Collider2D& other) {
    host::Object& o = other.object();
    if (o.tag == "PickAbleItems" && !isCarried() && !inPanel) {
        o.setActive(false);
        PickAbleItemsActivated(&o);
    }
    if (o.tag == "CharacterPanel" && isCarried() && !inPanel) {
        need(TmpDrag, "TmpDrag").draggedObject.reset();
        inPanel = true;
        stopFalling();
        need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the character").isTrigger = true;
        host::Object& panel = need(o.parent(), "parent of the panel collider");
        host::Object& strip = need(panel.child(1), "second child of the panel");
        host::ScrollRect& scroll = need(strip.get<host::ScrollRect>(), "ScrollRect of the panel strip");
        returnToStrip(need(scroll.content, "content of the panel strip"));
    }
    if (o.tag == "Bed" && !inPanel && !isCarried()) lieIn(o);
}

// Back in the strip the character takes its panel size again and the next
// place in the row, after the last of the others (keeping its world size and
// the spot where it touched the panel would leave a room-sized character
// half outside the strip).
void PlayerSittingController::returnToStrip(host::Object& content) {
    std::vector<host::Object*> others;
    for (auto& ch : content.children())
        if (ch.get() != gameObject()) others.push_back(ch.get());
    object().setParent(&content, false);
    object().localScale = myLocalScale;
    object().localRotationZ = 0;
    if (others.empty()) {
        object().localPosition = {0, 0, 0};
        return;
    }
    float spacing = others.size() >= 2 ? std::fabs(others[1]->localPosition.x - others[0]->localPosition.x)
                                       : object().rectSize.x * myLocalScale.x;
    float right = others.front()->localPosition.x;
    for (auto* o : others) right = std::max(right, o->localPosition.x);
    object().localPosition = {right + spacing, others.front()->localPosition.y, 0};
}

void PlayerSittingController::onTriggerStay(host::Collider2D& other) {
    host::Object& o = other.object();
    if (inPanel || isCarried()) return;
    // A character that sits or sleeps already stays put: a seat or bed freed
    // right next to it (another rider carried off) does not pull it over.
    if (TempChair.get() || isSleeping) return;
    if (o.tag == "WaterItems") {
        rideOn(other);
        return;
    }
    if (o.tag == "Chair") {
        // A seat takes a character let go over it, not one that only brushes
        // it with an arm or a foot.
        host::Rect seat = other.bounds();
        float x = object().position().x;
        if (x >= seat.x && x <= seat.x + seat.w) sitOn(other);
    }
    // A character let go while it already overlapped the bed keeps the same
    // trigger contact, so the bed is also taken on the stay.
    else if (o.tag == "Bed")
        lieIn(o);
}

void PlayerSittingController::onTriggerExit(host::Collider2D& other) {
    if (other.object().tag != "Bed" || inPanel || !isCarried()) return;
    bedSheet(calls::NormalBedSheet);
    isSleeping = false;
    OpenEyes();
}

// A water item (the turtle, the surfboard, the swim ring) is a trigger that
// carries what is put on it: a character let go over it just now, coming down
// onto it, or with its feet on it. One that only stands in its way, resting
// on the ground while the item rides through (a tall one in the surfboard's
// path), stays where it is.
void PlayerSittingController::rideOn(host::Collider2D& item) {
    host::Object& o = item.object();
    if (object().parent() == &o) return;
    const host::Collider2D* body = object().get<host::BoxCollider2D>();
    if (!body) return;
    host::Rect on = item.bounds();
    host::Rect self = body->bounds();
    float middle = self.x + self.w / 2;
    if (middle < on.x || middle > on.x + on.w) return;
    bool feetOnIt = self.y >= on.y - on.h * 0.25f;
    bool comingDown = bodyOf(object()).velocity.y < -kRideFallSpeed;
    bool justLetGo = engine().time.time - lastCarried_ <= kLetGoWindow;
    if (!feetOnIt && !comingDown && !justLetGo) return;
    stopFalling();
    object().setParent(&o, true);
    // It stands on its ride (a tall one as high as the picture lets it).
    object().translate({0, on.y + on.h - self.y, 0});
    keepInPicture(object());
}

void PlayerSittingController::onPhysicsStep() {
    if (isCarried()) lastCarried_ = engine().time.time;
}

// ------------------------------------------------------------ seats ---

void PlayerSittingController::sitOn(host::Collider2D& seat) {
    host::Object& s = seat.object();
    TempChair.reset(&s);
    stopFalling();
    seat.setEnabled(false);  // the seat is taken; this also ends the contact
    if (DragAndDropOrlo* hand = TmpDrag.get()) hand->IsSitOnChair = true;
    setPose(true);
    for (int i = 0; i < 2; ++i)
        if (auto* c = need(object().child(i), "pose").get<host::BoxCollider2D>()) c->isTrigger = false;
    // The seat holds it: its standing-height body would otherwise rest on the
    // floor below the seat and lift it off the saddle.
    if (auto* body = object().get<host::BoxCollider2D>()) body->isTrigger = true;

    object().setPosition(s.position() + host::Vec3{0, 0.5f, 0});

    const SeatPlacement* place = seatNamed(s.name);
    if (!place) return;
    if (place->parent == P::Seat) object().setParent(&s, true);
    if (place->parent == P::SeatFirstChild) object().setParent(&need(s.child(0), "first child of the seat"), true);
    if (place->tub) {
        addAchievementProgress("bathtub", 50);
        ++chk;
        inTub_ = true;
    }
    if (place->localPosition) object().localPosition = *place->localPosition;
    if (place->unitScale) object().localScale = {1, 1, 1};
    if (place->noRotation) object().localRotationZ = 0;
}

void PlayerSittingController::ChairColliderOn() {
    host::Object* seat = TempChair.get();
    if (!seat || inPanel || !isCarried()) return;
    need(seat->get<host::BoxCollider2D>(), "BoxCollider2D of the seat").setEnabled(true);
    TempChair.reset();
    setPose(false);
}

// -------------------------------------------------------------- bed ---

void PlayerSittingController::bedSheet(const ScriptCall& sheet) {
    if (host::Component* scene = BDS.get()) callScript(*scene, sheet);
}

void PlayerSittingController::lieIn(host::Object& bed) {
    if (object().parent() == &bed) return;  // already lying there
    addAchievementProgress("bed", 50);
    engine().log.info("Bed Collide");
    stopFalling();
    object().setParent(&bed, true);
    object().localPosition = myBedPosition;
    object().localRotationZ = 0;
    bedSheet(calls::SleepingBedSheet);
    isSleeping = true;
    CloseEyes();
}

// ------------------------------------------------------------ items ---

void PlayerSittingController::PickAbleItemsActivated(host::Object* other) {
    host::Object& item = need(other, "item");
    host::Image& itemImage = need(item.get<host::Image>(), "Image of the item");
    host::Image& sit = need(SitPicker, "SitPicker");
    host::Image& stand = need(StandPicker, "StandPicker");
    // The hands are full: the held thing drops out as a copy of this item.
    takeIntoPoses(itemImage, sit, stand, oldSprite, [&] {
        oldItem.reset(&item);
        generateClones(&item, &sit.object());
    });
}

void PlayerSittingController::generateClones(host::Object* obj, host::Object* pos) {
    if (!cloneScript) cloneScript = std::make_unique<GenerateClone>();
    cloneScript->cloneToGenerate.reset(obj);
    cloneScript->posWhereToGenerate.reset(pos);
    cloneScript->GenerateItems();
}

void PlayerSittingController::ChangePickingSprite(int) {
    for (host::Ref<host::Image>* picker : {&SitPicker, &StandPicker}) {
        host::Image& image = need(*picker, "held-item image");
        image.object().setActive(true);
        image.setNativeSize();
    }
}

void PlayerSittingController::DisableAnimator() {
    need(object().get<host::Animator>(), "Animator of the character").setEnabled(false);
    stopSound();
    // The slide took the character from the hand weightless and as a trigger:
    // at the end of the ride it stands on its own feet again.
    if (auto* body = object().get<host::Rigidbody2D>()) body->gravityScale = 1;
    for (auto* c : object().getAllInChildren<host::BoxCollider2D>(true)) c->isTrigger = false;
}

// ----------------------------------------------------------- chking ---

// The bed spot is closed while someone lies in it; once it is empty again the
// sheet shows the empty bed and a sleeper that has left every bed wakes up.
void PlayerSittingController::checkBedSpot() {
    host::Object* spot = engine().find("PlayerPosition");
    if (!spot) return;
    auto* spotCollider = spot->get<host::BoxCollider2D>();
    if (spot->childCount() == 1) {
        if (spotCollider) spotCollider->setEnabled(false);
    } else if (spot->childCount() == 0) {
        if (spotCollider) spotCollider->setEnabled(true);
        bedSheet(calls::NormalBedSheet);
        host::Object* parent = object().parent();
        if (isSleeping && !(parent && parent->tag == "Bed")) {
            isSleeping = false;
            OpenEyes();
        }
    }
}

// A character carried out of the tub stands up and falls again, once.
void PlayerSittingController::checkTub() {
    host::Object* tub = engine().find("TubCollider");
    if (!tub || chk <= 0 || !inTub_ || object().isChildOf(tub)) return;
    inTub_ = false;
    // Carried straight from the tub back onto the panel: the strip holds it, weightless.
    if (inPanel) return;
    bodyOf(object()).gravityScale = 1;
    if (DragAndDropOrlo* hand = TmpDrag.get()) {
        // Other characters may still sit; the hand must keep freeing their seats.
        bool someoneSeated = false;
        for (PlayerSittingController* c : engine().findObjectsOfType<PlayerSittingController>())
            someoneSeated = someoneSeated || c->TempChair;
        hand->IsSitOnChair = someoneSeated;
    }
    setPose(false);
}

host::Routine PlayerSittingController::chking() {
    for (;;) {
        checkBedSpot();
        checkTub();
        co_await host::Seconds(1);
    }
}

// ------------------------------------------------------------ fields ---

void PlayerSittingController::describe(host::ClassInfo<PlayerSittingController>& c) {
    c.field("Eyes", &PlayerSittingController::Eyes)
        .field("SittingEyes", &PlayerSittingController::SittingEyes)
        .field("SitPicker", &PlayerSittingController::SitPicker)
        .field("StandPicker", &PlayerSittingController::StandPicker)
        .field("inPanel", &PlayerSittingController::inPanel)
        .field("TempInjury", &PlayerSittingController::TempInjury)
        .field("myLocalScale", &PlayerSittingController::myLocalScale)
        .field("myBedPosition", &PlayerSittingController::myBedPosition)
        .field("TmpDrag", &PlayerSittingController::TmpDrag)
        .field("TempChair", &PlayerSittingController::TempChair)
        .field("_blank", &PlayerSittingController::_blank)
        .field("_blank2", &PlayerSittingController::_blank2)
        .field("isSleeping", &PlayerSittingController::isSleeping)
        .field("_rb", &PlayerSittingController::_rb)
        .field("chk", &PlayerSittingController::chk)
        .field("oldItem", &PlayerSittingController::oldItem)
        .field("oldSprite", &PlayerSittingController::oldSprite)
        .method("OpenEyes", &PlayerSittingController::OpenEyes)
        .method("CloseEyes", &PlayerSittingController::CloseEyes)
        .method("ChairColliderOn", &PlayerSittingController::ChairColliderOn)
        .method("PickAbleItemsActivated", &PlayerSittingController::PickAbleItemsActivated)
        .method("ChangePickingSprite", &PlayerSittingController::ChangePickingSprite)
        .method("DisableAnimator", &PlayerSittingController::DisableAnimator);
}

}  // namespace game
