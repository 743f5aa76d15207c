#include "rewards/Register.h"

#include "host/core/Reflection.h"

namespace game::rewards {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::rewards
