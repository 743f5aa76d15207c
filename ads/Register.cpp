#include "ads/Register.h"

#include "host/core/Reflection.h"

namespace game::ads {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::ads
