#pragma once
// The AdMob client: a start-up with a completion, a request configuration
// (the tag for users under the age of consent), and one object per ad (a
// banner view, an interstitial, a rewarded ad) that is loaded with a request
// carrying extra key/value pairs ("npa"), asked whether it is loaded, shown
// and destroyed, each with its own events. Over the shared AdTransport.
//
// An ad object's slot lives as long as the object: an object dropped while it
// loads takes its load with it, so a later answer reaches nobody. An ad on
// screen is held by the client until it has closed, so its last events still
// come when the caller has replaced or destroyed it meanwhile.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "adclients/AdTransport.h"

namespace host {

class AdMobClient {
public:
    AdMobClient(WebClient* web, std::string server);
    AdTransport& transport() { return transport_; }

    // Starts the network; `completion` runs on the main thread once it has started.
    void initialize(std::function<void()> completion);
    // The request configuration, applied to every later load.
    void setTagForUnderAgeOfConsent(bool tag) { transport_.setFamily(tag); }

    struct Request {
        AdParams extras;  // e.g. {"npa", "1"}
    };
    enum class BannerSize { Standard, Smart, AnchoredAdaptive };
    enum class Position { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
    struct Reward {
        double amount = 1;
        std::string type = "reward";
    };

    // What the three kinds of ad object share: a slot of the transport.
    class Ad {
    public:
        virtual ~Ad();
        Ad(const Ad&) = delete;
        Ad& operator=(const Ad&) = delete;
        bool isLoaded() const;
        void destroy();
        bool destroyed() const { return destroyed_; }

    protected:
        Ad(AdMobClient& client, AdFormat format, std::string unit);
        void loadWith(const Request& r, AdParams more = {});
        friend class AdMobClient;
        virtual void dispatch(const AdEvent& e) = 0;
        AdMobClient& client_;
        AdFormat format_;
        std::string unit_, slot_;
        bool destroyed_ = false;
    };

    class BannerView : public Ad {
    public:
        void load(const Request& r);
        void show();
        void hide();
        bool visible() const { return visible_; }
        BannerSize size() const { return size_; }
        Position position() const { return position_; }
        std::function<void()> onAdLoaded;
        std::function<void(const std::string& error)> onAdFailedToLoad;
        std::function<void()> onAdOpened;  // the child opened the banner (never: taps pass through)
        std::function<void()> onAdClosed;

    private:
        friend class AdMobClient;
        BannerView(AdMobClient& c, std::string unit, BannerSize size, Position position);
        void dispatch(const AdEvent& e) override;
        BannerSize size_;
        Position position_;
        bool visible_ = false;
    };

    // What an interstitial and a rewarded video share: shown over the game, with the same events.
    class FullScreenAd : public Ad {
    public:
        void load(const Request& r) { loadWith(r); }
        void show();
        std::function<void()> onAdLoaded;
        std::function<void(const std::string& error)> onAdFailedToLoad;
        std::function<void()> onAdOpening;
        std::function<void(const std::string& error)> onAdFailedToShow;
        std::function<void()> onAdClosed;

    protected:
        using Ad::Ad;
        void dispatch(const AdEvent& e) override;
    };

    class InterstitialAd : public FullScreenAd {
    private:
        friend class AdMobClient;
        InterstitialAd(AdMobClient& c, std::string unit) : FullScreenAd(c, AdFormat::Interstitial, std::move(unit)) {}
    };

    class RewardedAd : public FullScreenAd {
    public:
        std::function<void(const Reward&)> onUserEarnedReward;

    private:
        friend class AdMobClient;
        RewardedAd(AdMobClient& c, std::string unit) : FullScreenAd(c, AdFormat::Rewarded, std::move(unit)) {}
        void dispatch(const AdEvent& e) override;
    };

    std::shared_ptr<BannerView> createBanner(const std::string& unit, BannerSize size, Position position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unit);
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unit);

    // The banner view on show, if any.
    const BannerView* bannerOnShow() const;

private:
    void route(const AdEvent& e);
    template <class T>
    std::shared_ptr<T> made(T* ad);
    AdTransport transport_;
    std::function<void()> completion_;
    std::map<std::string, std::weak_ptr<Ad>> ads_;  // by slot
    int next_ = 1;
    std::shared_ptr<Ad> onScreen_;  // last: it goes first
};

}  // namespace host
