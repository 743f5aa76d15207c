/*
 * Alternates two mouth sprites through the caller's show function, with timed waits between, and
 * ends on the normal one.
 */
#include "characters/ChewingMouth.h"

#include "kit/ScriptKit.h"

namespace game {

// Parameters are taken by value because the coroutine uses them after its waits.
host::Routine chewMouth(ShowMouth show, host::AssetRef<host::Sprite> eating, host::AssetRef<host::Sprite> normal) {
    show(eating);
    co_await host::Seconds(0.2f);
    show(normal);
    playObjectSound(ObjectSound::Eat);
    co_await host::Seconds(0.2f);
    show(eating);
    co_await host::Seconds(0.2f);
    show(normal);
    co_await host::Seconds(0.2f);
    show(eating);
    co_await host::Seconds(0.1f);
    show(normal);
    co_await host::NextFrame();
}

}  // namespace game
