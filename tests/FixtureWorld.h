#pragma once
// A test world with every host module, for the game's script tests: loads a
// fixture scene and finds objects and components by scene path, failing the
// test when they are missing. The folders' own worlds add their scripts.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "host/modules/Modules.h"
#include "host/testing/World.h"

namespace fixtures {

struct FixtureWorld : host::testing::World {
    explicit FixtureWorld(std::string content) : World(std::move(content)) {
        host::registerHostClasses(engine.registry());
        host::registerHostAssets(assets);
        host::addHostSystems(engine);
    }

    // Loads the scene file at tests/fixtures/RELATIVE and runs one frame (the
    // starts). Fails the test with the loader's message when it does not load.
    bool loadFixture(const std::string& relative) {
        std::string error;
        bool ok = loadSceneFile(host::testing::fixturePath(relative), &error);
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
};

}  // namespace fixtures
