#pragma once
// What the native ad tile and the self-promotion panel share: an icon of one
// of the maker's other apps, picked at random from a cached descriptor and
// its icons, and buttons that open the picked app's store page. Each shows
// only while the remote "showAds" is true, checks once per process for a
// newer descriptor (picking again when one has been stored), and in splash
// mode only fills the icon cache. The tile picks again every 10 s of real
// time; the panel picks once.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/routine/Script.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "promo/Descriptor.h"

namespace game::promo {

class IconPromotion : public host::Script {
public:
    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    host::Ref<host::Image> PromoImage;
    host::Ref<host::Button> PlayBtn;
    std::string configFileUrl;
    int randomNumberOfApps = 0;
    std::string id;
    int picks = 0;  // how many picks were made

    void onStart() override;
    void onDestroy() override { *alive_ = false; }

    void checkForUpdates();
    host::Routine updateUI(bool forceReplace);

protected:
    // The cache's file names and log prefix ("NativeAds", "SelfCrossPromo").
    virtual const CacheNames& names() const = 0;
    virtual const char* tag() const = 0;
    // The class's once-per-process flag: a newer descriptor has been asked for.
    virtual bool& updatesChecked() = 0;
    // Seconds of real time between picks; 0 picks once.
    virtual double repickSeconds() const = 0;
    // Hides what shows a pick (at start, outside splash mode).
    virtual void hidePick();
    // Shows or hides a pick (`show`: it has a picture and is not the running app).
    virtual void showPick(bool show);
    // The buttons that open the picked app's store page.
    virtual std::vector<host::Button*> linkButtons() const { return {PlayBtn.get()}; }

    template <class T>
    static void describeCommon(host::ClassInfo<T>& c) {
        c.field("SplashLoadCrossPromotion", &T::SplashLoadCrossPromotion)
            .field("logOn", &T::logOn)
            .field("PromoImage", &T::PromoImage)
            .field("PlayBtn", &T::PlayBtn);
    }
    template <class T>
    static void describePick(host::ClassInfo<T>& c) {
        c.field("randomNumberOfApps", &T::randomNumberOfApps).field("id", &T::id).field("picks", &T::picks);
    }

private:
    void pick();
    std::shared_ptr<PromoCache> cache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mt19937 random_;  // seeded at start (Random::seedFor)
    bool iconPassDone_ = false;
};

}  // namespace game::promo
