#pragma once
// The face part of a character (a direct child of an object carrying
// PlayerSittingController). Food held against the mouth is eaten while it is
// held there: the mouth chews and the food's own animator runs; moving the
// food away pauses both. A drink held to the mouth plays the drinking sound
// and shows its cup drunk. Glasses, hats and masks brought to the face are
// put on; what was worn before drops out next to the face as a new item.
#include <memory>
#include <vector>

#include "characters/GenerateClone.h"
#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}  // namespace host

namespace game {

class DragAndDropOrlo;
class PlayerSittingController;

class PlayerEatingController : public host::Script {
public:
    host::AssetRef<host::Sprite> Normal, Eating;            // closed and open mouth
    host::Ref<host::Image> StandLips, SitLips;              // the mouths of both poses
    host::Ref<host::Image> GlassesSit, GlassesStand;        // worn glasses, both poses
    std::vector<host::Ref<host::Object>> GlassesPositions;  // set by the scene; unused here
    host::Ref<host::Image> hatSit, hatStand;
    std::vector<host::Ref<host::Object>> hatPositions;  // set by the scene; unused here
    host::Ref<host::Image> maskSit, maskStand;
    host::Ref<DragAndDropOrlo> TmpDrag;                               // the room's hand, found at start
    std::unique_ptr<GenerateClone> cloneScript;                       // made at start
    host::Ref<host::Object> oldWearGlasses, oldWearHat, oldWearMask;  // the accessory item last put on
    host::AssetRef<host::Sprite> oldWearG, oldWearH, oldWearM;        // the face of the one being put on

    void onStart() override;
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerExit(host::Collider2D& other) override;

    void GlassesActivate(host::Object* tempGlasses);
    void HatsActivate(host::Object* tempHat);
    void MaskActivate(host::Object* tempMask);
    // Copies `obj` under `pos`, 300 units to its right, into the item layer.
    void generateClones(host::Object* obj, host::Object* pos);
    // Hides all six accessory images.
    void DisableGlasses();
    host::Routine EatingAnim();

    static void describe(host::ClassInfo<PlayerEatingController>& c);

private:
    PlayerSittingController& character() const;
    host::Object* carried() const;
    void eat(host::Object& food);
    void drink(host::Object& cup);
    void putOn(host::Object& item, void (PlayerEatingController::*activate)(host::Object*));
    void wear(host::Object& item, const host::Ref<host::Image>& sit, const host::Ref<host::Image>& stand,
              host::Ref<host::Object>& oldWear, host::AssetRef<host::Sprite>& oldFace);
    void showMouth(const host::AssetRef<host::Sprite>& face);
    void restartChewing();
};

}  // namespace game
