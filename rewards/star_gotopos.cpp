/*
 * Sends a copy of a tapped star to the bar and counts its arrival. The press methods take the star
 * out of view, start the copy on a half-second tween and schedule the rest by name through invoke:
 * stop_p raises the count and lights a slot, stop ends the copy's particle effect, and enable
 * unlocks the star buttons after an ordinary tap. The count is static, so taps on different stars
 * fill one row. The press methods, stop_p and enable call refresh before they use the scene
 * references.
 */
#include "rewards/star_gotopos.h"

#include <string>

#include "characters/DragAndDropOrlo.h"
#include "host/anim/ParticleSystem.h"
#include "host/tween/Tween.h"
#include "kit/ScriptKit.h"
#include "rewards/flying_star.h"
#include "rewards/gift_Script.h"

namespace game {

int star_gotopos::counter = -1;

namespace {

constexpr float offscreenX = -1624;

// The lookups every star makes each frame, made once a frame for all of them.
struct SceneLookups {
    long frame = -1;
    // Compared by address only and never dereferenced. It is null until the first refresh, so that
    // call reads the scene whatever the frame number is.
    const host::Engine* engine = nullptr;
    host::Ref<host::Object> giftBox, bar;
    std::vector<host::Ref<host::Object>> slots, stars;
};
SceneLookups lookups;

}  // namespace

void star_gotopos::refresh(bool thisFrameWillDo) {
    host::Engine& e = engine();
    // The engine is part of the key because frame numbers alone could coincide between two
    // engines. Without thisFrameWillDo the scene is searched again even within the same frame, so
    // a handler does not work from lookups made earlier in it.
    if (!thisFrameWillDo || lookups.frame != e.time.frameCount || lookups.engine != &e) {
        lookups.frame = e.time.frameCount;
        lookups.engine = &e;
        lookups.giftBox.reset(e.findWithTag("gift_box"));
        lookups.slots = refsTo(e.findAllWithTag("chk_pos"));
        lookups.stars = refsTo(e.findAllWithTag("star"));
        lookups.bar.reset(e.find("star_bar"));
    }
    gift_box = lookups.giftBox;
    stars = lookups.slots;
    star = lookups.stars;
    posx = lookups.bar;
}

void star_gotopos::onStart() {
    if (host::Object* p = pos.get()) p->setPosition(object().position());
}

void star_gotopos::onUpdate() { refresh(true); }

void star_gotopos::setStarButtons(bool on) {
    for (auto& s : star) setButtonEnabled(s.get(), on);
}

// A copy of the template under `pos`, starting where this star is now (the
// room's stars are moved to their spots after `pos` was placed).
host::Object* star_gotopos::makeCopy() {
    host::Object* templ = prefab.get();
    host::Object* parent = pos.get();
    if (!templ) return nullptr;
    if (parent) parent->setPosition(object().position());
    host::Object* copy = engine().instantiate(*templ, parent);
    copy->setActive(true);
    copy->setPosition(object().position());
    // Kept for stop, which is called later by name and gets no argument. A newer copy replaces the
    // older one here, so stop acts on the latest.
    tempObject.reset(copy);
    return copy;
}

void star_gotopos::star_press() {
    refresh();
    // Locks the room's stars until enable runs, 0.5 seconds later, which is also the time the copy
    // takes to reach the bar.
    setStarButtons(false);
    playSoundOf("star_press");
    setButtonEnabled(&object(), false);
    object().localScale = {0, 0, object().localScale.z};
    if (host::Object* copy = makeCopy()) {
        copy->localScale = {1.4f, 1.4f, copy->localScale.z};
        if (host::Object* bar = posx.get()) host::tween::moveTo(copy, {{"position", bar->position()}, {"time", 0.5f}});
        if (auto* effect = copy->get<host::ParticleSystem>()) effect->play();
    }
    // The delays follow the tween: the slot lights as the copy arrives at 0.5 seconds, and the
    // effect plays 0.1 seconds longer before stop ends it.
    invoke("stop_p", 0.5f);
    invoke("stop", 0.6f);
    invoke("enable", 0.5f);
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance())
        if (host::Object* copy = tempObject.get(); copy && hand->ItemParent.get())
            copy->setParent(hand->ItemParent.get());
}

