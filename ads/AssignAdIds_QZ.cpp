#include "ads/AssignAdIds_QZ.h"

#include "host/services/Application.h"

namespace game {

host::Ref<AssignAdIds_QZ> AssignAdIds_QZ::instance;
bool AdsInitilizer::PersonlizedAds = false;

std::span<const char* const> enumNames(BannerType) {
    static const char* const names[] = {"None", "Simple_Banner", "Smart_Banner", "Adaptive_Banner"};
    return names;
}

std::span<const char* const> enumNames(ShowBannerEnum) {
    static const char* const names[] = {"hideBanner", "showBanner"};
    return names;
}

void AssignAdIds_QZ::onCreate() {
    instance.reset(this);
    engine().dontDestroyOnLoad(gameObject());
    if (auto* app = host::application())
        rates_us = "https://play.google.com/store/apps/details?id=" + app->identifier;
}

void AssignAdIds_QZ::ShowBanner() { bannerShown_ = showBanner == ShowBannerEnum::showBanner; }
void AssignAdIds_QZ::HideBanner() { bannerShown_ = false; }

void AssignAdIds_QZ::CallInterstitialAd(Adspref adspref, bool) {
    ++interstitialRequests_;
    engine().log.info(std::string("Interstitial request: ") + enumNames(adspref)[int(adspref)] + " (" +
                      std::to_string(interstitialRequests_) + ")");
}

void AssignAdIds_QZ::LevelStart(const std::string&, const std::optional<std::string>&) {}
void AssignAdIds_QZ::LevelComplete(int) {}
void AssignAdIds_QZ::LevelFail(int) {}

void AssignAdIds_QZ::describe(host::ClassInfo<AssignAdIds_QZ>& c) {
    c.field("TestingInEditor", &AssignAdIds_QZ::TestingInEditor)
        .field("IsForFamily", &AssignAdIds_QZ::IsForFamily)
        .field("IsTestModeForZeltoAds", &AssignAdIds_QZ::IsTestModeForZeltoAds)
        .field("admobAppID", &AssignAdIds_QZ::admobAppID)
        .field("admobBanner", &AssignAdIds_QZ::admobBanner)
        .field("admobInterstial", &AssignAdIds_QZ::admobInterstial)
        .field("admobRewarded", &AssignAdIds_QZ::admobRewarded)
        .field("bannerType", &AssignAdIds_QZ::bannerType)
        .field("showBanner", &AssignAdIds_QZ::showBanner)
        .field("wantToSkipFirstAd", &AssignAdIds_QZ::wantToSkipFirstAd)
        .field("zeltoId", &AssignAdIds_QZ::zeltoId)
        .field("LovinID", &AssignAdIds_QZ::LovinID)
        .field("LovinInter", &AssignAdIds_QZ::LovinInter)
        .field("LovinRewarded", &AssignAdIds_QZ::LovinRewarded)
        .field("ironSourceID", &AssignAdIds_QZ::ironSourceID)
        .field("moreGames", &AssignAdIds_QZ::moreGames)
        .field("ratesusIOS", &AssignAdIds_QZ::ratesusIOS)
        .field("ratesusAndroid", &AssignAdIds_QZ::ratesusAndroid)
        .field("privacypolicy", &AssignAdIds_QZ::privacypolicy)
        .field("rates_us", &AssignAdIds_QZ::rates_us)
        .field("gifAdsDropboxLink", &AssignAdIds_QZ::gifAdsDropboxLink)
        .field("textToShare", &AssignAdIds_QZ::textToShare)
        .method("ShowBanner", &AssignAdIds_QZ::ShowBanner)
        .method("HideBanner", &AssignAdIds_QZ::HideBanner)
        .method("LevelStart", host::ArgKind::String,
                [](AssignAdIds_QZ& ads, const host::CallArg& name) {
                    ads.LevelStart(name.value.is_string() ? name.value.get<std::string>() : std::string(), std::nullopt);
                })
        .method("LevelComplete", &AssignAdIds_QZ::LevelComplete)
        .method("LevelFail", &AssignAdIds_QZ::LevelFail);
}

}  // namespace game
