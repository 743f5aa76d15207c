#pragma once
// A test world with every host module and every script of the game, reading
// the game's real content.
#include "app/Game.h"
#include "host/modules/Modules.h"
#include "host/testing/World.h"

namespace shelltest {

struct ShellWorld : host::testing::World {
    ShellWorld() {
        host::registerHostClasses(engine.registry());
        host::registerHostAssets(assets);
        host::addHostSystems(engine);
        app::registerGameScripts(engine.registry());
        engine.log.enabled = true;
    }
    // Reads the game's build list and loads `scene` as the game would.
    bool enter(const std::string& scene) {
        std::string error;
        if (!host::readBuildList(engine, loader, error)) return false;
        engine.scenes().setSource(&loader);
        return engine.scenes().loadSceneNow(scene);
    }
};

}  // namespace shelltest
