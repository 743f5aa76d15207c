#include "promo/Register.h"

#include "host/core/Reflection.h"
#include "promo/CrossPromoLaunchers.h"
#include "promo/GifCrossPromotionHandler_QZ.h"
#include "promo/MoreAppsHandler.h"
#include "promo/NativeAdsHandler.h"

namespace game::promo {

void register_scripts(host::ClassRegistry& registry) {
    registry.add<MoreAppsHandler>("MoreAppsHandler");
    registry.add<NativeAdsHandler>("NativeAdsHandler");
    registry.add<GifCrossPromotionHandler_QZ>("GifCrossPromotionHandler_QZ");
    registry.add<MoreGamesForCrossPromo_QZ>("MoreGamesForCrossPromo_QZ");
    registry.add<ShowCrossPromotion_QZ>("ShowCrossPromotion_QZ");
}

}  // namespace game::promo
