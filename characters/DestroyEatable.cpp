/*
 * Removes an eaten food or retags it, through two methods registered by name.
 */
#include "characters/DestroyEatable.h"

#include "kit/ScriptKit.h"

namespace game {

void DestroyEatable::End() {
    // A reference into the object, so it is read before the destroy below.
    const std::string& name = object().name;
    if (name == "ChickenPiece1" || name == "ChickenPiece2" || name == "ChickenPiece3")
        addAchievementProgress("chicken", 25);
    engine().destroy(gameObject());
}

void DestroyEatable::ChangeFriesTag() { object().tag = "BinItem"; }

void DestroyEatable::describe(host::ClassInfo<DestroyEatable>& c) {
    c.method("End", &DestroyEatable::End).method("ChangeFriesTag", &DestroyEatable::ChangeFriesTag);
}

}  // namespace game
