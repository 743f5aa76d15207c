#pragma once
// ironSource: the interstitial and the rewarded video on the ironSource client.
#include <functional>
#include <memory>
#include <string>

#include "adclients/AdIronSourceClient.h"
#include "ads/AdAdapter.h"

namespace game {

class InitializeIronSource_QZ : public AdAdapter {
public:
    // The engine's adapter (AdNetworks.h), nullptr before the ad networks exist.
    static InitializeIronSource_QZ* instance();
    InitializeIronSource_QZ();
    ~InitializeIronSource_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdIronSourceClient& sdk() { return sdk_; }

    void CallAds();
    void LoadIronInter();
    bool HasIronSourceInter();
    void ShowIronInter();
    bool HasIronSourceRewarded();
    void ShowIronRewarded();

protected:
    void updateClient(double dt) override { sdk_.update(dt); }

private:
    void subscribe();
    host::AdIronSourceClient sdk_;
};

}  // namespace game
