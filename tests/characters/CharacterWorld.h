#pragma once
// A test world with every host module and the scripts the characters work
// with (shell, characters, rewards), loading small fixture scenes from
// tests/fixtures/characters. Assets come from the game's content folder, or
// from another content folder given to the constructor (`fixtureContent()`
// is tests/fixtures/characters itself, with its own clips and sounds).
// Fixture scenes are 1920 x 1080 canvases under a camera of orthographic
// size 5, so one reference pixel is 10 / 1080 world units and the screen
// centre is the world origin.
#include <string>

#include <gtest/gtest.h>

#include "characters/Register.h"
#include "host/core/Camera.h"
#include "rewards/Register.h"
#include "shell/Register.h"
#include "tests/FixtureWorld.h"

namespace chartest {

inline std::string fixtureContent() { return host::testing::fixturePath("characters"); }

struct CharacterWorld : fixtures::FixtureWorld {
    explicit CharacterWorld(std::string content = host::testing::contentDir()) : FixtureWorld(std::move(content)) {
        game::shell::register_scripts(engine.registry());
        game::characters::register_scripts(engine.registry());
        game::rewards::register_scripts(engine.registry());
        engine.log.enabled = true;
    }

    // Loads tests/fixtures/characters/NAME.scene.json and runs one frame.
    bool load(const std::string& name) { return loadFixture("characters/" + name + ".scene.json"); }

    // Screen pixels of a world point, through the main camera.
    host::Vec2 screenOf(host::Vec3 world) const {
        host::Vec3 s = host::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Finger 0 down (or moved) on a world point / on an object's position.
    void touchWorld(host::Vec3 world) { press(screenOf(world)); }
    void touch(const host::Object& o) { touchWorld(o.position()); }
    // Reference pixels from the canvas centre, y up, as world units.
    static host::Vec3 canvasPoint(float x, float y) {
        constexpr float k = 10.0f / 1080.0f;
        return {x * k, y * k, 0};
    }
};

}  // namespace chartest
