#pragma once
// A test world with every host module and the scripts the rooms work with
// (shell, characters, rewards, ads, rooms), loading the small fixture scenes
// of tests/fixtures/rooms/scenes; tests/fixtures/rooms is the content root of
// their pictures, clips and sounds (and of the room scenarios). Fixture scenes are 1920 x 1080 canvases under a camera of
// orthographic size 5: one canvas unit is 10 / 1080 world units and the
// screen centre is the world origin.
#include <string>

#include <gtest/gtest.h>

#include "ads/Register.h"
#include "characters/Register.h"
#include "host/audio/AudioSource.h"
#include "host/core/Camera.h"
#include "host/ui/Button.h"
#include "rewards/Register.h"
#include "rooms/BurshTipHandler.h"
#include "rooms/Register.h"
#include "shell/Register.h"
#include "shell/SoundManager.h"
#include "tests/FixtureWorld.h"

namespace roomtest {

constexpr float kUnit = 10.0f / 1080.0f;  // world units per canvas unit

struct RoomsWorld : fixtures::FixtureWorld {
    RoomsWorld() : FixtureWorld(host::testing::fixturePath("rooms")) {
        game::shell::register_scripts(engine.registry());
        game::characters::register_scripts(engine.registry());
        game::rewards::register_scripts(engine.registry());
        game::ads::register_scripts(engine.registry());
        game::rooms::register_scripts(engine.registry());
        engine.log.enabled = true;
        game::BurshTipHandler::tempcolor = 0;
    }
    ~RoomsWorld() { game::BurshTipHandler::tempcolor = 0; }

    // Loads tests/fixtures/rooms/scenes/NAME.scene.json and runs one frame.
    bool load(const std::string& name) { return loadFixture("rooms/scenes/" + name + ".scene.json"); }

    // A tap on the button at `path`, as a finger would give it; false when
    // the button does not take taps now (nothing runs then).
    bool tap(const std::string& path) {
        host::Button& b = comp<host::Button>(path);
        if (!b.isInteractable()) return false;
        b.click();
        return true;
    }

    // The clip the sound manager was last asked to play ("" after StopSound).
    std::string lastSound() const {
        game::SoundManager* sm = game::SoundManager::Instance();
        host::AudioSource* src = sm ? sm->Controller.get() : nullptr;
        return src && src->clip ? src->clip->path : "";
    }
    void silence() {
        if (game::SoundManager* sm = game::SoundManager::Instance()) sm->StopSound();
    }

    // Finger 0 down (or moved) on a world point, through the main camera.
    void touchWorld(host::Vec3 world) {
        host::Vec3 s = host::Camera::main()->worldToScreenPoint(world);
        press({s.x, s.y});
    }
};

}  // namespace roomtest
