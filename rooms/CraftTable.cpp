/*
 * Shows and hides an overlay panel, resting the room's hand while it is up, and clears the marks
 * placed on the paper. Open and Close are a pair: the hand that one disables is enabled again by
 * the other.
 */
#include "rooms/CraftTable.h"

#include "characters/DragAndDropOrlo.h"
#include "kit/ScriptKit.h"

namespace game {

void CraftTable::Open() {
    need(panel, "panel").setActive(true);
    // The hand is optional; the panel works without one.
    if (DragAndDropOrlo* h = hand.get()) h->setEnabled(false);
}

void CraftTable::Close() {
    need(panel, "panel").setActive(false);
    if (DragAndDropOrlo* h = hand.get()) h->setEnabled(true);
    engine().input.cursorVisible = true;  // a press of the kite hides it
}

void CraftTable::ClearMarks() {
    if (host::Object* p = paper.get())
        for (auto& mark : p->children()) engine().destroy(mark.get());
}

void CraftTable::describe(host::ClassInfo<CraftTable>& c) {
    c.field("panel", &CraftTable::panel)
        .field("paper", &CraftTable::paper)
        .field("hand", &CraftTable::hand)
        .method("Open", &CraftTable::Open)
        .method("Close", &CraftTable::Close)
        .method("ClearMarks", &CraftTable::ClearMarks);
}

}  // namespace game
