#pragma once
// The main kind of character: sits on the many kinds of seat (placed by the
// seat's name), lies down in a bed and sleeps with closed eyes, swaps a held
// item for a new one (the old one drops out as a fresh item), floats along on
// water items, and leaves the character panel when carried out of it and
// returns to it when carried back.
//
// Layout: first child the standing pose, second child the sitting pose
// (exactly one active); each pose has a closed-eye overlay and a held-item
// image, which always change together.
#include <memory>

#include "characters/GenerateClone.h"
#include "host/core/Assets.h"
#include "host/routine/Script.h"
#include "kit/ScriptNames.h"

namespace host {
class Image;
class Rigidbody2D;
}  // namespace host

namespace game {

class DragAndDropOrlo;

class PlayerSittingController : public host::Script {
public:
    host::Ref<host::Image> Eyes, SittingEyes;
    host::Ref<host::Image> SitPicker, StandPicker;
    bool inPanel = false;
    int TempInjury = 0;
    host::Vec3 myLocalScale{1, 1, 1};
    host::Vec3 myBedPosition;
    host::Ref<DragAndDropOrlo> TmpDrag;
    host::Ref<host::Object> TempChair;
    host::Ref<host::Object> _blank, _blank2;
    // The room's bedroom script, none outside the bedroom. Reached through its
    // reflected methods so that rooms without one need nothing of it.
    host::Ref<host::Component> BDS;
    std::unique_ptr<GenerateClone> cloneScript;
    bool isSleeping = false;
    host::Ref<host::Rigidbody2D> _rb;
    int chk = 0;
    host::Ref<host::Object> oldItem;
    host::AssetRef<host::Sprite> oldSprite;

    void onStart() override;
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerStay(host::Collider2D& other) override;
    void onTriggerExit(host::Collider2D& other) override;
    void onPhysicsStep() override;

    void OpenEyes();
    void CloseEyes();
    void ChairColliderOn();
    void PickAbleItemsActivated(host::Object* other);
    void generateClones(host::Object* obj, host::Object* pos);
    void ChangePickingSprite(int index);
    void DisableAnimator();
    host::Routine chking();

    // The hand of the room holds this character.
    bool isCarried() const;

    static void describe(host::ClassInfo<PlayerSittingController>& c);

private:
    void returnToStrip(host::Object& content);
    void showClosedEyes(bool shown);
    void scheduleBlink(const char* step, float delay);
    void setPose(bool sitting);
    void stopFalling();
    void sitOn(host::Collider2D& seat);
    void lieIn(host::Object& bed);
    void bedSheet(const ScriptCall& sheet);
    void checkBedSpot();
    void checkTub();
    void rideOn(host::Collider2D& item);

    // World units per second: falling faster than this, a character let go
    // over a water item lands on it.
    static constexpr float kRideFallSpeed = 0.2f;
    // Seconds after a let-go in which a water item under the character takes it.
    static constexpr float kLetGoWindow = 0.3f;
    float lastCarried_ = -1e9f;  // scaled time the hand last held it
    bool inTub_ = false;         // seated in the tub and not yet stood up after leaving it
};

}  // namespace game
