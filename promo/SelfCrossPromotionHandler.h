#pragma once
// The self-promotion panel: a window showing the icon of one of the maker's
// other apps, picked at random from the cached descriptor and icons, with a
// play and an OK button that both open that app's store page. It picks once
// when it starts (and again after a newer descriptor has been stored), shows
// only while the remote "showAds" is true, and checks once per process for a
// newer descriptor. A copy in splash mode only fills the icon cache.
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

class SelfCrossPromotionHandler : public host::Script {
public:
    static bool _updatesChecked;

    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    host::Ref<host::Image> PromoImage;
    host::Ref<host::Button> PlayBtn;
    host::Ref<host::Button> OkBtn;
    // The window around the icon: opened with a pick, closed by ClosePanel.
    host::Ref<host::Object> PromoWindow;
    std::string configFileUrl;
    int randomNumberofApps = 0;
    std::string id;
    int picks = 0;  // how many picks this panel made

    void onStart() override;
    void onDestroy() override { *alive_ = false; }

    void checkForUpdates();
    host::Routine updateUI(bool forceReplace);
    void ClosePanel();

    static void describe(host::ClassInfo<SelfCrossPromotionHandler>& c);

private:
    std::shared_ptr<game::promo::PromoCache> cache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mt19937 random_{std::random_device{}()};
    bool iconPassDone_ = false;
};

}  // namespace game
