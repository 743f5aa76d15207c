#include "promo/NativeAdsHandler.h"

namespace game {

bool NativeAdsHandler::_updatesChecked = false;

void NativeAdsHandler::describe(host::ClassInfo<NativeAdsHandler>& c) {
    describeCommon(c);
    describePick(c);
}

}  // namespace game
