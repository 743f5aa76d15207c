#pragma once
// The self-promotion panel: a window showing the icon of one of the maker's
// other apps, picked at random from the cached descriptor and icons, with a
// play and an OK button that both open that app's store page. It picks once
// when it starts (and again after a newer descriptor has been stored), shows
// only while the remote "showAds" is true, and checks once per process for a
// newer descriptor. A copy in splash mode only fills the icon cache.
#include "promo/IconPromotion.h"

namespace game {

class SelfCrossPromotionHandler : public promo::IconPromotion {
public:
    static bool _updatesChecked;

    host::Ref<host::Button> OkBtn;
    // The window around the icon: opened with a pick, closed by ClosePanel.
    host::Ref<host::Object> PromoWindow;

    void ClosePanel();

    static void describe(host::ClassInfo<SelfCrossPromotionHandler>& c);

protected:
    const promo::CacheNames& names() const override { return promo::selfCrossPromoNames(); }
    const char* tag() const override { return "SelfCrossPromo"; }
    bool& updatesChecked() override { return _updatesChecked; }
    double repickSeconds() const override { return 0; }
    void hidePick() override;
    void showPick(bool show) override;
    std::vector<host::Button*> linkButtons() const override { return {PlayBtn.get(), OkBtn.get()}; }
};

}  // namespace game
