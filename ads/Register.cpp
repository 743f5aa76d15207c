/*
 * Enters the ad layer's script classes in the class registry under fixed text names, covering
 * configuration, ad calls, analytics, rewarded flows and test panels.
 */
#include "ads/Register.h"

#include "ads/AdsCaller_QZ.h"
#include "ads/AnalyticsScripts.h"
#include "ads/AssignAdIds_QZ.h"
#include "ads/RewardedFlows.h"
#include "ads/TestPanels.h"
#include "host/core/Reflection.h"

namespace game::ads {

// The type and the string are paired by hand, and in each line the string repeats the class name.
// A new script of this layer needs its own line here and its header included above. The string is
// the registry's name for the class, so renaming a C++ type need not change it.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<AssignAdIds_QZ>("AssignAdIds_QZ");
    registry.add<AdsInitilizer>("AdsInitilizer");
    registry.add<APICheck>("APICheck");
    registry.add<AdsCaller_QZ>("AdsCaller_QZ");
    registry.add<CheckInternetConnectivity_QZ>("CheckInternetConnectivity_QZ");
    registry.add<CheckAllAds>("CheckAllAds");
    registry.add<AddReporting>("AddReporting");
    registry.add<GAEvents>("GAEvents");
    registry.add<SendAnalyticsDetails>("SendAnalyticsDetails");
    registry.add<StartGameAnalytics>("StartGameAnalytics");
    registry.add<WatchRewardedVideoAd_QZ>("WatchRewardedVideoAd_QZ");
    registry.add<InterstitialBasedItemsUnlocking_QZ>("InterstitialBasedItemsUnlocking_QZ");
    registry.add<RewardVideoAdCaller_QZ>("RewardVideoAdCaller_QZ");
    registry.add<RewardedVideoConfirmationPopup_QZ>("RewardedVideoConfirmationPopup_QZ");
    registry.add<DestroyableRewardedAdCaller_QZ>("DestroyableRewardedAdCaller_QZ");
    registry.add<DestroyableInterstitialAdCaller_QZ>("DestroyableInterstitialAdCaller_QZ");
    registry.add<TestAdCalls>("TestAdCalls");
    registry.add<test>("test");
}

}  // namespace game::ads
