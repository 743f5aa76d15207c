/*
 * Gathers the registration calls and system construction of the separate modules, so an engine
 * gets them all through a few functions. Systems must be added before readBuildList runs, since it
 * passes layer settings to the physics system it finds.
 */
#include "host/modules/Modules.h"

#include "host/anim/AnimSystem.h"
#include "host/anim/AnimationClip.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Camera.h"
#include "host/physics/PhysicsSystem.h"
#include "host/routine/Scheduler.h"
#include "host/tween/TweenPath.h"
#include "host/tween/TweenSystem.h"
#include "host/ui/UiSystem.h"

namespace host {

void registerHostClasses(ClassRegistry& registry) {
    // Camera stands for the whole core set here; bootEngine makes the same test, so either may run
    // first.
    if (!registry.find("Camera")) registerCoreClasses(registry);
    registerPhysicsClasses(registry);
    registerUiClasses(registry);
    registerAnimClasses(registry);
    tween::registerTweenClasses(registry);
    registerAudioClasses(registry);
}

void registerHostAssets(AssetCatalog& catalog) { registerAnimAssets(catalog); }

void addHostSystems(Engine& engine, const ModuleOptions& options) {
    engine.addSystem(std::make_unique<UiSystem>(engine));
    engine.addSystem(std::make_unique<PhysicsSystem>(engine));
    if (!engine.system<Scheduler>()) engine.addSystem(std::make_unique<Scheduler>(engine));
    engine.addSystem(std::make_unique<tween::TweenSystem>(engine));
    engine.addSystem(std::make_unique<AnimSystem>(engine));
    engine.addSystem(std::make_unique<AudioSystem>(engine, options.realAudio));
}

bool readBuildList(Engine& engine, ContentLoader& loader, std::string& error) {
    if (!loader.readBuildList(error)) return false;
    // Without a physics system the ignored layer pairs are dropped, and the call still succeeds.
    if (auto* physics = engine.system<PhysicsSystem>())
        for (auto [a, b] : loader.ignoredLayerCollisions()) physics->ignoreLayerCollision(a, b);
    return true;
}

}  // namespace host
