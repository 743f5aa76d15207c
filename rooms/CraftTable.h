#pragma once
// The craft table of the toy room: a button opens it over the room (the
// room's hand rests meanwhile), a close button takes it away, and the eraser
// wipes the stamp's marks off the paper.
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class DragAndDropOrlo;

class CraftTable : public host::Script {
public:
    host::Ref<host::Object> panel;    // the overlay, shown while the table is open
    host::Ref<host::Object> paper;    // the stamp's marks are its children
    host::Ref<DragAndDropOrlo> hand;  // the room's hand, off while the table is open

    void Open();
    void Close();
    void ClearMarks();

    static void describe(host::ClassInfo<CraftTable>& c);
};

}  // namespace game
