#pragma once
// The gift box: it opens when the star bar is full, and a tap on it unlocks one
// still-locked item of `items`, which pops up out of the box. Once the last
// locked item has been given ("CycleComplete" = 1), every gift is drawn from
// all the items.
#include <vector>

#include "host/routine/Script.h"

namespace game {

class gift_Script : public host::Script {
public:
    host::Ref<host::Object> lid;
    host::Ref<host::Object> giftbox;               // the box picture that grows when it opens
    host::Ref<host::Object> col;                   // shown when the box opens
    std::vector<host::Ref<host::Object>> items;    // the unlockable items, each with an itemchk
    std::vector<host::Ref<host::Object>> stars;    // "star" objects (refreshed each physics step)
    std::vector<host::Ref<host::Object>> chk_pos;  // the bar's slots (refreshed each physics step)
    int randomno = 0;
    bool flag = false;                            // a gift was given by this tap
    bool chk = false;                             // set in the scene: start-up does nothing
    std::vector<host::Ref<host::Object>> MyList;  // the candidates of the current gift

    void onStart() override;
    void onPhysicsStep() override;

    void gift_box();
    void box_open();
    void w8_sound();
    void resetpos();
    void reset_bar();
    void zerostar();
    void reset_box();

    static void describe(host::ClassInfo<gift_Script>& c);

private:
    void refresh();
};

}  // namespace game
