/*
 * Turns a tap on a reward button or lock overlay into an ad request and applies the outcome. The
 * requester passes the grown-ups' gate, puts its object into an ad slot and asks a dispatcher,
 * directly or through the confirmation popup. The dispatcher checks the connection and shows an ad
 * from the first network in its order that has one. The outcome returns later as a message to the
 * object in the slot, so the slot must be filled before the dispatcher is called. Unlocks last
 * through the preference store, under the overlay's object name, which overlays read again
 * whenever they are enabled.
 */
#include "ads/RewardedFlows.h"

#include "ads/AdNetworks.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/physics/Collider2D.h"
#include "host/services/PrefStore.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "kit/ParentalGate.h"
#include "kit/ScriptKit.h"

namespace game {

using adnet::Network;
using host::engine;

// The position in the list is the enum value, 0 to 2, so a new value needs its name at the same
// index. The spelling follows the enumerator.
std::span<const char* const> enumNames(RewardedVideoType) {
    static const char* const names[] = {"TempUnlock", "PremanentUnlock", "VideoCountUnlock"};
    return names;
}
std::span<const char* const> enumNames(InterstitialAdType) {
    static const char* const names[] = {"TempUnlock", "PermanentUnlock"};
    return names;
}

host::Ref<WatchRewardedVideoAd_QZ> WatchRewardedVideoAd_QZ::instance;
host::Ref<InterstitialBasedItemsUnlocking_QZ> InterstitialBasedItemsUnlocking_QZ::instance;

namespace {

bool deviceHasNetwork() { return host::internetReachability() != host::NetworkReachability::NotReachable; }
bool showAdsRemote() {
    host::RemoteSettings* r = host::remoteSettings();
    // False without remote settings and also when the key is missing, so the AdMob-only path is
    // the default.
    return r && r->getBool("showAds", false);
}

// The toast (the request's one failure toast), then "RewardedVideoFailed" to the waiting requester.
void fail(const char* toast = nullptr) {
    // The toast goes first because a lock overlay answers the message with a failure toast of its
    // own; this way the more specific text comes before the general one.
    if (toast) adnet::failureToast(toast);
    adslots::send(adslots::rewarded(), "RewardedVideoFailed");
}

// Tries the networks in order; the first with a rewarded video shows it.
bool tryChain(std::initializer_list<Network> order, bool reportLoaded) {
    for (Network n : order) {
        // A network without a video is passed over silently. With AdMob empty and both IronSource
        // and AppLovin ready, IronSource shows its video and AppLovin is not asked.
        if (!adnet::hasRewarded(n)) continue;
        if (reportLoaded)
            if (AddReporting* r = AddReporting::instance.get()) r->ReportAdEvent(AdType::Rewarded, AdAction::Loaded);
        adnet::showRewarded(n);
        // True means that a show was asked for, not that the video was watched; the outcome
        // reaches the slot later, through the network's adapter.
        return true;
    }
    return false;
}

void startCheck(ConnectivityCallback cb) {
    need(CheckInternetConnectivity_QZ::_instance, "CheckInternetConnectivity_QZ._instance")
        .CheckInternetConnection(std::move(cb));
}

}  // namespace

// Does nothing for an overlay without a parent, or a parent with neither component. When the
// parent has both, only the collider changes and the button keeps its state.
void setParentLocked(host::Object& overlay, bool locked) {
    host::Object* parent = overlay.parent();
    if (!parent) return;
    if (auto* box = parent->get<host::BoxCollider2D>())
        box->setEnabled(!locked);
    else if (auto* button = parent->get<host::Button>())
        button->setEnabled(!locked);
}

// ------------------------------------------------ rewarded dispatcher ---

void WatchRewardedVideoAd_QZ::CallRewardedAd() {
    catchAll(
        [&] {
            AssignAdIds_QZ& ads = need(AssignAdIds_QZ::instance, "AssignAdIds_QZ.instance");
            // Opens the request before any path below can fail, because the failure toast is
            // counted per request.
            adnet::beginRewardedRequest();
            // The editor test goes straight to the Zelto chain, skipping the connection check and
            // the Request report in InternetResponse.
            if (ads.TestingInEditor) return CallRewardedAdZelto();
            if (!deviceHasNetwork()) return fail("Sorry,No Internet Connection");
            // The check answers through a callback, by which time this script may be gone. The
            // reference then yields null and the answer is dropped, where a captured this would
            // dangle.
            host::Ref<WatchRewardedVideoAd_QZ> self(this);
            startCheck([self](bool r, const host::Ping* p) {
                if (auto* s = self.get()) s->InternetResponse(r, p);
            });
        },
        "WatchRewardedVideoAd_QZ : CallRewardedAd()");
}

void WatchRewardedVideoAd_QZ::InternetResponse(bool resp, const host::Ping*) {
    // Counted once the check has answered, whichever way it went. Requests that stop earlier for
    // want of a network are not reported.
    if (AddReporting* r = AddReporting::instance.get()) r->ReportAdEvent(AdType::Rewarded, AdAction::Request);
    if (resp) {
        // A good connection with showAds on tries all four networks; with showAds off it tries
        // AdMob alone.
        if (showAdsRemote())
            CallRewardedAdPerAdmob();
        else
            CallAdmobRewarded();
    } else if (adnet::hasRewarded(Network::AdMob)) {
        // After a failed check, a video AdMob already holds can still be shown. This bypasses
        // tryChain, so no Loaded event is reported.
        adnet::showRewarded(Network::AdMob);
    } else {
        fail("Sorry, Internet Seems to be slow.");
    }
}

void WatchRewardedVideoAd_QZ::CallAdmobRewarded() {
    catchAll(
        [&] {
            if (!deviceHasNetwork()) return fail("Sorry,No Internet Connection");
            // Fails without a toast text here, so the requester gets only the message and decides
            // itself what to show.
            if (!tryChain({Network::AdMob}, true)) fail();
        },
        "WatchRewardedVideoAd_QZ : CallAdmobRewarded()");
}

void WatchRewardedVideoAd_QZ::CallRewardedAdPerAdmob() {
    catchAll(
        [&] {
            // Checked again because CallToRewardedAd enters here directly, without the checks in
            // CallRewardedAd.
            if (!deviceHasNetwork()) return fail("Sorry,No Internet Connection");
            if (!tryChain({Network::AdMob, Network::IronSource, Network::AppLovin, Network::Zelto}, true))
                fail("Sorry,No Video Available");
        },
        "WatchRewardedVideoAd_QZ : CallRewardedAdPerAdmob()");
}

void WatchRewardedVideoAd_QZ::CallRewardedAdZelto() {
    catchAll(
        [&] {
            if (!deviceHasNetwork()) return fail("Sorry,No Internet Connection");
            // Zelto comes first and IronSource is not in this order. The false leaves out the
            // Loaded report that the AdMob chains make.
            if (!tryChain({Network::Zelto, Network::AdMob, Network::AppLovin}, false)) fail("Sorry,No Video Available");
        },
        "WatchRewardedVideoAd_QZ : CallRewardedAdZelto()");
}

void WatchRewardedVideoAd_QZ::CallRewardedAdPerLovin() {
    catchAll(
        [&] {
            if (!deviceHasNetwork()) return fail("Sorry,No Internet Connection");
            if (!tryChain({Network::AppLovin, Network::AdMob, Network::Zelto}, false)) fail("Sorry,No Video Available");
        },
        "WatchRewardedVideoAd_QZ : CallRewardedAdPerLovin()");
}

void WatchRewardedVideoAd_QZ::describe(host::ClassInfo<WatchRewardedVideoAd_QZ>& c) {
    c.field("rewardedAdsSequence", &WatchRewardedVideoAd_QZ::rewardedAdsSequence)
        .method("CallRewardedAd", &WatchRewardedVideoAd_QZ::CallRewardedAd)
        .method("CallToRewardedAd", &WatchRewardedVideoAd_QZ::CallToRewardedAd)
        .method("CallRewardedAdPerLovin", &WatchRewardedVideoAd_QZ::CallRewardedAdPerLovin);
}

// -------------------------------------------- interstitial dispatcher ---

void InterstitialBasedItemsUnlocking_QZ::onCreate() {
    // The first instance stays: a second one destroys itself and returns before it can overwrite
    // the reference. The rewarded dispatcher differs, as there the latest script to be created or
    // started takes over.
    if (instance && instance.get() != this) {
        engine().destroy(this);
        return;
    }
    instance.reset(this);
}

void InterstitialBasedItemsUnlocking_QZ::CallAdToUnlockItem() {
    logFailures(
        [&] {
            // Interstitial requests have no failure message. Here, and when no network has an ad,
            // the overlay simply stays locked and can be tapped again.
            if (!deviceHasNetwork()) return adnet::toast("Sorry,No Internet Connection");
            host::Ref<InterstitialBasedItemsUnlocking_QZ> self(this);
            startCheck([self](bool r, const host::Ping* p) {
                if (auto* s = self.get()) s->InternetResponse(r, p);
            });
        },
        host::LogLevel::Error, "InterstitialBasedItemsUnlocking_QZ.CallAdToUnlockItem: ");
}

void InterstitialBasedItemsUnlocking_QZ::InternetResponse(bool resp, const host::Ping*) {
    if (resp) {
        // Only a good connection with showAds on reaches the longer chain; the other cases use
        // AdMob alone, so an ad it has already loaded can still play after a failed check.
        if (showAdsRemote())
            AdmobAd();
        else
            AdmobAdStatic();
    } else {
        AdmobAdStatic();
    }
}

void InterstitialBasedItemsUnlocking_QZ::AdmobAdStatic() {
    logFailures(
        [] {
            if (adnet::hasInterstitial(Network::AdMob)) adnet::showInterstitial(Network::AdMob);
        },
        host::LogLevel::Error, "InterstitialBasedItemsUnlocking_QZ.AdmobAdStatic: ");
}

void InterstitialBasedItemsUnlocking_QZ::AdmobAd() {
    logFailures(
        [] {
            // At most one ad is shown: AdMob, then AppLovin, then Zelto, each asked only when
            // those before it had none. CallingToAds enters here directly, without the connection
            // check.
            if (adnet::hasInterstitial(Network::AdMob))
                adnet::showInterstitial(Network::AdMob);
            else if (adnet::hasInterstitial(Network::AppLovin))
                adnet::showInterstitial(Network::AppLovin);
            else if (adnet::hasInterstitial(Network::Zelto)) {
                adnet::loadInterstitial(Network::AppLovin);  // MAX had none: it loads the next meanwhile
                adnet::showInterstitial(Network::Zelto);
            }
        },
        host::LogLevel::Error, "InterstitialBasedItemsUnlocking_QZ.AdmobAd: ");
}

void InterstitialBasedItemsUnlocking_QZ::describe(host::ClassInfo<InterstitialBasedItemsUnlocking_QZ>& c) {
    c.method("CallAdToUnlockItem", &InterstitialBasedItemsUnlocking_QZ::CallAdToUnlockItem);
}

// ------------------------------------------------------ reward button ---

void RewardVideoAdCaller_QZ::onEnable() {
    if (!adNetworkConfigured()) object().setActive(false);  // no ad network: no button that asks for a video
}

void RewardVideoAdCaller_QZ::CallRewardedVideo() {
    // Holds a reference instead of this, since the button may be destroyed while the gate is open;
    // a late answer then does nothing.
    gate::ask([self = host::Ref<RewardVideoAdCaller_QZ>(this)] {
        if (RewardVideoAdCaller_QZ* o = self.get()) o->askForVideo();
    });
}

void RewardVideoAdCaller_QZ::askForVideo() {
    catchAll(
        [&] {
            if (!deviceHasNetwork()) {
                adnet::toast("No, Network Available");
                // The slot is not filled yet, so the failure event is fired directly instead of
                // through a message.
                OnWatchVideoFailed.invoke();
                return;
            }
            // Filled before the popup opens, because the popup does not know who asked: its watch
            // button only calls the dispatcher, and the outcome finds this object through the
            // slot.
            adslots::rewarded().reset(&object());
            if (showPopup && confirmationPopup)
                confirmationPopup->setActive(true);
            else
                need(WatchRewardedVideoAd_QZ::instance, "WatchRewardedVideoAd_QZ.instance").CallRewardedAd();
        },
        "RewardVideoAdCaller_QZ : CallRewardedVideo()");
}

void RewardVideoAdCaller_QZ::VideoWatches() {
    OnWatchVideoSuccess.invoke();
    // The index only decides this log line; the reward itself is whatever is bound to
    // OnWatchVideoSuccess.
    if (RewardInteger == 0) engine().log.info("Set rewarded here for index 0");
    if (showPopup && confirmationPopup) confirmationPopup->setActive(false);
}

void RewardVideoAdCaller_QZ::RewardedVideoFailed() { OnWatchVideoFailed.invoke(); }

void RewardVideoAdCaller_QZ::describe(host::ClassInfo<RewardVideoAdCaller_QZ>& c) {
    // VideoWatches and RewardedVideoFailed are the names sent through the rewarded slot, so a
    // rename must be made here and at the senders together.
    c.field("showPopup", &RewardVideoAdCaller_QZ::showPopup)
        .field("confirmationPopup", &RewardVideoAdCaller_QZ::confirmationPopup)
        .field("RewardInteger", &RewardVideoAdCaller_QZ::RewardInteger)
        .field("OnWatchVideoSuccess", &RewardVideoAdCaller_QZ::OnWatchVideoSuccess)
        .field("OnWatchVideoFailed", &RewardVideoAdCaller_QZ::OnWatchVideoFailed)
        .method("CallRewardedVideo", &RewardVideoAdCaller_QZ::CallRewardedVideo)
        .method("VideoWatches", &RewardVideoAdCaller_QZ::VideoWatches)
        .method("RewardedVideoFailed", &RewardVideoAdCaller_QZ::RewardedVideoFailed);
}

// ------------------------------------------------ confirmation popup ---

void RewardedVideoConfirmationPopup_QZ::onStart() {
    engine().log.debug("Going to Deactive Object");
    object().setActive(false);
}

void RewardedVideoConfirmationPopup_QZ::ShowRewardedAd() {
    catchAll(
        [&] {
            // A script set in the scene wins; otherwise the first one found is kept for later
            // taps. No slot is filled here, as the requester did that before showing the popup.
            if (!watchVideoScript) watchVideoScript.reset(engine().findObjectOfType<WatchRewardedVideoAd_QZ>());
            need(watchVideoScript, "watchVideoScript").CallRewardedAd();
        },
        "RewardedVideoConfirmationPopup_QZ : ShowRewardedAd()");
}

void RewardedVideoConfirmationPopup_QZ::ClosePopup() { object().setActive(false); }

void RewardedVideoConfirmationPopup_QZ::describe(host::ClassInfo<RewardedVideoConfirmationPopup_QZ>& c) {
    c.field("watchVideoScript", &RewardedVideoConfirmationPopup_QZ::watchVideoScript)
        .method("ShowRewardedAd", &RewardedVideoConfirmationPopup_QZ::ShowRewardedAd)
        .method("ClosePopup", &RewardedVideoConfirmationPopup_QZ::ClosePopup);
}

// --------------------------------------------------- rewarded overlay ---

void DestroyableRewardedAdCaller_QZ::showCount(int count) {
    // The text is optional. With 2 videos watched and a limit of 3 it reads "2/3".
    if (host::Text* t = textToShowCount.get())
        t->setText(std::to_string(count) + "/" + std::to_string(unLockOnVideoCount));
}

void DestroyableRewardedAdCaller_QZ::onEnable() {
    catchAll(
        [&] {
            if (!adNetworkConfigured()) return openWithoutAd();
            // The key is the object's name, so overlays sharing a name share their unlock state,
            // and renaming one loses its stored progress.
            int stored = host::prefs().getInt(object().name, 0);
            if (stored == 0) {
                setParentLocked(object(), true);
                showCount(0);
            } else if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) {
                // With a limit of 3, a stored 1 shows "1/3" and keeps the parent locked, while a
                // stored 3 opens the item.
                showCount(stored);
                if (stored >= unLockOnVideoCount)
                    VideoWatches();
                else
                    setParentLocked(object(), true);
            } else {
                // Opens by the same path as a watched video. TempUnlock never writes the key, so
                // its item is normally locked again when a new overlay is enabled.
                VideoWatches();
            }
        },
        "DestroyableRewardedAdCaller_QZ : OnEnable()");
}

