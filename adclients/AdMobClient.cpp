/*
 * Gives each ad an object of its own with its own slot in the shared transport. The caller owns
 * the object, while ads_ holds weak pointers by slot, so route can find the object for an event
 * and discard events whose object is gone. The object's dispatch then calls its handlers.
 * onScreen_ adds a strong reference while a full-screen ad is up. An ad's destructor reaches back
 * into the client, so ad objects must be released before the client is destroyed.
 */
#include "adclients/AdMobClient.h"

namespace host {

namespace {
const char* sizeName(AdMobClient::BannerSize s) {
    switch (s) {
        case AdMobClient::BannerSize::Standard: return "banner";
        case AdMobClient::BannerSize::Smart: return "smart";
        case AdMobClient::BannerSize::AnchoredAdaptive: return "adaptive";
    }
    return "?";
}
}  // namespace

AdMobClient::AdMobClient(WebClient* web, std::string server) : transport_("admob", web, std::move(server)) {
    transport_.onEvent = [this](const AdEvent& e) { route(e); };
}

void AdMobClient::initialize(std::function<void()> completion) {
    completion_ = std::move(completion);
    transport_.start([this] {
        if (completion_) completion_();
    });
}

void AdMobClient::route(const AdEvent& e) {
    auto it = ads_.find(e.slot);
    if (it == ads_.end()) return;
    std::shared_ptr<Ad> ad = it->second.lock();  // held while its handlers run: they may drop it
    if (!ad) return;
    // Banners are left out because the transport sends no Closed for them, so the reference would
    // not be released.
    if (e.kind == AdEventKind::Shown && e.format != AdFormat::Banner) onScreen_ = ad;
    ad->dispatch(e);
    // Compared after dispatch because a closed handler may already have shown another ad, whose
    // reference must stay.
    if (e.kind == AdEventKind::Closed && onScreen_ == ad) onScreen_.reset();
}

// The ad constructors are not public, so make_shared cannot reach them and the raw pointer is
// wrapped here.
template <class T>
std::shared_ptr<T> AdMobClient::made(T* ad) {
    std::shared_ptr<T> p(ad);
    ads_[ad->slot_] = p;
    return p;
}

std::shared_ptr<AdMobClient::BannerView> AdMobClient::createBanner(const std::string& unit, BannerSize size,
                                                                   Position position) {
    return made(new BannerView(*this, unit, size, position));
}
std::shared_ptr<AdMobClient::InterstitialAd> AdMobClient::createInterstitial(const std::string& unit) {
    return made(new InterstitialAd(*this, unit));
}
std::shared_ptr<AdMobClient::RewardedAd> AdMobClient::createRewarded(const std::string& unit) {
    return made(new RewardedAd(*this, unit));
}

// Visible means that show was asked for, even if the banner has not loaded yet. With several, the
// first by slot text wins, so "banner#10" comes before "banner#2". The pointer does not own the
// view and is valid only while someone else holds it.
const AdMobClient::BannerView* AdMobClient::bannerOnShow() const {
    for (auto& [slot, weak] : ads_) {
        std::shared_ptr<Ad> ad = weak.lock();
        if (ad && ad->format_ == AdFormat::Banner && !ad->destroyed_ && static_cast<const BannerView&>(*ad).visible_)
            return static_cast<const BannerView*>(ad.get());
    }
    return nullptr;
}

// ---------------------------------------------------------------- Ad ---

AdMobClient::Ad::Ad(AdMobClient& client, AdFormat format, std::string unit)
    : client_(client), format_(format), unit_(std::move(unit)) {
    // The counter keeps slots unique, as in "banner#1" then "rewarded#2", so two objects for the
    // same unit do not share a load.
    slot_ = std::string(formatName(format)) + "#" + std::to_string(client_.next_++);
}

AdMobClient::Ad::~Ad() {
    client_.ads_.erase(slot_);
    client_.transport_.drop(slot_);
}

bool AdMobClient::Ad::isLoaded() const { return !destroyed_ && client_.transport_.isLoaded(slot_); }

// The entry in ads_ stays until the destructor, so an ad destroyed while on screen still gets its
// closed event.
void AdMobClient::Ad::destroy() {
    destroyed_ = true;
    client_.transport_.drop(slot_);
}

void AdMobClient::Ad::loadWith(const Request& r, AdParams more) {
    if (destroyed_) return;
    AdParams p = r.extras;
    p.insert(p.end(), more.begin(), more.end());
    client_.transport_.load(format_, slot_, unit_, p);
}

// ------------------------------------------------------------ banner ---

AdMobClient::BannerView::BannerView(AdMobClient& c, std::string unit, BannerSize size, Position position)
    : Ad(c, AdFormat::Banner, std::move(unit)), size_(size), position_(position) {}

void AdMobClient::BannerView::load(const Request& r) { loadWith(r, {{"size", sizeName(size_)}}); }

void AdMobClient::BannerView::show() {
    if (destroyed_) return;
    // Set even when nothing is loaded: dispatch then puts the banner up when its load arrives, and
    // no failed show is raised.
    visible_ = true;
    if (client_.transport_.isLoaded(slot_)) client_.transport_.show(AdFormat::Banner, slot_);
}

void AdMobClient::BannerView::hide() {
    visible_ = false;
    // visible_ is cleared first so that this view does not count itself. The transport's banner
    // comes down only if no other view is visible.
    if (client_.bannerOnShow() == nullptr) client_.transport_.hideBanner();
}

void AdMobClient::BannerView::dispatch(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            if (visible_) client_.transport_.show(AdFormat::Banner, slot_);  // a shown banner appears once loaded
            if (onAdLoaded) onAdLoaded();
            break;
        case AdEventKind::FailedToLoad:
            if (onAdFailedToLoad) onAdFailedToLoad(e.error);
            break;
        default: break;
    }
}

// ------------------------------------------------- full-screen ads ---

void AdMobClient::FullScreenAd::show() {
    if (!destroyed_) client_.transport_.show(format_, slot_);
}

void AdMobClient::FullScreenAd::dispatch(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            if (onAdLoaded) onAdLoaded();
            break;
        case AdEventKind::FailedToLoad:
            if (onAdFailedToLoad) onAdFailedToLoad(e.error);
            break;
        case AdEventKind::Shown:
            if (onAdOpening) onAdOpening();
            break;
        case AdEventKind::FailedToShow:
            if (onAdFailedToShow) onAdFailedToShow(e.error);
            break;
        case AdEventKind::Closed:
            if (onAdClosed) onAdClosed();
            break;
        default: break;  // a tap on the creative raises no AdMob event
    }
}

void AdMobClient::RewardedAd::dispatch(const AdEvent& e) {
    if (e.kind != AdEventKind::RewardEarned) return FullScreenAd::dispatch(e);
    if (onUserEarnedReward) onUserEarnedReward(Reward{});
}

}  // namespace host
