/*
 * Offers one randomly picked app in a window whose two buttons open its store page. onStart()
 * hides the window and, when ads are on or testing is set, runs updateUI() on the cached
 * descriptor or asks for a first one. updateUI() is a routine that waits for the icon pass, picks
 * once and ends. checkForUpdates() starts it again only if the descriptor changed, so a run
 * normally makes one or two picks.
 */
#include "promo/SelfCrossPromotionHandler.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/services/DataFolder.h"
#include "host/services/RemoteSettings.h"
#include "host/services/ServicesConfig.h"
#include "host/services/Web.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "promo/MoreAppsHandler.h"

namespace game {

bool SelfCrossPromotionHandler::_updatesChecked = false;

void SelfCrossPromotionHandler::onStart() {
    auto& log = host::engine().log;
    // A splash copy leaves the image and the window as the scene set them.
    if (!SplashLoadCrossPromotion) {
        if (PromoImage) PromoImage->object().setActive(false);
        if (PromoWindow) PromoWindow->setActive(false);
    }
    host::RemoteSettings* remote = host::remoteSettings();
    bool testing = AssignAdIds_QZ::instance && AssignAdIds_QZ::instance->TestingInEditor;
    // The testing flag lets the panel run without "showAds". With neither, no cache is made and
    // nothing is picked.
    if (!(remote && remote->getBool("showAds", false)) && !testing) return;
    if (configFileUrl.empty())
        if (auto* services = host::engine().service<host::ServicesConfig>()) configFileUrl = services->promotion;
    cache_ = std::make_shared<promo::PromoCache>(host::persistentDataPath(), promo::selfCrossPromoNames(),
                                                 promo::ownId(), log);
    cache_->logOn = logOn;
    // With no cached descriptor and no network, this start does nothing more and the window stays
    // hidden.
    if (cache_->configFileExists()) {
        cache_->loadConfig();
        startRoutine(updateUI(false), "updateUI");
    } else if (promo::networkReachable()) {
        checkForUpdates();
    }
    if (logOn) log.info("SelfCrossPromo: data path: " + cache_->settingsFilePath());
}

void SelfCrossPromotionHandler::checkForUpdates() {
    _updatesChecked = true;
    auto* web = host::engine().service<host::WebClient>();
    if (!web || !promo::networkReachable() || configFileUrl.empty()) return;
    // `this` may be gone when the reply comes, so the callback goes through the weak flag before
    // starting a routine on it.
    std::weak_ptr<bool> alive = alive_;
    auto cache = cache_;
    // A newer descriptor (or the first one) has its icons fetched by the
    // refresh; the pick that follows only looks for missing ones.
    cache_->refresh(*web, configFileUrl, [this, alive, cache](bool changed) {
        if (auto a = alive.lock(); a && *a && changed) startRoutine(updateUI(false));
    });
}

host::Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    auto& log = host::engine().log;
    if (!cache_ || !cache_->current()) {
        log.error("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    // Icon pass: the missing icons (all of them when forced).
    if (auto* web = host::engine().service<host::WebClient>(); web && promo::networkReachable()) {
        // Reset before the request, because the callback may set it at any time after that, and
        // the wait below ends only once it is true.
        iconPassDone_ = false;
        std::weak_ptr<bool> alive = alive_;
        cache_->downloadImages(*web, forceReplace, [this, alive](int) {
            if (auto a = alive.lock(); a && *a) iconPassDone_ = true;
        });
        co_await host::Until([this] { return iconPassDone_; });
    }
    if (SplashLoadCrossPromotion) co_return;
    const auto& d = *cache_->current();
    // Leaves before the draw, whose upper bound would be -1 for an empty list. With three items
    // the bounds are 0 and 2, both included.
    if (d.Items.empty()) co_return;
    randomNumberofApps = std::uniform_int_distribution<int>(0, int(d.Items.size()) - 1)(random_);
    id = d.Items[size_t(randomNumberofApps)].Id.value_or("");
    auto sprite = MoreAppsHandler::loadSprite(cache_->imagePath(randomNumberofApps));
    // An app without a picture (its icon failed), or without a store to open, is not offered.
    bool show = id != promo::ownId() && sprite && MoreAppsHandler::storeConfigured();
    if (PromoImage) {
        PromoImage->object().setActive(show);
        // A missing picture leaves the old sprite in place; it isn't seen, because `show` is false
        // in that case.
        if (sprite) PromoImage->sprite = sprite;
    }
    // A pick that can't be offered also closes a window opened by an earlier pick.
    if (PromoWindow) PromoWindow->setActive(show);
    // Either button may be unset in the scene. Old listeners are removed first, so that after a
    // second pick a tap opens only the newer app.
    for (host::Button* b : {PlayBtn.get(), OkBtn.get()}) {
        if (!b) continue;
        b->onClick.removeAllListeners();
        // Copied because `id` changes with the next pick, while the listener must keep the app it
        // was made for.
        std::string picked = id;
        b->onClick.addListener([picked] { MoreAppsHandler::openStorePage(picked); });
    }
    ++picks;
    if (logOn) log.info("SelfCrossPromo: showing " + id);
    // Ends after at most one repeat: the first pick sets _updatesChecked through
    // checkForUpdates(), and the pick that follows a changed descriptor finds it set.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

void SelfCrossPromotionHandler::ClosePanel() {
    // Hides only the window. The pick and its listeners remain, and a later pick can open the
    // window again.
    if (PromoWindow) PromoWindow->setActive(false);
}

void SelfCrossPromotionHandler::describe(host::ClassInfo<SelfCrossPromotionHandler>& c) {
    c.field("SplashLoadCrossPromotion", &SelfCrossPromotionHandler::SplashLoadCrossPromotion)
        .field("logOn", &SelfCrossPromotionHandler::logOn)
        .field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
        .field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
        .field("OkBtn", &SelfCrossPromotionHandler::OkBtn)
        .field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow)
        .field("randomNumberofApps", &SelfCrossPromotionHandler::randomNumberofApps)
        .field("id", &SelfCrossPromotionHandler::id)
        .field("picks", &SelfCrossPromotionHandler::picks)
        .method("ClosePanel", &SelfCrossPromotionHandler::ClosePanel);
}

}  // namespace game
