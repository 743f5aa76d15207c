/*
 * Can run on an engine that is already partly set up: existing core classes and scheduler are
 * kept, and a null part is skipped, leaving that service or source untouched.
 */
#include "host/modules/Boot.h"

#include "host/core/Camera.h"
#include "host/routine/Scheduler.h"

namespace host {

void bootEngine(Engine& engine, const BootParts& parts) {
    engine.makeCurrent();
    if (!engine.registry().find("Camera")) registerCoreClasses(engine.registry());
    if (!engine.system<Scheduler>()) engine.addSystem(std::make_unique<Scheduler>(engine));
    if (parts.prefs) engine.provide<PrefStore>(parts.prefs);
    if (parts.assets) engine.provide<AssetCatalog>(parts.assets);
    if (parts.scenes) engine.scenes().setSource(parts.scenes);
}

}  // namespace host
