#pragma once
// The chewing both character kinds show while they eat: the mouth opens and
// shuts three times in 0.9 s, with the eating sound after the first bite.
#include <functional>

#include "host/core/Assets.h"
#include "host/routine/Routine.h"

namespace game {

using ShowMouth = std::function<void(const host::AssetRef<host::Sprite>&)>;

host::Routine chewMouth(ShowMouth show, host::AssetRef<host::Sprite> eating, host::AssetRef<host::Sprite> normal);

}  // namespace game