void DestroyableRewardedAdCaller_QZ::CallRewardedVideo() {
    // A video is asked for only after the grown-ups' gate.
    gate::ask([self = host::Ref<DestroyableRewardedAdCaller_QZ>(this)] {
        if (DestroyableRewardedAdCaller_QZ* o = self.get()) o->askForVideo();
    });
}

void DestroyableRewardedAdCaller_QZ::openWithoutAd() {
    // No ad network is configured: nothing could ever open the padlock, so the item is open
    // (for this visit; nothing is stored, so a later build with ads starts from the stored state).
    if (host::Object* o = showOnUnlock.get()) o->setActive(true);
    // The parent is unlocked before the overlay is destroyed, because it is found through the
    // overlay.
    setParentLocked(object(), false);
    engine().destroy(&object());
}

void DestroyableRewardedAdCaller_QZ::askForVideo() {
    catchAll(
        [&] {
            // Returns before the slot is taken, so an earlier requester stays in it and this
            // overlay only shows a toast.
            if (!deviceHasNetwork()) return adnet::toast("No, Network Available");
            adslots::rewarded().reset(&object());
            if (showPopup && confirmationPopup)
                confirmationPopup->setActive(true);
            else
                need(WatchRewardedVideoAd_QZ::instance, "WatchRewardedVideoAd_QZ.instance").CallRewardedAd();
        },
        "DestroyableRewardedAdCaller_QZ : CallRewardedVideo()");
}

