#pragma once
// The native ad tile: a small image button in a scene showing the icon of
// one of the maker's other apps (from the cached descriptor and icons),
// opening that app's store page when tapped and switching to another
// randomly chosen app every 10 s of real time. It shows only while the
// remote "showAds" is true. A copy in splash mode only fills the icon cache.
#include "promo/IconPromotion.h"

namespace game {

class NativeAdsHandler : public promo::IconPromotion {
public:
    static bool _updatesChecked;

    static void describe(host::ClassInfo<NativeAdsHandler>& c);

protected:
    const promo::CacheNames& names() const override { return promo::nativeAdsNames(); }
    const char* tag() const override { return "NativeAds"; }
    bool& updatesChecked() override { return _updatesChecked; }
    double repickSeconds() const override { return 10; }
};

}  // namespace game
