#include "effects/Register.h"

#include "host/core/Reflection.h"

namespace game::effects {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::effects
