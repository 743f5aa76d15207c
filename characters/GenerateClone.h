#pragma once
// Puts a copy of an item into the item layer: the copy is made under a given
// transform, 300 units to its side, and then handed to the room's
// drag-and-drop item layer (keeping where it is), solid and at unit scale.
// A plain helper that the character scripts create for themselves; it is not
// a scene component.
#include "host/core/Object.h"
#include "host/core/Ref.h"

namespace game {

class GenerateClone {
public:
    host::Ref<host::Object> cloneToGenerate;     // the object to copy
    host::Ref<host::Object> posWhereToGenerate;  // the transform the copy is made under
    host::Ref<host::Object> tempObject;          // the last copy

    // The copy goes 300 units to the left, is activated, then joins the item
    // layer and gets unit scale there. Throws when an object is missing.
    void GenerateItems();
    // The copy goes 300 units to the right and gets unit scale before it joins
    // the item layer; it keeps the active state of the original.
    void Generate();

private:
    host::Object& copyUnderTarget();
};

}  // namespace game
