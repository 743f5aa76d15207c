#pragma once
// The garden's small props: mud patches that a tap wipes away and that come
// back 3 s later, a butterfly that flies its route when tapped, and the
// flight of a bee about its home spot.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animator;
class AudioSource;
class Button;
}  // namespace host

namespace game {

class MudController : public host::Script {
public:
    // Bound to the patch's button: the patch goes and, 3 s later, comes back.
    void MudClicked();
    void enabledMud();
    void MudOn();

    static void describe(host::ClassInfo<MudController>& c);
};

class ButterfullyFlyRouteController : public host::Script {
public:
    host::Ref<host::Animator> myAnim;  // flies the route; its last frame calls DisableAnimator
    host::Ref<host::Button> myBtn, myBtn2;
    host::Ref<host::AudioSource> _myaudio;

    void onStart() override;
    void ButterFlyClicked();
    void DisableAnimator();

    static void describe(host::ClassInfo<ButterfullyFlyRouteController>& c);
};

// A bee's flight: a lazy figure of eight about the spot it starts from, for as
// long as it is active (a bee let out of the net flies on from where it was).
class BeeFlight : public host::Script {
public:
    float width = 160, height = 50;  // canvas units
    float period = 6;                // seconds per figure

    void onStart() override;
    void onUpdate() override;

    static void describe(host::ClassInfo<BeeFlight>& c);

private:
    host::Vec3 home_;
    float t_ = 0;
};

}  // namespace game
