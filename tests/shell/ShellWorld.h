#pragma once
// A test world with every host module and the scripts the splash carries
// (shell, ads, achievements), reading the game's real content.
#include "ads/Register.h"
#include "host/modules/Modules.h"
#include "host/testing/World.h"
#include "rewards/Register.h"
#include "shell/Register.h"

namespace shelltest {

struct ShellWorld : host::testing::World {
    ShellWorld() {
        host::registerHostClasses(engine.registry());
        host::registerHostAssets(assets);
        host::addHostSystems(engine);
        game::shell::register_scripts(engine.registry());
        game::ads::register_scripts(engine.registry());
        game::rewards::register_scripts(engine.registry());
        engine.log.enabled = true;
    }
    // Reads the game's build list and loads `scene` as the game would.
    bool enter(const std::string& scene) {
        std::string error;
        if (!loader.readBuildList(error)) return false;
        engine.scenes().setSource(&loader);
        return engine.scenes().loadSceneNow(scene);
    }
};

}  // namespace shelltest
