#include "rooms/Register.h"

#include "host/core/Reflection.h"
#include "rooms/BathScene.h"
#include "rooms/BedRoomScene.h"
#include "rooms/BiteGame.h"
#include "rooms/BurshTipHandler.h"
#include "rooms/CoffeeCups_WaterGlass.h"
#include "rooms/CoffeeMachine.h"
#include "rooms/FrigItemColliderController.h"
#include "rooms/Kitchen.h"
#include "rooms/KitchenScene.h"

namespace game::rooms {

void register_scripts(host::ClassRegistry& registry) {
    registry.add<Kitchen>("Kitchen");
    registry.add<KitchenScene>("KitchenScene");
    registry.add<FrigItemColliderController>("FrigItemColliderController");
    registry.add<CoffeeMachine>("CoffeeMachine");
    registry.add<CoffeeCups_WaterGlass>("CoffeeCups_WaterGlass");
    registry.add<BathScene>("BathScene");
    registry.add<BedRoomScene>("BedRoomScene");
    registry.add<BurshTipHandler>("BurshTipHandler");
    registry.add<BiteGame>("BiteGame");
}

}  // namespace game::rooms
