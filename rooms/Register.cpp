/*
 * Enters the room scripts into the class registry, each under a string equal to its class name.
 * One function does it all in a flat list, with no conditions and no state of its own. A new room
 * script needs two edits here: its header among the includes and its line in the list. Some
 * headers declare several scripts, so the list is longer than the includes.
 */
#include "rooms/Register.h"

#include "host/core/Reflection.h"
#include "rooms/BasketBallColliderController.h"
#include "rooms/BathScene.h"
#include "rooms/BedRoomScene.h"
#include "rooms/BinController.h"
#include "rooms/BiteGame.h"
#include "rooms/BurshTipHandler.h"
#include "rooms/CabinetLeftCollider.h"
#include "rooms/Cafeteria.h"
#include "rooms/ChangeSpritesOnClick.h"
#include "rooms/CoffeeCups_WaterGlass.h"
#include "rooms/CoffeeMachine.h"
#include "rooms/CraftTable.h"
#include "rooms/Door.h"
#include "rooms/DoorScript2.h"
#include "rooms/FaceTheWay.h"
#include "rooms/Fishing.h"
#include "rooms/FrigItemColliderController.h"
#include "rooms/FruitBasket.h"
#include "rooms/GardenProps.h"
#include "rooms/GardenScene.h"
#include "rooms/GardenTools.h"
#include "rooms/Kitchen.h"
#include "rooms/KitchenScene.h"
#include "rooms/MagicBoxController.h"
#include "rooms/MoveLeftRight.h"
#include "rooms/SpinnerItemsUnlock.h"
#include "rooms/Train.h"
#include "rooms/TrainColliderController.h"
#include "rooms/TvLounge.h"
#include "rooms/WallClock.h"
#include "rooms/WashRoom.h"
#include "rooms/WashRoomProps.h"
#include "rooms/WaterPoses.h"

namespace game::rooms {

// The caller owns the registry; this function just adds to it. The string is a plain literal that
// the compiler does not check against the class, so renaming a class leaves its registered name as
// it was until the string is changed too.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<Kitchen>("Kitchen");
    // A class apart from Kitchen, with its own sink and its own fridge reference; neither stands
    // in for the other.
    registry.add<KitchenScene>("KitchenScene");
    registry.add<FrigItemColliderController>("FrigItemColliderController");
    registry.add<CoffeeMachine>("CoffeeMachine");
    registry.add<CoffeeCups_WaterGlass>("CoffeeCups_WaterGlass");
    registry.add<BathScene>("BathScene");
    registry.add<BedRoomScene>("BedRoomScene");
    registry.add<BurshTipHandler>("BurshTipHandler");
    registry.add<BiteGame>("BiteGame");
    registry.add<Train>("Train");
    registry.add<TrainColliderController>("TrainColliderController");
    registry.add<BasketBallColliderController>("BasketBallColliderController");
    registry.add<BinController>("BinController");
    registry.add<MagicBoxController>("MagicBoxController");
    registry.add<FruitBasket>("FruitBasket");
    registry.add<Door>("Door");
    registry.add<DoorScript2>("DoorScript2");
    registry.add<CabinetLeftCollider>("CabinetLeftCollider");
    // Its describe is empty: it takes its key from its object's name, so it has no fields to
    // register.
    registry.add<SpinnerItemsUnlock>("SpinnerItemsUnlock");
    registry.add<CraftTable>("CraftTable");
    registry.add<WashRoom>("WashRoom");
    // The spelling is the class's own and is repeated in the string; the two are kept alike.
    registry.add<washoom_curtain>("washoom_curtain");
    registry.add<WaterSplashCollider>("WaterSplashCollider");
    registry.add<TowelCollider>("TowelCollider");
    registry.add<TissueController>("TissueController");
    registry.add<Cafeteria>("Cafeteria");
    registry.add<OvenItemController>("OvenItemController");
    registry.add<JugColliderController>("JugColliderController");
    registry.add<TvLounge>("TvLounge");
    registry.add<ChangeSpritesOnClick>("ChangeSpritesOnClick");
    registry.add<WallClock>("WallClock");
    // One class serves cars, fish and crabs; they differ by the values set in the scene, not by a
    // type of their own.
    registry.add<MoveLeftRight>("MoveLeftRight");
    registry.add<WaterPoses>("WaterPoses");
    registry.add<FaceTheWay>("FaceTheWay");
    registry.add<GardenScene>("GardenScene");
    registry.add<PlantGrowController>("PlantGrowController");
    registry.add<SeedsController>("SeedsController");
    registry.add<WaterCannon>("WaterCannon");
    registry.add<BeeNet>("BeeNet");
    registry.add<MudController>("MudController");
    registry.add<ButterfullyFlyRouteController>("ButterfullyFlyRouteController");
    registry.add<BeeFlight>("BeeFlight");
    registry.add<FishingRodController>("FishingRodController");
    registry.add<Fish>("Fish");
    registry.add<FishLayerController>("FishLayerController");
}

}  // namespace game::rooms
