#pragma once
// Puts every host module into an engine: the UI, physics, the routine
// scheduler, tweens, animation and audio (each runs in its slot of the frame,
// see System.h; the app adds rendering).
#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Engine.h"

namespace host {

struct ModuleOptions {
    bool realAudio = false;  // SDL2_mixer output (the window); simulated playback otherwise
};

void registerHostClasses(ClassRegistry& registry);
void registerHostAssets(AssetCatalog& catalog);
// Adds the systems (skips the scheduler when the engine has one already).
void addHostSystems(Engine& engine, const ModuleOptions& options = {});
// Reads the build list and hands its engine settings (layer collisions) to the systems.
bool readBuildList(Engine& engine, ContentLoader& loader, std::string& error);

}  // namespace host
