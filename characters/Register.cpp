#include "characters/Register.h"

#include "host/core/Reflection.h"

namespace game::characters {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::characters
