#pragma once
// The level-start report a room makes on start: the level's name, no level
// number, through the persistent ad configuration's level analytics.
#include <string>

#include "ads/AssignAdIds_QZ.h"

namespace game {

// Nothing is reported while no ad configuration lives, or while its level
// analytics do not take a level name.
template <class Ads = AssignAdIds_QZ>
void reportLevelStart(const std::string& levelName) {
    Ads* ads = Ads::instance.get();
    if (!ads) return;
    if constexpr (requires { ads->LevelStart(levelName); }) ads->LevelStart(levelName);
}

}  // namespace game
