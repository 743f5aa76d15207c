/*
 * Runs three garden props that share no state. A tap on the mud hides its image and a delayed call
 * shows it again. A tap on the butterfly restarts its animation and locks its two buttons until
 * the end of the route unlocks them. The bee's position is computed afresh on each update from the
 * time elapsed.
 */
#include "rooms/GardenProps.h"

#include <cmath>

#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

// -------------------------------------------------------------------- mud ---

void MudController::MudClicked() {
    host::Image& mud = need(object().get<host::Image>(), "Image of the mud patch");
    // A hidden patch ignores taps, so a second tap cannot queue another return while the first is
    // pending.
    if (!mud.enabled()) return;
    mud.setEnabled(false);
    playObjectSound(ObjectSound::Pour);
    enabledMud();
}

void MudController::enabledMud() { invoke("MudOn", 3); }

void MudController::MudOn() {
    host::Image& mud = need(object().get<host::Image>(), "Image of the mud patch");
    mud.setEnabled(true);
    // The colour is reset as well, so the patch comes back opaque and untinted whatever it was
    // before.
    mud.color = {1, 1, 1, 1};
}

void MudController::describe(host::ClassInfo<MudController>& c) {
    c.method("MudClicked", &MudController::MudClicked)
        .method("enabledMud", &MudController::enabledMud)
        .method("MudOn", &MudController::MudOn);
}

// -------------------------------------------------------------- butterfly ---

void ButterfullyFlyRouteController::onStart() { _myaudio.reset(object().get<host::AudioSource>()); }

void ButterfullyFlyRouteController::ButterFlyClicked() {
    host::Animator& anim = need(myAnim, "myAnim");
    anim.rebind();  // from the start of the route
    anim.setEnabled(true);
    need(myBtn, "myBtn").setEnabled(false);
    need(myBtn2, "myBtn2").setEnabled(false);
    need(_myaudio, "_myaudio").play();
}

// Undoes ButterFlyClicked. Both buttons stay off until this runs, so the animation must reach its
// end before they can start the route again.
void ButterfullyFlyRouteController::DisableAnimator() {
    need(myAnim, "myAnim").setEnabled(false);
    need(myBtn, "myBtn").setEnabled(true);
    need(myBtn2, "myBtn2").setEnabled(true);
    need(_myaudio, "_myaudio").stop();
}

void ButterfullyFlyRouteController::describe(host::ClassInfo<ButterfullyFlyRouteController>& c) {
    c.field("myAnim", &ButterfullyFlyRouteController::myAnim)
        .field("myBtn", &ButterfullyFlyRouteController::myBtn)
        .field("myBtn2", &ButterfullyFlyRouteController::myBtn2)
        .field("_myaudio", &ButterfullyFlyRouteController::_myaudio)
        .method("ButterFlyClicked", &ButterfullyFlyRouteController::ButterFlyClicked)
        .method("DisableAnimator", &ButterfullyFlyRouteController::DisableAnimator);
}

// -------------------------------------------------------------------- bee ---

void BeeFlight::onStart() { home_ = object().localPosition; }

void BeeFlight::onUpdate() {
    t_ += engine().time.deltaTime;
    // One full turn per period; a period of 0 or less counts as 1 s, which avoids a division by
    // zero. With the defaults, at 0.75 s the angle is 45 degrees: x is about 113 right of home and
    // y, running at twice the rate, is at its full 50. At 1.5 s x is 160 and y is back at 0.
    const float a = 6.2831853f * t_ / (period > 0 ? period : 1);
    object().localPosition = {home_.x + width * std::sin(a), home_.y + height * std::sin(2 * a), home_.z};
}

void BeeFlight::describe(host::ClassInfo<BeeFlight>& c) {
    c.field("width", &BeeFlight::width).field("height", &BeeFlight::height).field("period", &BeeFlight::period);
}

}  // namespace game
