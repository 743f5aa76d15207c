#include "promo/Register.h"

#include "host/core/Reflection.h"
#include "promo/MoreAppsHandler.h"

namespace game::promo {

void register_scripts(host::ClassRegistry& registry) { registry.add<MoreAppsHandler>("MoreAppsHandler"); }

}  // namespace game::promo
