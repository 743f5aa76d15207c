#pragma once
// The steps every engine boots through, the game's (app::Game) and a test
// world's (host::testing::World): the engine becomes current, the core classes
// are registered, the routine scheduler is added, the preference store and the
// asset catalog are provided and the content loader becomes the scene source.
// Systems take their place in the frame by their slot (System.h), so what is
// added after this runs in the documented order too.
#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Engine.h"
#include "host/services/PrefStore.h"

namespace host {

struct BootParts {
    PrefStore* prefs = nullptr;
    AssetCatalog* assets = nullptr;
    SceneSource* scenes = nullptr;
};

void bootEngine(Engine& engine, const BootParts& parts);

}  // namespace host