void DestroyableRewardedAdCaller_QZ::VideoWatches() {
    catchAll(
        [&] {
            engine().log.info("Rewarded Ad Showed Give Reward");
            bool open = true;
            switch (rewardedVideoType) {
                case RewardedVideoType::TempUnlock: break;
                case RewardedVideoType::PremanentUnlock: host::prefs().setInt(object().name, 1); break;
                // The count is stored before it is compared, so progress is kept between visits.
                // With a limit of 3, the first two videos store 1 and 2 and leave the item locked;
                // the third stores 3, which is not below the limit, and opens it. The default
                // limit of 1 opens on the first video.
                case RewardedVideoType::VideoCountUnlock: {
                    int count = host::prefs().getInt(object().name, 0) + 1;
                    host::prefs().setInt(object().name, count);
                    if (count < unLockOnVideoCount) {
                        showCount(count);
                        open = false;
                    }
                    break;
                }
            }
            if (open) {
                if (host::Recorder* r = host::recorder()) r->record({{"event", "unlock"}, {"key", object().name}});
                if (host::Object* o = showOnUnlock.get()) o->setActive(true);
                setParentLocked(object(), false);
                // Destroys the whole overlay object, not just this script, so its tap can no
                // longer ask for an ad.
                engine().destroy(&object());
            }
            // Runs for a partial count too, so the popup closes after each watched video. It still
            // reads members after destroy(), so it relies on the script outliving that call.
            if (showPopup && confirmationPopup) confirmationPopup->setActive(false);
        },
        "DestroyableRewardedAdCaller_QZ : VideoWatches()");
}

