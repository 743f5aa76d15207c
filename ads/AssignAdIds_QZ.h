#pragma once
// The persistent ad configuration and the entry point of the ad layer: the
// ad networks' ids and keys (from the store, else the scene; newer ones from
// remote settings take effect at the next launch), the banner settings, the
// addresses the shell opens, the text to share, the banner calls, placement
// interstitials and the analytics helpers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ads/Adspref.h"
#include "host/routine/Script.h"

namespace game {

class AdsCaller_QZ;

// True when the services settings name a server for at least one ad network.
// Without one the game is ad-free: no padlock, no video prompt, no banner.
bool adNetworkConfigured();

enum class BannerType { None_ = 0, Simple_Banner = 1, Smart_Banner = 2, Adaptive_Banner = 3 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::span<const char* const> enumNames(BannerType);
std::span<const char* const> enumNames(ShowBannerEnum);
std::span<const char* const> enumNames(AdPosition);

// "StartDate": the signed 64-bit date value of a moment, as decimal text:
// UTC ticks (100 ns since 0001-01-01 00:00) with bit 63 set to mark a local time.
std::string startDateText(int64_t utcMicros);
// The UTC microseconds of such a text; throws when it is not a decimal integer.
int64_t startDateMicros(const std::string& text);

class AssignAdIds_QZ : public host::Script {
public:
    static host::Ref<AssignAdIds_QZ> instance;
    static std::string _lovinid;  // the MAX SDK key in effect

    bool TestingInEditor = false;
    bool IsForFamily = false;
    bool IsTestModeForZeltoAds = false;
    host::Ref<AdsCaller_QZ> adCaller;
    std::string admobAppID, admobBanner, admobInterstial, admobRewarded;
    AdPosition adsPosition = AdPosition::Bottom;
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
    int64_t oldDate = 0, currentDate = 0, lastNotify = 0;  // UTC microseconds

    void onCreate() override;
    // Plays the ad on screen and runs the ad networks' delayed invocations.
    void onUpdate() override;

    // Banner control (the AdMob banner).
    void ShowBanner();
    void HideBanner();
    void RequestBanner();
    void ShowMyBanner();
    void DestroyBanner();

    // Asks the placement policy for an interstitial at `adspref` (`oneToOne` is
    // not used); interstitialRequests() counts the requests of the run.
    void CallInterstitialAd(Adspref adspref, bool oneToOne = false);
    int interstitialRequests() const { return interstitialRequests_; }

    // Remote update: 3 s of real time after creation.
    host::Routine CallForUpdateAdIds();
    void UpdateAdIds();

    // Analytics helpers.
    void SendRetentionAnalytics();
    void SendAnalytics(const std::string& eventName, const std::string& callingFrom, const std::string& anyValue);
    void SendAnalytics(const std::string& eventName);
    void ReportEventAM(const std::string& EventDetails);
    void LevelStart(const std::string& LevelName, const std::optional<std::string>& LevelNum = std::nullopt);
    void LevelComplete(const std::string& LevelName, const std::optional<std::string>& LevelNum = std::nullopt);
    void LevelFail(const std::string& LevelName, const std::string& FailReason,
                   const std::optional<std::string>& LevelNum = std::nullopt);

    static void describe(host::ClassInfo<AssignAdIds_QZ>& c);

private:
    int interstitialRequests_ = 0;
};

// Holds the personalised-ads choice the consent panel makes and starts the
// four ad networks once the device reports a network.
class AdsInitilizer : public host::Script {
public:
    static bool PersonlizedAds;
    // The parent's personalised-ads choice (int, 1 allowed; default 0, not allowed), kept by the consent panel.
    static constexpr const char* kPersonalisedAdsPref = "PersonalisedAds";
    static bool networksStarted;  // InitializeAdNetworks ran in this process

    void CallAdsNow();
    host::Routine CallAds();
    void InitializeAdNetworks();

    static void describe(host::ClassInfo<AdsInitilizer>& c);
};

// A device exclusion test by device model and Android API level.
class APICheck : public host::Script {
public:
    static host::Ref<APICheck> instance;
    static bool IsChinaMobile;
    std::vector<std::string> DeviceNames;

    void onCreate() override { instance.reset(this); }
    bool CheckChinaMobile(int AdsScenario);
    int GetSDKLevel();

    static void describe(host::ClassInfo<APICheck>& c);
};

}  // namespace game
