#pragma once
// A test world with every host module and the scripts the characters work
// with (shell, characters, rewards), loading small fixture scenes from
// tests/fixtures/characters. Assets come from the game's content folder, or
// from another content folder given to the constructor (`fixtureContent()`
// is tests/fixtures/characters itself, with its own clips and sounds).
// Fixture scenes are 1920 x 1080 canvases under a camera of orthographic
// size 5, so one reference pixel is 10 / 1080 world units and the screen
// centre is the world origin.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "characters/Register.h"
#include "host/core/Camera.h"
#include "host/modules/Modules.h"
#include "host/testing/World.h"
#include "rewards/Register.h"
#include "shell/Register.h"

namespace chartest {

inline std::string fixtureContent() { return host::testing::fixturePath("characters"); }

struct CharacterWorld : host::testing::World {
    explicit CharacterWorld(std::string content = host::testing::contentDir()) : World(std::move(content)) {
        host::registerHostClasses(engine.registry());
        host::registerHostAssets(assets);
        host::addHostSystems(engine);
        game::shell::register_scripts(engine.registry());
        game::characters::register_scripts(engine.registry());
        game::rewards::register_scripts(engine.registry());
        engine.log.enabled = true;
    }

    // Loads tests/fixtures/characters/NAME.scene.json and runs one frame (the
    // starts). Fails the test with the loader's message when it does not load.
    bool load(const std::string& name) {
        std::string error;
        bool ok = loadSceneFile(host::testing::fixturePath("characters/" + name + ".scene.json"), &error);
        EXPECT_TRUE(ok) << error;
        if (ok) step();
        return ok;
    }

    // The object at a scene path; fails the test when there is none.
    host::Object& at(const std::string& path) {
        host::Object* o = engine.findPath(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& comp(const std::string& path) {
        T* c = at(path).get<T>();
        EXPECT_NE(c, nullptr) << path << " has no such component";
        if (!c) throw std::runtime_error("missing component on " + path);
        return *c;
    }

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
