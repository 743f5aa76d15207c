#pragma once
namespace host {
class ClassRegistry;
}

namespace game::promo {
// Registers every script of this folder with the engine's class registry.
void register_scripts(host::ClassRegistry& registry);
}  // namespace game::promo
