/*
 * Runs the gift round: stars and bar slots are found by tag and shown or hidden by scale, while
 * gift_box draws an item from those still locked. box_open grows the box, gift_box gives the item
 * and starts the bar over, and reset_box shuts the box and makes it tappable again. The star count
 * lives in star_gotopos::counter and the end of the first cycle in the preference store, so
 * neither belongs to one box.
 */
#include "rewards/gift_Script.h"

#include <string>

#include "host/services/PrefStore.h"
#include "host/tween/Tween.h"
#include "kit/ScriptKit.h"
#include "rewards/itemchk.h"
#include "rewards/star_gotopos.h"

namespace game {

namespace {

// Sets x and y only; z keeps its value. Scale 0 hides an object while leaving it active.
void setScale(host::Object* o, float s) {
    if (o) o->localScale = {s, s, o->localScale.z};
}

}  // namespace

// Replaces both lists whole, so code that indexes chk_pos should refresh first, as reset_bar does
// for onStart.
void gift_Script::refresh() {
    stars = refsTo(engine().findAllWithTag("star"));
    chk_pos = refsTo(engine().findAllWithTag("chk_pos"));
}

void gift_Script::onStart() {
    if (chk) return;
    refresh();
    invoke("resetpos", 0.5f);
    // Must come before the loop below: it zeroes every slot, and would wipe the collected stars if
    // it ran after.
    reset_bar();
    // The count goes on from room to room: the new room's bar shows the stars
    // collected so far.
    for (int k = 0; k <= star_gotopos::counter && k < int(chk_pos.size()); ++k) setScale(chk_pos[size_t(k)].get(), 1);
    engine().log.debug(" STAR APPEAR  MORE!!");
}

void gift_Script::onPhysicsStep() { refresh(); }

void gift_Script::gift_box() {
    MyList.clear();
    // Stays off until reset_box, so a second tap cannot draw another gift from the open box.
    setButtonEnabled(&object(), false);
    playSoundOf("gift_press");
    host::tween::rotateTo(lid, {{"z", 150.0f}, {"islocal", true}, {"easeType", "easeOutBounce"}, {"time", 0.75f}});

    bool cycleComplete = host::prefs().getInt("CycleComplete", 0) == 1;
    for (auto& item : items) {
        host::Object* o = item.get();
        if (!o) continue;
        auto* lock = o->get<itemchk>();
        // An item without an itemchk is a candidate each time, since nothing records that it was
        // given.
        if (cycleComplete || !lock || !lock->ItemUnlocked()) MyList.emplace_back(o);
    }

    flag = false;
    if (!MyList.empty()) {
        int count = int(MyList.size());
        randomno = engine().random.range(0, count - 1);
        engine().log.info("rand num is " + std::to_string(randomno) + "  Capacity" + std::to_string(count));
        engine().log.info("inssssssss");
        if (host::Object* chosen = MyList[size_t(randomno)].get()) {
            chosen->setActive(true);
            setButtonEnabled(chosen, true);
            // Stores the key in the same call that shows the item, because itemchk::onStart hides
            // an item whose key is unset.
            if (auto* lock = chosen->get<itemchk>()) lock->unlock();
            host::tween::moveTo(chosen,
                                {{"y", 100.0f}, {"islocal", true}, {"easeType", "easeOutBack"}, {"time", 0.5f}});
        }
        flag = true;
    }
    // The bar starts over and the stars come back also when there was nothing
    // to give; otherwise the full bar and the hidden stars would stay so for
    // the rest of the visit.
    invoke("resetpos", 5);
    reset_bar();
    // The counter is the index of the last filled slot, so empty is -1; 0 would make onStart light
    // the first slot.
    star_gotopos::counter = -1;
    // The list was built before the unlock, so one candidate means the last was just given: three
    // locked items give sizes 3, 2, 1, and the third tap sets this.
    if (MyList.size() == 1) host::prefs().setInt("CycleComplete", 1);
}

void gift_Script::box_open() {
    host::tween::scaleTo(giftbox,
                         {{"x", 2.0f}, {"y", 2.0f}, {"islocal", true}, {"easeType", "easeOutBack"}, {"time", 1.0f}});
    // Starts the lid shut, undoing the 150 degree turn of an earlier gift_box.
    if (host::Object* l = lid.get()) l->localRotationZ = 0;
    if (host::Object* c = col.get()) c->setActive(true);
    if (host::Object* box = giftbox.get()) box->setActive(true);
    invoke("w8_sound", 0.4f);
}

void gift_Script::w8_sound() { playSoundOf("gift_pop"); }

// Undoes zerostar: the stars get their size back and take taps again.
void gift_Script::resetpos() {
    refresh();
    for (auto& s : stars) {
        setScale(s.get(), 1.4f);
        setButtonEnabled(s.get(), true);
    }
}

void gift_Script::reset_bar() {
    refresh();
    for (auto& slot : chk_pos) setScale(slot.get(), 0);
}

void gift_Script::zerostar() {
    refresh();
    for (auto& s : stars) setScale(s.get(), 0);
}

void gift_Script::reset_box() {
    if (host::Object* l = lid.get()) l->localRotationZ = 0;
    setScale(giftbox.get(), 0);
    setButtonEnabled(&object(), true);
}

void gift_Script::describe(host::ClassInfo<gift_Script>& c) {
    c.field("lid", &gift_Script::lid)
        .field("giftbox", &gift_Script::giftbox)
        .field("col", &gift_Script::col)
        .field("items", &gift_Script::items)
        .field("stars", &gift_Script::stars)
        .field("chk_pos", &gift_Script::chk_pos)
        .field("randomno", &gift_Script::randomno)
        .field("flag", &gift_Script::flag)
        .field("chk", &gift_Script::chk)
        .field("MyList", &gift_Script::MyList)
        .method("gift_box", &gift_Script::gift_box)
        .method("box_open", &gift_Script::box_open)
        .method("w8_sound", &gift_Script::w8_sound)
        .method("resetpos", &gift_Script::resetpos)
        .method("reset_bar", &gift_Script::reset_bar)
        .method("zerostar", &gift_Script::zerostar)
        .method("reset_box", &gift_Script::reset_box);
}

}  // namespace game
