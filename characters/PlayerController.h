#pragma once
// A cut-out character with a standing and a sitting pose, eyes that blink, a
// mouth that chews, glasses that can be put on and hands that hold items.
// What the hand brings decides what happens: food is eaten, glasses are worn,
// an item is taken into the hands; carried back onto the character panel it
// returns to the panel's strip, let go over a chair it sits down.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Animator;
class Image;
}  // namespace host

namespace game {

class DragAndDropOrlo;

class PlayerController : public host::Script {
public:
    host::Ref<host::Image> Eyes, SittingEyes;
    host::Ref<DragAndDropOrlo> TmpDrag;
    host::Ref<host::Object> CurrentSceneScript;
    bool inPanel = true;
    std::vector<host::AssetRef<host::Sprite>> Glasses;
    host::Ref<host::Image> GlassesSit, GlassesStand;
    std::vector<host::Ref<host::Object>> GlassesPositions;
    std::vector<host::AssetRef<host::Sprite>> PickAbleItems;
    host::Ref<host::Image> SitPicker, StandPicker;
    host::Ref<host::Image> NormalPos, PickingPos;
    host::Ref<host::Image> StandLips, SitLips;
    host::AssetRef<host::Sprite> Normal, Eating;
    int RandPosForGlasses = 0;
    host::Ref<host::Object> TempChair;
    host::Ref<host::Object> tempGlasses;

    void onStart() override { Init(); }
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerStay(host::Collider2D& other) override;

    void Init();
    void OpenEyes();
    void CloseEyes();
    void GlassesActivate(const std::string& GlassesName);
    void PickAbleItemsActivated(const std::string& Name);
    void ChairColliderOn();
    void EntryAnimDestroy();
    host::Routine EatingAnim();
    host::Routine DisableAnimator(host::Ref<host::Animator> TempObj);

    bool isCarried() const;

    static void describe(host::ClassInfo<PlayerController>& c);

private:
    void showClosedEyes(bool shown);
    void scheduleBlink(const char* step, float delay);
    void setPose(bool sitting);
    void showMouth(const host::AssetRef<host::Sprite>& face);
    void eat(host::Object& food);
    void wearGlasses(host::Object& glasses);
    void backToPanel(host::Collider2D& panel);

    host::Ref<host::Object> wornGlasses_;  // the pair on the face, put away while worn
};

}  // namespace game
