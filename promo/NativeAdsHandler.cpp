/*
 * Shows a randomly picked app's icon on a tile and links its button to that app's store page.
 * onStart() hides the tile, stops unless ads are on or testing is set, and then starts the
 * updateUI() routine from the cached descriptor or asks for a first one. The routine fetches
 * icons, waits for iconPassDone_, picks, rewires the button, sleeps and starts over. In splash
 * mode it ends after the icon pass.
 */
#include "promo/NativeAdsHandler.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/services/Application.h"
#include "host/services/DataFolder.h"
#include "host/services/Network.h"
#include "host/services/RemoteSettings.h"
#include "host/services/ServicesConfig.h"
#include "host/services/Web.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "promo/MoreAppsHandler.h"

namespace game {

bool NativeAdsHandler::_updatesChecked = false;

void NativeAdsHandler::onStart() {
    auto& log = host::engine().log;
    if (!SplashLoadCrossPromotion && PromoImage) PromoImage->object().setActive(false);
    host::RemoteSettings* remote = host::remoteSettings();
    bool testing = AssignAdIds_QZ::instance && AssignAdIds_QZ::instance->TestingInEditor;
    // Missing remote settings count as "showAds" being false. Returning here leaves the tile
    // hidden and cache_ null, which is why updateUI() tests cache_ as well as the descriptor.
    if (!(remote && remote->getBool("showAds", false)) && !testing) return;
    if (configFileUrl.empty())
        if (auto* services = host::engine().service<host::ServicesConfig>()) configFileUrl = services->promotion;
    cache_ =
        std::make_shared<promo::PromoCache>(host::persistentDataPath(), promo::nativeAdsNames(), promo::ownId(), log);
    cache_->logOn = logOn;
    if (cache_->configFileExists()) {
        cache_->loadConfig();
        startRoutine(updateUI(false), "updateUI");
    } else if (promo::networkReachable()) {
        checkForUpdates();
    }
    if (logOn) log.info("NativeAds: data path: " + cache_->settingsFilePath());
}

void NativeAdsHandler::checkForUpdates() {
    // Set before the network test, so a check skipped while offline still counts.
    _updatesChecked = true;
    auto* web = host::engine().service<host::WebClient>();
    if (!web || !promo::networkReachable()) return;
    std::weak_ptr<bool> alive = alive_;
    auto cache = cache_;
    cache_->refresh(*web, configFileUrl, [this, alive, cache](bool changed) {
        if (auto a = alive.lock(); a && *a && changed) startRoutine(updateUI(false));
    });
}

host::Routine NativeAdsHandler::updateUI(bool forceReplace) {
    auto& log = host::engine().log;
    if (!cache_ || !cache_->current()) {
        log.error("NativeAds: desciptor is NULL");
        co_return;
    }
    auto* web = host::engine().service<host::WebClient>();
    for (;;) {
        // Icon pass: the missing icons (all of them after a newer descriptor).
        if (web && promo::networkReachable()) {
            // Cleared before the download starts: were it cleared afterwards, a callback that had
            // already run would be lost and the wait below would not end.
            iconPassDone_ = false;
            std::weak_ptr<bool> alive = alive_;
            cache_->downloadImages(*web, forceReplace, [this, alive](int) {
                if (auto a = alive.lock(); a && *a) iconPassDone_ = true;
            });
            co_await host::Until([this] { return iconPassDone_; });
        }
        if (SplashLoadCrossPromotion) co_return;
        // Fetched anew on each pass and not used across a co_await, so a pick works on whatever
        // descriptor is current at that moment.
        const auto& d = *cache_->current();
        if (!d.Items.empty()) {
            // Both bounds are inclusive, so five items give 0 to 4. An empty list would give the
            // invalid range 0 to -1, hence the test above.
            randomNumberofApps = std::uniform_int_distribution<int>(0, int(d.Items.size()) - 1)(random_);
            id = d.Items[size_t(randomNumberofApps)].Id.value_or("");
            auto sprite = MoreAppsHandler::loadSprite(cache_->imagePath(randomNumberofApps));
            if (PromoImage) {
                // The draw can hit the running app or one without a picture. The tile is then
                // hidden until a later pick; there is no second draw.
                bool show = id != promo::ownId() && sprite && MoreAppsHandler::storeConfigured();
                PromoImage->object().setActive(show);
                if (sprite) PromoImage->sprite = sprite;
            }
            if (PlayBtn) {
                // Without this, each pick would add a listener and one tap would open every app
                // picked so far. It also drops listeners added elsewhere.
                PlayBtn->onClick.removeAllListeners();
                std::string picked = id;
                PlayBtn->onClick.addListener([picked] { MoreAppsHandler::openStorePage(picked); });
            }
            ++picks;
            if (logOn) log.info("NativeAds: showing " + id);
        }
        if (!forceReplace && !_updatesChecked) checkForUpdates();
        co_await host::RealSeconds(10);
    }
}

void NativeAdsHandler::describe(host::ClassInfo<NativeAdsHandler>& c) {
    c.field("SplashLoadCrossPromotion", &NativeAdsHandler::SplashLoadCrossPromotion)
        .field("logOn", &NativeAdsHandler::logOn)
        .field("PromoImage", &NativeAdsHandler::PromoImage)
        .field("PlayBtn", &NativeAdsHandler::PlayBtn)
        .field("randomNumberofApps", &NativeAdsHandler::randomNumberofApps)
        .field("id", &NativeAdsHandler::id)
        .field("picks", &NativeAdsHandler::picks);
}

}  // namespace game
