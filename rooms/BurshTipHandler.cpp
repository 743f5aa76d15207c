/*
 * Turns brush contact into paint: entering a pot resets the shared strength, staying on the
 * picture shows and raises it, and leaving the picture stops the painting sound.
 */
#include "rooms/BurshTipHandler.h"

#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

float BurshTipHandler::tempcolor = 0;

namespace {

// Added once per onTriggerStay call, so from 0 about 200 calls bring the strength to 1.
constexpr float kPaintPerStep = 0.005f;

bool isPaint(const host::Object& o) { return o.tag == "Color"; }
bool isPicture(const host::Object& o) { return isPaint(o) && o.name == "CharacterImgs"; }

}  // namespace

void BurshTipHandler::onTriggerEnter(host::Collider2D& other) {
    host::Object& o = other.object();
    if (!isPaint(o)) return;
    if (isPicture(o)) {
        playObjectSound(ObjectSound::Painting);
    } else {
        object().name = o.name;  // the pot's colour
        tempcolor = 0;
    }
}

// The picture shows the strength reached so far, then the strength grows.
void BurshTipHandler::onTriggerStay(host::Collider2D& other) {
    host::Object& o = other.object();
    if (!isPicture(o)) return;
    // Written before the increase, so the first contact after a dip shows alpha 0 and the next
    // 0.005.
    need(o.get<host::Image>(), "Image of CharacterImgs").color = host::Color{1, 1, 1, tempcolor};
    tempcolor += kPaintPerStep;
}

void BurshTipHandler::onTriggerExit(host::Collider2D& other) {
    if (!isPicture(other.object())) return;
    stopSound();
}

}  // namespace game
