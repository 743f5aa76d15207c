#pragma once
// The washroom's single-prop scripts: a second curtain in front of the shower
// corner, a splash on the floor that the sponge wipes away, the towel rail's
// drop zone and a tissue box.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}  // namespace host

namespace game {

class washoom_curtain : public host::Script {
public:
    host::Ref<host::Object> open, close, showercollider;  // showercollider carries a box collider

    void opencurtain();
    void closecurtain();

    static void describe(host::ClassInfo<washoom_curtain>& c);
};

// Ten wipes of the sponge fade a splash out; the next one scores "clean" and
// the splash comes back 5 s later.
class WaterSplashCollider : public host::Script {
public:
    static constexpr float kCleanPoints = 50;

    host::Ref<host::Image> myImage;  // its own image, taken on start

    void onStart() override;
    void onTriggerEnter(host::Collider2D& other) override;
    void ResetAgain();

    static void describe(host::ClassInfo<WaterSplashCollider>& c);
};

// The towel dragged back onto the rail hangs there again.
class TowelCollider : public host::Script {
public:
    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<TowelCollider>& c);
};

// Up to five tissues per visit, each with the box's own sound.
class TissueController : public host::Script {
public:
    host::Ref<host::Object> TissueTemplate;
    host::Ref<host::Object> TissueMask;  // where tissues are placed
    int count = 0;

    void TissueBoxClicked();

    static void describe(host::ClassInfo<TissueController>& c);
};

}  // namespace game