void star_gotopos::flyingstar_press() {
    refresh();
    engine().log.info("come in");
    playSoundOf("star_press");
    // A path tween still in progress would go on moving the star, so it is ended before the star
    // is sent off screen.
    if (host::tween::isTweening(object(), host::tween::Kind::Path)) {
        host::tween::stop(object(), host::tween::Kind::Path);
        host::tween::tweenLocalX(object(), offscreenX, 0.01f);
    }
    host::tween::tweenLocalX(object(), offscreenX, 0.01f);
    host::Object* copy = makeCopy();
    object().localScale = {0, 0, object().localScale.z};
    if (copy) {
        copy->localScale = {1.4f, 1.4f, copy->localScale.z};
        if (host::Object* bar = posx.get()) host::tween::moveTo(copy, {{"position", bar->position()}, {"time", 0.5f}});
        if (auto* effect = copy->get<host::ParticleSystem>()) effect->play();
    }
    // Read and cleared by stop_p half a second later, so its flying-star branch runs once for this
    // tap.
    chk = true;
    invoke("stop_p", 0.5f);
    invoke("stop", 0.5f);
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance())
        if (copy && hand->ItemParent.get()) copy->setParent(hand->ItemParent.get());
    engine().log.info(std::to_string(counter));
}

void star_gotopos::stop_p() {
    refresh();
    // Raised before the slot is picked: from -1 the first star gives 0 and lights stars[0], the
    // third gives 2 and lights stars[2]. The range check below covers a bar with fewer slots than
    // the count.
    ++counter;
    engine().log.info(std::to_string(counter));
    if (counter >= 0 && counter < int(stars.size()))
        if (host::Object* slot = stars[size_t(counter)].get()) slot->localScale = {1, 1, slot->localScale.z};
    if (chk) {
        chk = false;
        if (auto* flight = object().get<flying_star>()) flight->setEnabled(true);
        if (host::Object* flyer = engine().findWithTag("flying_star")) {
            host::tween::tweenLocalX(flyer, offscreenX, 0.01f);
            flyer->localScale = {1.4f, 1.4f, flyer->localScale.z};
        }
        // The flyer waits off screen, at scale 1.4, for four seconds until w8fornewstar calls
        // startRun on it.
        invoke("w8fornewstar", 4);
    }
    // Slots count from 0, so 5 means the sixth star has landed. Going back to -1 makes the next
    // landing light slot 0 again.
    if (counter == 5) {
        setStarButtons(false);
        counter = -1;
        setButtonEnabled(posx.get(), false);
        playSoundOf("star_submit");
        if (stars.size() > 5)
            if (host::Object* slot = stars[5].get()) slot->localScale = {1, 1, slot->localScale.z};
        if (host::Object* box = gift_box.get())
            if (auto* gift = box->get<gift_Script>()) gift->box_open();
    }
}

void star_gotopos::stop() {
    if (host::Object* copy = tempObject.get())
        if (auto* effect = copy->get<host::ParticleSystem>()) effect->stop();
}

void star_gotopos::enable() {
    refresh();
    setStarButtons(true);
}

void star_gotopos::w8fornewstar() {
    if (host::Object* flyer = engine().findWithTag("flying_star"))
        if (auto* flight = flyer->get<flying_star>()) flight->startRun();
}

// Only the count goes back; the slots keep the scale they have.
void star_gotopos::counterzero() { counter = -1; }

// The invoke calls above use the strings stop_p, stop, enable and w8fornewstar, so a renamed
// method has to be changed there too.
void star_gotopos::describe(host::ClassInfo<star_gotopos>& c) {
    c.field("posx", &star_gotopos::posx)
        .field("pos", &star_gotopos::pos)
        .field("gift_box", &star_gotopos::gift_box)
        .field("stars", &star_gotopos::stars)
        .field("star", &star_gotopos::star)
        .field("prefab", &star_gotopos::prefab)
        .field("tempObject", &star_gotopos::tempObject)
        .field("chk", &star_gotopos::chk)
        .field("ItemParent", &star_gotopos::ItemParent)
        .field("col", &star_gotopos::col)
        .method("star_press", &star_gotopos::star_press)
        .method("flyingstar_press", &star_gotopos::flyingstar_press)
        .method("stop_p", &star_gotopos::stop_p)
        .method("stop", &star_gotopos::stop)
        .method("enable", &star_gotopos::enable)
        .method("w8fornewstar", &star_gotopos::w8fornewstar)
        .method("counterzero", &star_gotopos::counterzero);
}

}  // namespace game
