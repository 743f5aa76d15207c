/*
 * Blinks the object's image from one endless routine that switches its alpha between 0 and 1.
 */
#include "effects/BlinkEffect.h"

#include "host/ui/Image.h"

namespace game {

void BlinkEffect::onStart() { startRoutine(blinkEffect(), "blinkEffect"); }

host::Routine BlinkEffect::blinkEffect() {
    auto setAlpha = [this](float a) {
        // Writes the whole colour, so a tint on the image becomes white; without an image nothing
        // is drawn or changed.
        if (auto* image = object().get<host::Image>()) image->color = {1, 1, 1, a};
    };
    for (;;) {
        setAlpha(0);
        time = engine().random.range(0.0f, 1.0f);
        co_await host::Seconds(time);
        setAlpha(1);
        time = engine().random.range(0.0f, 1.0f);
        co_await host::Seconds(time);
    }
}

}  // namespace game
