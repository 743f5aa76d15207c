#pragma once
// The level-start report a room makes on start: the level's name, no level
// number, through the persistent ad configuration's level analytics.
#include <optional>
#include <string>

#include "ads/AssignAdIds_QZ.h"

namespace game {

// Nothing is reported while no ad configuration lives.
template <class Ads = AssignAdIds_QZ>
void reportLevelStart(const std::string& levelName) {
    if (Ads* ads = Ads::instance.get()) ads->LevelStart(levelName, std::nullopt);
}

}  // namespace game
