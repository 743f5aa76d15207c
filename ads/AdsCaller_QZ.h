#pragma once
// The placement policy: a request names a placement; a ping proves the device
// is online, then the placement's chain of networks is walked until one has
// an interstitial. "showAds" false (or a failed ping) leaves only the AdMob
// interstitial; small Android devices go AdMob-first.
#include <functional>
#include <memory>
#include <span>

#include "ads/Adspref.h"
#include "host/routine/Script.h"

namespace host {
class Ping;
}

namespace game {

class AdsCaller_QZ : public host::Script {
public:
    Adspref AdsType = Adspref::Menu;
    bool isSplash = false;

    void onEnable() override;
    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne = false);
    void InternetResponse(bool resp, const host::Ping* p);
    void CallingToAds();
    void CallStaticAd();
    void AdmobAd();
    void IronSourceAd();
    void ApplovinAd();
    void ZeltoAd();

    static void describe(host::ClassInfo<AdsCaller_QZ>& c);
};

using ConnectivityCallback = std::function<void(bool online, const host::Ping* ping)>;

class CheckInternetConnectivity_QZ : public host::Script {
public:
    static host::Ref<CheckInternetConnectivity_QZ> _instance;
    float timeOut = 1.0f;
    float tempTime = 0;
    bool busy = false;

    void onCreate() override;
    void CheckInternetConnection(ConnectivityCallback callback);
    void CheckPing(const std::string& ip, ConnectivityCallback callback);
    host::Routine StartPing(std::string ip, ConnectivityCallback callback);
    void PingFinished(const std::shared_ptr<host::Ping>& ping, const ConnectivityCallback& callback);
    // The ping target: the services settings' "pingTarget".
    static std::string pingTarget();

    static void describe(host::ClassInfo<CheckInternetConnectivity_QZ>& c);
};

// Per-network test buttons of a developer panel.
class CheckAllAds : public host::Script {
public:
    void IronSource();
    void Admob();
    void ZeltoAd();
    void Applovin();
    static void describe(host::ClassInfo<CheckAllAds>& c);
};

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class AdAction { Request = 0, Loaded = 1, Show = 2, Clicked = 3 };

// Reports ad events to AppMetrica.
class AddReporting : public host::Script {
public:
    static host::Ref<AddReporting> instance;
    void onCreate() override { instance.reset(this); }
    void ReportAdEvent(AdType adType, AdAction adAction);
    static void describe(host::ClassInfo<AddReporting>& c);
};

}  // namespace game
