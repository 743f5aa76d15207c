#pragma once
// The bite-game corner of the kitchen: a button in the room opens a table with
// foods to bite (EatScript, Eating_scene) over the room, a close button takes
// it away again. The bite marks are copies of a hidden template that the food
// scripts place beside it; this script shows each new one, moves it into the
// bite area of the food it landed on (a clipping holder over that food, so the
// bite does not spill past the food's edge), clears them all for another go
// and keeps the play-again button up once something has been bitten.
#include <vector>

#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class DragAndDropOrlo;

class BiteGame : public host::Script {
public:
    host::Ref<host::Object> panel;                   // the overlay, shown while the game is open
    host::Ref<host::Object> biteMark;                // the template of the marks; new copies appear beside it
    std::vector<host::Ref<host::Object>> biteAreas;  // one clipping holder per food
    host::Ref<host::Object> eatAgain;                // the play-again button (hidden at scale 0)
    host::Ref<DragAndDropOrlo> hand;                 // the room's hand, off while the game is open
    float popTime = 0.3f;                            // seconds the play-again button takes to pop up

    void Open();
    void Close();
    // Takes every bite mark away, so the foods are whole again.
    void PlayAgain();

    void onUpdate() override;

    // The bite marks that are not on their way out.
    std::vector<host::Object*> bites() const;

    static void describe(host::ClassInfo<BiteGame>& c);
};

}  // namespace game
