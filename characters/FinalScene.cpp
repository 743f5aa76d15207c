#include "characters/FinalScene.h"

#include "host/audio/AudioSource.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {
bool insideBiteArea(float x, float y) { return x > -2.4f && x < 2.4f && y > -1.91f && y < 0.0f; }
}  // namespace

void FinalScene::AddMask(float x, float y) {
    host::Engine& e = host::engine();
    e.log.info("Rect Start");
    if (insideBiteArea(x, y)) {
        host::Object& sound = need(e.find("eatingsound"), "scene object \"eatingsound\"");
        need(sound.get<host::AudioSource>(), "AudioSource of \"eatingsound\"").play();
        host::Object& mask = need(e.find("DepthMask"), "scene object \"DepthMask\"");
        // Beside the template, so that a mark drawn by a canvas stays in it.
        host::Object* bite = e.instantiate(mask, host::Vec3{x, y, 0}, mask.parent());
        bite->setRotationZ(0);
        e.log.info("In To The Rect Start");
    }
    e.log.info("Rect End");
}

}  // namespace game
