/*
 * Makes a padlock tappable and plays its wiggle as a routine of six timed poses.
 */
#include "rewards/PadlockAnswer.h"

#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

void PadlockAnswer::onStart() {
    if (auto* image = object().get<host::Image>()) image->raycastTarget = true;
    host::Button* button = object().get<host::Button>();
    // Reuses a button the padlock already has, adding the listener beside its others.
    if (!button) button = object().add<host::Button>();
    button->onClick.addListener([this] { Answer(); });
}

void PadlockAnswer::Answer() {
    if (wiggling_) return;
    playObjectSound(ObjectSound::UhOh);
    startRoutine(wiggle());
}

host::Routine PadlockAnswer::wiggle() {
    wiggling_ = true;
    // Each pop multiplies this resting scale, so pops don't build up; the last pose, turn 0 and
    // factor 1, restores it after about 0.4 s.
    const host::Vec3 scale = object().localScale;
    const float turns[] = {14.0f, -14.0f, 9.0f, -9.0f, 4.0f, 0.0f};
    const float pops[] = {1.15f, 1.1f, 1.05f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        object().localRotationZ = turns[i];
        object().localScale = {scale.x * pops[i], scale.y * pops[i], scale.z};
        co_await host::Seconds(0.07f);
    }
    wiggling_ = false;
}

void PadlockAnswer::describe(host::ClassInfo<PadlockAnswer>& c) { c.method("Answer", &PadlockAnswer::Answer); }

}  // namespace game
