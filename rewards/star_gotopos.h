#pragma once
// A tappable star of the room (or the flying star). A tap sends a copy of the
// star to the star bar, where the next slot lights up half a second later;
// the sixth lit slot opens the gift box.
#include <vector>

#include "host/routine/Script.h"

namespace game {

class star_gotopos : public host::Script {
public:
    // Index of the last lit slot of the bar, shared by every star (-1: empty).
    static int counter;

    host::Ref<host::Object> posx;                // the "star_bar" object (refreshed each frame)
    host::Ref<host::Object> pos;                 // where copies are made
    host::Ref<host::Object> gift_box;            // the object tagged "gift_box" (refreshed each frame)
    std::vector<host::Ref<host::Object>> stars;  // the bar's "chk_pos" slots (refreshed each frame)
    std::vector<host::Ref<host::Object>> star;   // the room's "star" objects (refreshed each frame)
    host::Ref<host::Object> prefab;              // the copy template: a star with a particle effect
    host::Ref<host::Object> tempObject;          // the last copy
    bool chk = false;                            // the tap was on the flying star
    host::Ref<host::Object> ItemParent;          // declared for the scene; unused
    host::Ref<host::Object> col;                 // declared for the scene; unused

    void onStart() override;
    void onUpdate() override;

    void star_press();
    void flyingstar_press();
    void stop_p();
    void stop();
    void enable();
    void w8fornewstar();
    void counterzero();

    static void describe(host::ClassInfo<star_gotopos>& c);

private:
    // Reads the bar, its slots, the stars and the gift box from the scene; with
    // `thisFrameWillDo`, what another star read this frame.
    void refresh(bool thisFrameWillDo = false);
    host::Object* makeCopy();
    void setStarButtons(bool on);
};

}  // namespace game
