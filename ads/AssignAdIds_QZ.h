#pragma once
// The persistent ad configuration and the entry point of the ad layer: the
// addresses the shell opens, the banner settings, and the calls the shell and
// the rooms make (banners, level analytics).
#include <optional>
#include <span>
#include <string>

#include "ads/Adspref.h"
#include "host/routine/Script.h"

namespace game {

enum class BannerType { None_ = 0, Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
std::span<const char* const> enumNames(BannerType);
std::span<const char* const> enumNames(ShowBannerEnum);

class AssignAdIds_QZ : public host::Script {
public:
    static host::Ref<AssignAdIds_QZ> instance;

    bool TestingInEditor = false;
    bool IsForFamily = false;
    bool IsTestModeForZeltoAds = false;
    std::string admobAppID, admobBanner, admobInterstial, admobRewarded;
    BannerType bannerType = BannerType::Simple_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool wantToSkipFirstAd = false;
    std::string zeltoId, LovinID, LovinInter, LovinRewarded, ironSourceID;
    std::string moreGames;
    std::string ratesusIOS, ratesusAndroid;
    std::string privacypolicy;
    std::string rates_us;
    std::string gifAdsDropboxLink;
    std::string textToShare;

    void onCreate() override;

    // Banner of the first ad network.
    void ShowBanner();
    void HideBanner();
    bool bannerShown() const { return bannerShown_; }

    // Asks for an interstitial at the placement `adspref`; `oneToOne` is not
    // used. Until a placement policy serves it, the request is only logged
    // ("Interstitial request: JustStatic (N)", N counting the requests), which puts it in the trace.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);
    int interstitialRequests() const { return interstitialRequests_; }

    // Level analytics. A level without a number passes none.
    void LevelStart(const std::string& LevelName, const std::optional<std::string>& LevelNum);
    void LevelComplete(int level);
    void LevelFail(int level);

    static void describe(host::ClassInfo<AssignAdIds_QZ>& c);

private:
    bool bannerShown_ = false;
    int interstitialRequests_ = 0;
};

// Holds the personalised-ads choice the consent panel makes.
class AdsInitilizer : public host::Script {
public:
    static bool PersonlizedAds;
    static void describe(host::ClassInfo<AdsInitilizer>&) {}
};

}  // namespace game
