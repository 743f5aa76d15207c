/*
 * Copies an item beside a target and hands the copy over to the drag-and-drop item layer. Both
 * public methods find the layer, make the copy under the target, offset it in the target's local
 * units, make it solid and move it to the layer. The push into the picture comes last, because it
 * measures the copy at its final place and scale.
 */
#include "characters/GenerateClone.h"

#include "characters/DragAndDropOrlo.h"
#include "characters/PictureBounds.h"
#include "host/core/Engine.h"
#include "host/physics/Collider2D.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

host::Object& itemLayer() {
    DragAndDropOrlo& hand = need(DragAndDropOrlo::Instance(), "DragAndDropOrlo.Instance");
    return need(hand.ItemParent, "DragAndDropOrlo.ItemParent");
}

void makeSolid(host::Object& o) { need(o.get<host::BoxCollider2D>(), "BoxCollider2D of the copy").isTrigger = false; }

}  // namespace

// Leaves the copy parented to the target, so the caller can place it in the target's local space
// before moving it. tempObject then refers to this newest copy.
host::Object& GenerateClone::copyUnderTarget() {
    host::engine().log.info("Set Layer");
    const host::Object& original = need(cloneToGenerate, "cloneToGenerate");
    host::Object& under = need(posWhereToGenerate, "posWhereToGenerate");
    host::Object* copy = host::engine().instantiate(original, &under);
    tempObject.reset(copy);
    return *copy;
}

void GenerateClone::GenerateItems() {
    host::Object& layer = itemLayer();  // looked up first: no copy is left behind without a layer
    host::Object& copy = copyUnderTarget();
    copy.localPosition = {-300, 0, 0};
    copy.setActive(true);
    makeSolid(copy);
    copy.setParent(&layer, true);
    copy.localScale = {1, 1, 1};
    keepInPicture(copy);  // beside a character at the picture's edge, it drops out inside it
}

void GenerateClone::Generate() {
    host::Object& layer = itemLayer();
    host::Object& copy = copyUnderTarget();
    copy.localPosition = {300, 0, 0};
    copy.localScale = {1, 1, 1};
    makeSolid(copy);
    copy.setParent(&layer, true);
    keepInPicture(copy);
}

}  // namespace game
