#include "ads/Register.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/core/Reflection.h"

namespace game::ads {

void register_scripts(host::ClassRegistry& registry) {
    registry.add<AssignAdIds_QZ>("AssignAdIds_QZ");
    registry.add<AdsInitilizer>("AdsInitilizer");
}

}  // namespace game::ads
