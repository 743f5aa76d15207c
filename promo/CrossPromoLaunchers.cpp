/*
 * Runs a picture banner and a switch for one promo object. Enabling the banner shows its first
 * picture and starts a routine that changes it each real second until the object is inactive; a
 * tap sends the configured address through the parental gate. The switch registers itself as the
 * static instance and starts with its promo hidden.
 */
#include "promo/CrossPromoLaunchers.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/core/Assets.h"
#include "host/services/Application.h"
#include "host/ui/RawImage.h"
#include "kit/ParentalGate.h"

namespace game {

void MoreGamesForCrossPromo_QZ::onEnable() {
    if (moreImages.empty()) {
        host::engine().log.error("More images has no texture in MoreGamesForCrossPromo_QZ");
        // The parent is hidden, so everything else under it goes too and no empty frame is left.
        if (host::Object* p = object().parent()) p->setActive(false);
        return;
    }
    if (rawImage) rawImage->texture = moreImages[0];
    startRoutine(ShowCross(), "ShowCross");
}

void MoreGamesForCrossPromo_QZ::onDisable() {
    // Switching off the banner alone also hides its parent, which must be made active again for
    // the banner to return.
    if (host::Object* p = object().parent()) p->setActive(false);
}

host::Routine MoreGamesForCrossPromo_QZ::ShowCross() {
    index = 0;
    if (rawImage) rawImage->texture = moreImages[0];
    while (object().activeInHierarchy()) {
        co_await host::RealSeconds(1);
        // Checked after each wait, since the list may have been emptied meanwhile and a remainder
        // by zero is undefined.
        if (moreImages.empty()) co_return;
        // Wraps around: three pictures show as 0, 1, 2, 0.
        index = (index + 1) % int(moreImages.size());
        if (rawImage) rawImage->texture = moreImages[size_t(index)];
    }
}

void MoreGamesForCrossPromo_QZ::MoreGames() {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    // An empty address is dropped by openOutside before any question is asked.
    if (ads) gate::openOutside(ads->moreGames);
}

void MoreGamesForCrossPromo_QZ::describe(host::ClassInfo<MoreGamesForCrossPromo_QZ>& c) {
    c.field("moreImages", &MoreGamesForCrossPromo_QZ::moreImages)
        .field("rawImage", &MoreGamesForCrossPromo_QZ::rawImage)
        .field("index", &MoreGamesForCrossPromo_QZ::index)
        .method("MoreGames", &MoreGamesForCrossPromo_QZ::MoreGames);
}

host::Ref<ShowCrossPromotion_QZ> ShowCrossPromotion_QZ::instance;

void ShowCrossPromotion_QZ::onCreate() {
    // The switch created last is the one reached through the instance.
    instance.reset(this);
    if (promo) promo->setActive(false);
}

void ShowCrossPromotion_QZ::onDestroy() {
    // Cleared only if it still names this object, so an older switch going away does not
    // unregister a newer one.
    if (instance.get() == this) instance.reset(nullptr);
}

void ShowCrossPromotion_QZ::ShowCrossPromo() {
    if (promo) promo->setActive(true);
}
void ShowCrossPromotion_QZ::HideCrossPromo() {
    if (promo) promo->setActive(false);
}

void ShowCrossPromotion_QZ::describe(host::ClassInfo<ShowCrossPromotion_QZ>& c) {
    c.field("promo", &ShowCrossPromotion_QZ::promo)
        .method("ShowCrossPromo", &ShowCrossPromotion_QZ::ShowCrossPromo)
        .method("HideCrossPromo", &ShowCrossPromotion_QZ::HideCrossPromo);
}

}  // namespace game
