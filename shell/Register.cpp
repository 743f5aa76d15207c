#include "shell/Register.h"

#include "host/core/Reflection.h"

namespace game::shell {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::shell