// Leaves the lock and the stored count as they were, so a failed video costs no progress.
void DestroyableRewardedAdCaller_QZ::RewardedVideoFailed() { adnet::failureToast("Rewarded Video Ad Failed"); }

void DestroyableRewardedAdCaller_QZ::describe(host::ClassInfo<DestroyableRewardedAdCaller_QZ>& c) {
    c.field("showPopup", &DestroyableRewardedAdCaller_QZ::showPopup)
        .field("confirmationPopup", &DestroyableRewardedAdCaller_QZ::confirmationPopup)
        .field("rewardedVideoType", &DestroyableRewardedAdCaller_QZ::rewardedVideoType)
        .field("unLockOnVideoCount", &DestroyableRewardedAdCaller_QZ::unLockOnVideoCount)
        .field("textToShowCount", &DestroyableRewardedAdCaller_QZ::textToShowCount)
        .field("showOnUnlock", &DestroyableRewardedAdCaller_QZ::showOnUnlock)
        .method("CallRewardedVideo", &DestroyableRewardedAdCaller_QZ::CallRewardedVideo)
        .method("VideoWatches", &DestroyableRewardedAdCaller_QZ::VideoWatches)
        .method("RewardedVideoFailed", &DestroyableRewardedAdCaller_QZ::RewardedVideoFailed);
}

