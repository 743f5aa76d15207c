/*
 * Ties each promo script type to the text name under which the registry passed in will know it.
 */
#include "promo/Register.h"

#include "host/core/Reflection.h"
#include "promo/CrossPromoLaunchers.h"
#include "promo/GifCrossPromotionHandler_QZ.h"
#include "promo/GifImage.h"
#include "promo/MoreAppsHandler.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"

namespace game::promo {

void register_scripts(host::ClassRegistry& registry) {
    // The names are literals kept apart from the types, so renaming a class in C++ does not change
    // the name it is registered under.
    registry.add<MoreAppsHandler>("MoreAppsHandler");
    registry.add<MoreAppsStaticList>("MoreAppsStaticList");
    registry.add<NativeAdsHandler>("NativeAdsHandler");
    registry.add<SelfCrossPromotionHandler>("SelfCrossPromotionHandler");
    registry.add<GifImage>("GifImage");
    registry.add<GifCrossPromotionHandler_QZ>("GifCrossPromotionHandler_QZ");
    registry.add<MoreGamesForCrossPromo_QZ>("MoreGamesForCrossPromo_QZ");
    registry.add<ShowCrossPromotion_QZ>("ShowCrossPromotion_QZ");
}

}  // namespace game::promo
