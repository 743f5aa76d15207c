#include "characters/ChewingMouth.h"

#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kEat = 14;  // PlayObjectsSounds number of the Eat clip
}  // namespace

host::Routine chewMouth(ShowMouth show, host::AssetRef<host::Sprite> eating, host::AssetRef<host::Sprite> normal) {
    show(eating);
    co_await host::Seconds(0.2f);
    show(normal);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayObjectsSounds(kEat);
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