// ----------------------------------------------- interstitial overlay ---

void DestroyableInterstitialAdCaller_QZ::onEnable() {
    catchAll(
        [&] {
            if (!adNetworkConfigured()) {  // no ad network: nothing could open it, so it is open
                setParentLocked(object(), false);
                engine().destroy(&object());
                return;
            }
            // Any stored value other than 0 means unlocked, and opens by the same path as a
            // watched ad.
            if (host::prefs().getInt(object().name, 0) != 0)
                AdWatched();
            else
                setParentLocked(object(), true);
        },
        "DestroyableInterstitialAdCaller_QZ : OnEnable()");
}

void DestroyableInterstitialAdCaller_QZ::CallInterstitialAdForReward() {
    gate::ask([self = host::Ref<DestroyableInterstitialAdCaller_QZ>(this)] {
        if (DestroyableInterstitialAdCaller_QZ* o = self.get()) o->askForAd();
    });
}

void DestroyableInterstitialAdCaller_QZ::askForAd() {
    catchAll(
        [&] {
            if (!deviceHasNetwork()) return adnet::toast("No, Network Available");
            // Filled before the dispatcher is called, so AdWatched can find this overlay when the
            // interstitial closes.
            adslots::interstitial().reset(&object());
            need(InterstitialBasedItemsUnlocking_QZ::instance, "InterstitialBasedItemsUnlocking_QZ.instance")
                .CallAdToUnlockItem();
        },
        "DestroyableInterstitialAdCaller_QZ : CallInterstitialAdForReward()");
}

