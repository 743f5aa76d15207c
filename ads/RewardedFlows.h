#pragma once
// Trading ads for rewards and unlocked items. A requester writes itself into
// a callback slot (adslots::rewarded() or adslots::interstitial()), asks a
// dispatcher for an ad, and the network's adapter later sends it
// "VideoWatches" / "RewardedVideoFailed" or "AdWatched".
//
// Lock overlays are child objects of a lockable item: while the item is
// locked its box collider or button is disabled, and the overlay's own tap
// asks for the ad. The unlock key is the overlay's object name (an int in the
// store): 1 = unlocked for good; for a count unlock, the videos watched.
#include <span>
#include <string>

#include "host/core/Event.h"
#include "host/routine/Script.h"

namespace host {
class Text;
class Ping;
}  // namespace host

namespace game {

enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };
enum class InterstitialAdType { TempUnlock = 0, PermanentUnlock = 1 };
std::span<const char* const> enumNames(RewardedVideoType);
std::span<const char* const> enumNames(InterstitialAdType);

// The rewarded dispatcher: a ping, then the networks' chains.
class WatchRewardedVideoAd_QZ : public host::Script {
public:
    static host::Ref<WatchRewardedVideoAd_QZ> instance;
    int rewardedAdsSequence = 0;

    void onStart() override { instance.reset(this); }
    void onCreate() override { instance.reset(this); }
    void CallRewardedAd();
    void InternetResponse(bool resp, const host::Ping* p);
    void CallAdmobRewarded();
    void CallRewardedAdPerAdmob();
    void CallToRewardedAd() { CallRewardedAdPerAdmob(); }
    void CallRewardedAdZelto();
    void CallRewardedAdPerLovin();

    static void describe(host::ClassInfo<WatchRewardedVideoAd_QZ>& c);
};

// The interstitial dispatcher for item unlocks.
class InterstitialBasedItemsUnlocking_QZ : public host::Script {
public:
    static host::Ref<InterstitialBasedItemsUnlocking_QZ> instance;
    void onCreate() override;
    void CallAdToUnlockItem();
    void InternetResponse(bool resp, const host::Ping* p);
    void CallingToAds() { AdmobAd(); }
    void AdmobAdStatic();
    void AdmobAd();

    static void describe(host::ClassInfo<InterstitialBasedItemsUnlocking_QZ>& c);
};

// A reward button: a paid video fires OnWatchVideoSuccess, none OnWatchVideoFailed.
class RewardVideoAdCaller_QZ : public host::Script {
public:
    bool showPopup = false;
    host::Ref<host::Object> confirmationPopup;
    int RewardInteger = 0;
    host::Event OnWatchVideoSuccess;
    host::Event OnWatchVideoFailed;

    void onEnable() override;
    // The grown-ups' gate, then the video (askForVideo).
    void CallRewardedVideo();
    void askForVideo();
    void VideoWatches();
    void RewardedVideoFailed();

    static void describe(host::ClassInfo<RewardVideoAdCaller_QZ>& c);
};

// The popup that asks before a rewarded video plays. It hides itself on
// start (so the scene may show it), its watch button runs ShowRewardedAd,
// and the requester hides it again after a paid video.
class RewardedVideoConfirmationPopup_QZ : public host::Script {
public:
    host::Ref<WatchRewardedVideoAd_QZ> watchVideoScript;

    void onStart() override;
    void ShowRewardedAd();
    // Bound to the popup's close button: hides the popup, nothing is asked.
    void ClosePopup();

    static void describe(host::ClassInfo<RewardedVideoConfirmationPopup_QZ>& c);
};

// A rewarded lock overlay.
class DestroyableRewardedAdCaller_QZ : public host::Script {
public:
    bool showPopup = false;
    host::Ref<host::Object> confirmationPopup;
    RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
    int unLockOnVideoCount = 1;
    host::Ref<host::Text> textToShowCount;
    // Shown when the item opens (a toy that hides itself while locked), optional.
    host::Ref<host::Object> showOnUnlock;

    void onEnable() override;
    // The grown-ups' gate, then the video (askForVideo).
    void CallRewardedVideo();
    void askForVideo();
    // Without an ad network: the parent opens (for this visit) and the overlay goes.
    void openWithoutAd();
    void VideoWatches();
    void RewardedVideoFailed();

    static void describe(host::ClassInfo<DestroyableRewardedAdCaller_QZ>& c);

private:
    void showCount(int count);
};

// An interstitial lock overlay.
class DestroyableInterstitialAdCaller_QZ : public host::Script {
public:
    InterstitialAdType interstitialAdType = InterstitialAdType::TempUnlock;
    bool oneToOne = false;

    void onEnable() override;
    // The grown-ups' gate, then the ad (askForAd).
    void CallInterstitialAdForReward();
    void askForAd();
    void AdWatched();

    static void describe(host::ClassInfo<DestroyableInterstitialAdCaller_QZ>& c);
};

// Locks or unlocks an overlay's parent: the first of its 2D box collider and button.
void setParentLocked(host::Object& overlay, bool locked);

}  // namespace game
