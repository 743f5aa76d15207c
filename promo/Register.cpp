#include "promo/Register.h"

#include "host/core/Reflection.h"

namespace game::promo {

void register_scripts(host::ClassRegistry& registry) { (void)registry; }

}  // namespace game::promo