void DestroyableInterstitialAdCaller_QZ::AdWatched() {
    catchAll(
        [&] {
            // Empties the slot first, so the close of a later interstitial is not sent to an
            // overlay that is about to go.
            adslots::interstitial().reset();
            // TempUnlock stores nothing: the item opens now, but a new overlay with this name
            // starts locked unless the key was already set.
            if (interstitialAdType == InterstitialAdType::PermanentUnlock) host::prefs().setInt(object().name, 1);
            if (host::Recorder* r = host::recorder()) r->record({{"event", "unlock"}, {"key", object().name}});
            setParentLocked(object(), false);
            engine().destroy(&object());
        },
        "DestroyableInterstitialAdCaller_QZ : AdWatched()");
}

void DestroyableInterstitialAdCaller_QZ::describe(host::ClassInfo<DestroyableInterstitialAdCaller_QZ>& c) {
    // AdWatched is the name sent through the interstitial slot, so it has to match the text the
    // adapters send.
    c.field("interstitialAdType", &DestroyableInterstitialAdCaller_QZ::interstitialAdType)
        .field("oneToOne", &DestroyableInterstitialAdCaller_QZ::oneToOne)
        .method("CallInterstitialAdForReward", &DestroyableInterstitialAdCaller_QZ::CallInterstitialAdForReward)
        .method("AdWatched", &DestroyableInterstitialAdCaller_QZ::AdWatched);
}

}  // namespace game
