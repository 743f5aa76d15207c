#pragma once
namespace host {
class ClassRegistry;
}

namespace game::effects {
// Registers every script of this folder with the engine's class registry.
void register_scripts(host::ClassRegistry& registry);
}  // namespace game::effects
