#pragma once
// The native ad tile: a small image button in a scene showing the icon of
// one of the maker's other apps (from the cached descriptor and icons),
// opening that app's store page when tapped and switching to another
// randomly chosen app every 10 s of real time. It shows only while the
// remote "showAds" is true. A copy in splash mode only fills the icon cache.
#include <memory>
#include <random>
#include <string>

#include "host/routine/Script.h"
#include "promo/Descriptor.h"

namespace host {
class Button;
class Image;
}  // namespace host

namespace game {

class NativeAdsHandler : public host::Script {
public:
    static bool _updatesChecked;

    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    host::Ref<host::Image> PromoImage;
    host::Ref<host::Button> PlayBtn;
    std::string configFileUrl;
    int randomNumberofApps = 0;
    std::string id;
    int picks = 0;  // how many picks this tile made

    void onStart() override;
    void onDestroy() override { *alive_ = false; }

    void checkForUpdates();
    host::Routine updateUI(bool forceReplace);

    static void describe(host::ClassInfo<NativeAdsHandler>& c);

private:
    std::shared_ptr<game::promo::PromoCache> cache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mt19937 random_{std::random_device{}()};
    bool iconPassDone_ = false;
};

}  // namespace game
