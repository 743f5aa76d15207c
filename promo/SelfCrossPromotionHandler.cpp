#include "promo/SelfCrossPromotionHandler.h"

#include "host/core/Object.h"

namespace game {

bool SelfCrossPromotionHandler::_updatesChecked = false;

void SelfCrossPromotionHandler::hidePick() {
    IconPromotion::hidePick();
    if (PromoWindow) PromoWindow->setActive(false);
}

void SelfCrossPromotionHandler::showPick(bool show) {
    IconPromotion::showPick(show);
    if (PromoWindow) PromoWindow->setActive(show);
}

void SelfCrossPromotionHandler::ClosePanel() {
    if (PromoWindow) PromoWindow->setActive(false);
}

void SelfCrossPromotionHandler::describe(host::ClassInfo<SelfCrossPromotionHandler>& c) {
    describeCommon(c);
    c.field("OkBtn", &SelfCrossPromotionHandler::OkBtn).field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow);
    describePick(c);
    c.method("ClosePanel", &SelfCrossPromotionHandler::ClosePanel);
}

}  // namespace game
