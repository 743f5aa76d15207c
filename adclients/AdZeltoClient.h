#pragma once
// The engine vendor's ad network client: listeners, metadata categories
// ("gdpr" "consent" is the consent flag, "privacy" "mode" "mixed"/"app" the
// family flag), an initialisation with a game id and a test-mode flag, and
// per named placement a load, is-ready and show; a banner that is placed and
// shown by placement and hidden without being destroyed. Its listener hears
// ready, finished (failed, skipped or finished), error and started. Over the
// shared AdTransport; one slot per placement.
#include <map>
#include <string>
#include <vector>

#include "adclients/AdTransport.h"

namespace host {

class AdZeltoClient {
public:
    enum class Result { Failed, Skipped, Finished };
    enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onReady(const std::string& placement) = 0;
        virtual void onFinished(const std::string& placement, Result result) = 0;
        virtual void onError(const std::string& message) = 0;
        virtual void onStarted(const std::string& placement) = 0;
    };

    AdZeltoClient(WebClient* web, std::string server);
    AdTransport& transport() { return transport_; }

    void addListener(Listener* l);
    void removeListener(Listener* l);
    void setMetaData(const std::string& category, const std::string& key, const std::string& value);
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return transport_.isStarted(); }

    // The kind of ad a placement serves (as the network's dashboard sets it);
    // an unknown placement serves interstitial videos.
    void definePlacement(const std::string& placement, AdFormat format) { kinds_[placement] = format; }

    void load(const std::string& placement);
    bool isReady(const std::string& placement) const { return transport_.isLoaded(placement); }
    void show(const std::string& placement);

    void setBannerPosition(BannerPosition p) { bannerPosition_ = p; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    void showBanner(const std::string& placement);
    void hideBanner() {
        bannerWanted_.clear();
        transport_.hideBanner();
    }

private:
    AdFormat kindOf(const std::string& placement) const;
    void route(const AdEvent& e);
    AdTransport transport_;
    std::vector<Listener*> listeners_;
    std::map<std::string, AdFormat> kinds_;
    bool testMode_ = false;
    std::string bannerWanted_;  // shown once it has loaded
    BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
};

}  // namespace host
