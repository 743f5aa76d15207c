#pragma once
// The moments of play an interstitial can be asked for.
#include <span>

namespace game {

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4, Ingame = 5 };

inline std::span<const char* const> enumNames(Adspref) {
    static const char* const names[] = {"Menu", "Selection", "GameEnd", "GamePause", "JustStatic", "Ingame"};
    return names;
}

}  // namespace game
