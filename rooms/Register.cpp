#include "rooms/Register.h"

#include "host/core/Reflection.h"

namespace game::rooms {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::rooms
