/*
 * Ties the character script classes to the text names under which the host's class registry holds
 * them. One function does the work, adding the classes one after another to the registry it is
 * given, and it keeps no state of its own. The names repeat the C++ identifiers letter for letter,
 * odd spellings included.
 */
#include "characters/Register.h"

#include "characters/BedBoardSpot.h"
#include "characters/BedCollider.h"
#include "characters/ChacterPopupController.h"
#include "characters/Collision.h"
#include "characters/DestroyEatable.h"
#include "characters/Drag.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/Drag_Item.h"
#include "characters/Draging.h"
#include "characters/EatScript.h"
#include "characters/Eating_scene.h"
#include "characters/EyeCloseEffect.h"
#include "characters/FinalScene.h"
#include "characters/NewCharIcon.h"
#include "characters/PlayerController.h"
#include "characters/PlayerDress.h"
#include "characters/PlayerDressController.h"
#include "characters/PlayerEatingController.h"
#include "characters/PlayerItems.h"
#include "characters/PlayerSittingController.h"
#include "characters/SleepingMatCollider.h"
#include "characters/SlideController.h"
#include "host/core/Reflection.h"

namespace game::characters {

// A class needs two things here: its header among the includes, since add takes the type itself as
// template argument, and its own line below. The compiler checks the type but not the text, so a
// slip in a string still builds.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<DragAndDropOrlo>("DragAndDropOrlo");
    registry.add<ChacterPopupController>("ChacterPopupController");
    registry.add<NewCharIcon>("NewCharIcon");
    registry.add<PlayerController>("PlayerController");
    registry.add<PlayerSittingController>("PlayerSittingController");
    registry.add<SlideController>("SlideController");
    registry.add<SleepingMatCollider>("SleepingMatCollider");
    registry.add<BedCollider>("BedCollider");
    registry.add<BedBoardSpot>("BedBoardSpot");
    registry.add<PlayerEatingController>("PlayerEatingController");
    registry.add<EatScript>("EatScript");
    registry.add<Eating_scene>("Eating_scene");
    registry.add<FinalScene>("FinalScene");
    registry.add<DestroyEatable>("DestroyEatable");
    registry.add<PlayerDressController>("PlayerDressController");
    registry.add<PlayerDress>("PlayerDress");
    registry.add<PlayerItems>("PlayerItems");
    registry.add<EyeCloseEffect>("EyeCloseEffect");
    registry.add<Drag>("Drag");
    // Drag1 and Drag2 have no header of their own name above; their declarations arrive through
    // one of the other includes.
    registry.add<Drag1>("Drag1");
    registry.add<Drag2>("Drag2");
    registry.add<Draging>("Draging");
    registry.add<Drag_Item>("Drag_Item");
    registry.add<Collision>("Collision");
}

}  // namespace game::characters
