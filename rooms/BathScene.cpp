/*
 * Answers the taps in the bathroom, with one handler for each kind of object and no per-frame
 * update. What must happen later is either a method called by name through invoke, as for the
 * flush lever, or a routine, as for the toys and basins. The shower keeps its state in tapWater,
 * while a basin's state is whether its water animator is enabled. levels_ holds the fill and drain
 * routines of each basin, so that the next tap can stop the one still at work before starting its
 * opposite.
 */
#include "rooms/BathScene.h"

#include <string>

#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rooms/LevelStart.h"

namespace game {

namespace {

// Finds the button on the object itself; the text names the part that is being looked for.
host::Button& buttonOn(host::Object& o, const char* what) { return need(o.get<host::Button>(), what); }

}  // namespace

void BathScene::SpongeCharacters::describe(host::RecordInfo<SpongeCharacters>& r) {
    r.field("myImage", &SpongeCharacters::myImage)
        .field("normal", &SpongeCharacters::normal)
        .field("presses", &SpongeCharacters::presses);
}

void BathScene::BasinItems::describe(host::RecordInfo<BasinItems>& r) {
    r.field("tap", &BasinItems::tap)
        .field("tapWater", &BasinItems::tapWater)
        .field("basinWater", &BasinItems::basinWater);
}

void BathScene::onStart() { reportLevelStart("BathRoom Start"); }

// ----------------------------------------------------------------- toilet ---

void BathScene::FlushLeverClicked() {
    host::Object& lever = need(flushTankLever, "flushTankLever");
    host::Button& button = buttonOn(lever, "Button of flushTankLever");
    host::Image& water = need(flushWater, "flushWater");
    playObjectSound(ObjectSound::Flush);
    lever.localRotationZ = 45;
    water.setEnabled(true);
    // The button stays off for the two seconds until ResetFlushLever, so taps in between do not
    // restart the sound or schedule a second reset.
    button.setEnabled(false);
    invoke("ResetFlushLever", 2);
}

void BathScene::ResetFlushLever() {
    host::Object& lever = need(flushTankLever, "flushTankLever");
    lever.localRotationZ = 0;
    need(flushWater, "flushWater").setEnabled(false);
    buttonOn(lever, "Button of flushTankLever").setEnabled(true);
}

// ----------------------------------------------------------------- shower ---

// The shower's state is `tapWater`: behind the drawn curtain the water effect
// is switched off with its holder, yet the shower still runs and a tap turns
// it off.
void BathScene::TapClicked() {
    host::ParticleSystem& water = need(showerParticle, "showerParticle");
    host::AudioSource& sound = need(showerSound, "showerSound");
    if (tapWater) {
        water.stop();
        sound.stop();
        tapWater = false;
    } else {
        sound.play();
        water.play();
        tapWater = true;
    }
}

void BathScene::CurtainClicked() {
    host::Object& aside = need(curtainOff, "curtainOff");
    host::Object& drawn = need(curtainOn, "curtainOn");
    host::Object& effects = need(particles, "particles");
    playObjectSound(ObjectSound::Curtain);
    // An active curtainOff means the curtain is open, so this tap draws it closed. Exactly one of
    // the two curtain objects is active after either branch, and tapWater is left as it was.
    if (aside.activeInHierarchy()) {
        drawn.setActive(true);
        aside.setActive(false);
        effects.setActive(false);
    } else {
        drawn.setActive(false);
        aside.setActive(true);
        effects.setActive(true);
        // Activating the holder does not by itself bring back an effect that was running, so it is
        // started again here. If the shower was turned off behind the curtain, tapWater is false
        // and it stays still.
        if (tapWater) need(showerParticle, "showerParticle").play();
    }
}

// ------------------------------------------------------------ sponge toys ---

void BathScene::SpongeToysClicked(int index) {
    SpongeCharacters& toy = entry(sp, index, "sp");
    host::Image& image = need(toy.myImage, "sp.myImage");
    host::Button& button = buttonOn(image.object(), "Button of the sponge toy");
    playObjectSound(ObjectSound::Toy);
    // Off until ResetToys turns it on again after 1.5 seconds, so one toy has one reset pending at
    // a time.
    button.setEnabled(false);
    image.sprite = toy.presses;
    // The two sprites may differ in size, so the image is fitted again after each swap, here and
    // in ResetToys.
    image.setNativeSize();
    startRoutine(ResetToys(index));
}

host::Routine BathScene::ResetToys(int index) {
    co_await host::Seconds(1.5f);
    // Looked up again by index after the wait, so no reference into sp is held while the routine
    // is suspended.
    SpongeCharacters& toy = entry(sp, index, "sp");
    host::Image& image = need(toy.myImage, "sp.myImage");
    buttonOn(image.object(), "Button of the sponge toy").setEnabled(true);
    image.sprite = toy.normal;
    image.setNativeSize();
}

// ----------------------------------------------------------------- basins ---

BathScene::Level& BathScene::levelOf(int index) {
    // Grown on demand to one entry per basin. Growing can move the entries, so a Level reference
    // must not be kept across a later call that resizes the list.
    if (levels_.size() < bi.size()) levels_.resize(bi.size());
    return entry(levels_, index, "bi");
}

bool BathScene::basinRuns(const BasinItems& basin) const {
    // The enabled animator is the only record that a basin runs, and a basin without one counts as
    // off.
    host::Animator* water = basin.tapWater.get();
    return water && water->enabled();
}

// One running-water sound, on the first basin's tap, serves every basin: any
// basin turned on starts it again, and it stops once no basin runs. The tap's
// water image is switched with its animator both ways, since the water clip
// cannot switch a component on.
void BathScene::BasinTapClicked(int index) {
    BasinItems& basin = entry(bi, index, "bi");
    host::Object& firstTap = need(entry(bi, 0, "bi").tap, "bi[0].tap");
    host::AudioSource& running = need(firstTap.get<host::AudioSource>(), "AudioSource of bi[0].tap");
    host::Animator& water = need(basin.tapWater, "bi.tapWater");
    host::Image& waterImage = need(water.object().get<host::Image>(), "Image of bi.tapWater");
    host::Object& tap = need(basin.tap, "bi.tap");
    // Resolved here although its result is not used: the fill and drain routines started below
    // depend on this image.
    need(basin.basinWater, "bi.basinWater");
    Level& level = levelOf(index);

    if (basinRuns(basin)) {
        // Must come before the loop, or this basin would still count as running. With basins 0 and
        // 2 on, turning off 2 leaves the sound playing for 0; turning off 0 as well stops it.
        water.setEnabled(false);
        waterImage.setEnabled(false);
        bool anyRuns = false;
        for (const BasinItems& b : bi) anyRuns = anyRuns || basinRuns(b);
        if (!anyRuns) running.stop();
        tap.localRotationZ = 0;
        // The opposite routine ends before the new one starts; together they would add and take
        // 0.1 in turn and the level would hover. The new routine goes on from the current alpha,
        // so a basin turned off at 0.4 drains from 0.4.
        stopRoutine(level.fill);
        level.drain = startRoutine(Wateroff(index));
    } else {
        running.play();
        water.setEnabled(true);
        waterImage.setEnabled(true);
        tap.localRotationZ = -90;
        stopRoutine(level.drain);
        level.fill = startRoutine(WaterOn(index));
    }
}

// The level is not clamped: a fill ends a hair above 1, a drain from there
// near -0.1; both show as full and as empty.
host::Routine BathScene::WaterOn(int index) {
    // Tested before the wait, so a full basin ends the routine at once. From 0 it takes ten steps
    // of 0.1, about one second.
    while (need(entry(bi, index, "bi").basinWater, "bi.basinWater").color.a < 1) {
        co_await host::Seconds(0.1f);
        host::Image& basin = need(entry(bi, index, "bi").basinWater, "bi.basinWater");
        basin.color = host::Color{1, 1, 1, basin.color.a + 0.1f};
    }
}

host::Routine BathScene::Wateroff(int index) {
    // Rounding leaves a trace above 0 after ten steps down from a complete fill, so the test
    // passes once more and an eleventh step ends near -0.1.
    while (need(entry(bi, index, "bi").basinWater, "bi.basinWater").color.a > 0) {
        co_await host::Seconds(0.1f);
        host::Image& basin = need(entry(bi, index, "bi").basinWater, "bi.basinWater");
        basin.color = host::Color{1, 1, 1, basin.color.a - 0.1f};
    }
}

// --------------------------------------------------------------- describe ---

void BathScene::describe(host::ClassInfo<BathScene>& c) {
    c.field("flushTankLever", &BathScene::flushTankLever)
        .field("flushWater", &BathScene::flushWater)
        .field("showerParticle", &BathScene::showerParticle)
        .field("showerSound", &BathScene::showerSound)
        .field("curtainOff", &BathScene::curtainOff)
        .field("curtainOn", &BathScene::curtainOn)
        .field("particles", &BathScene::particles)
        .field("sp", &BathScene::sp)
        .field("bi", &BathScene::bi)
        .field("tapWater", &BathScene::tapWater)
        .method("FlushLeverClicked", &BathScene::FlushLeverClicked)
        .method("ResetFlushLever", &BathScene::ResetFlushLever)
        .method("TapClicked", &BathScene::TapClicked)
        .method("CurtainClicked", &BathScene::CurtainClicked)
        .method("SpongeToysClicked", &BathScene::SpongeToysClicked)
        .method("BasinTapClicked", &BathScene::BasinTapClicked);
}

}  // namespace game
