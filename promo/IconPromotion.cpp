#include "promo/IconPromotion.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/services/DataFolder.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "promo/MoreAppsHandler.h"

namespace game::promo {

void IconPromotion::onStart() {
    auto& log = host::engine().log;
    random_.seed(host::engine().random.seedFor(std::string(tag()) + "/" + object().name));
    if (!SplashLoadCrossPromotion) hidePick();
    host::RemoteSettings* remote = host::remoteSettings();
    bool testing = AssignAdIds_QZ::instance && AssignAdIds_QZ::instance->TestingInEditor;
    if (!(remote && remote->getBool("showAds", false)) && !testing) return;
    if (configFileUrl.empty())
        if (auto* services = host::engine().service<host::ServicesConfig>()) configFileUrl = services->promotion;
    cache_ = std::make_shared<PromoCache>(host::cacheDataPath(), names(), ownId(), log);
    cache_->logOn = logOn;
    // A cached descriptor that does not read (damaged, cut short) counts as
    // none: a good download replaces it, as with a first start.
    if (cache_->configFileExists() && cache_->loadConfig()) {
        startRoutine(updateUI(false), "updateUI");
    } else if (networkReachable()) {
        checkForUpdates();
    }
    if (logOn) log.info(std::string(tag()) + ": data path: " + cache_->settingsFilePath());
}

void IconPromotion::checkForUpdates() {
    updatesChecked() = true;
    auto* web = host::engine().service<host::WebClient>();
    if (!web || !networkReachable() || configFileUrl.empty()) return;
    std::weak_ptr<bool> alive = alive_;
    auto cache = cache_;
    // A newer descriptor (or the first one) has its icons fetched by the
    // refresh; the pick that follows only looks for missing ones.
    cache_->refresh(*web, configFileUrl, [this, alive, cache](bool changed) {
        if (auto a = alive.lock(); a && *a && changed) startRoutine(updateUI(false));
    });
}

host::Routine IconPromotion::updateUI(bool forceReplace) {
    auto& log = host::engine().log;
    if (!cache_ || !cache_->current()) {
        log.error(std::string(tag()) + ": desciptor is NULL");
        co_return;
    }
    for (;;) {
        // Icon pass: the missing icons (all of them when forced).
        if (auto* web = host::engine().service<host::WebClient>(); web && networkReachable()) {
            iconPassDone_ = false;
            std::weak_ptr<bool> alive = alive_;
            cache_->downloadImages(*web, forceReplace, [this, alive](int) {
                if (auto a = alive.lock(); a && *a) iconPassDone_ = true;
            });
            co_await host::Until([this] { return iconPassDone_; });
        }
        if (SplashLoadCrossPromotion) co_return;
        pick();
        if (!forceReplace && !updatesChecked()) checkForUpdates();
        if (repickSeconds() <= 0) co_return;
        co_await host::RealSeconds(repickSeconds());
    }
}

void IconPromotion::pick() {
    const auto& d = *cache_->current();
    if (d.Items.empty()) return;
    randomNumberOfApps = std::uniform_int_distribution<int>(0, int(d.Items.size()) - 1)(random_);
    id = d.Items[size_t(randomNumberOfApps)].Id.value_or("");
    auto sprite = MoreAppsHandler::loadSprite(cache_->imagePath(randomNumberOfApps));
    if (PromoImage && sprite) PromoImage->sprite = sprite;
    // An app without a picture (its icon failed), or without a store to open, is not offered.
    showPick(id != ownId() && sprite && MoreAppsHandler::storeConfigured());
    for (host::Button* b : linkButtons()) {
        if (!b) continue;
        b->onClick.removeAllListeners();
        std::string picked = id;
        b->onClick.addListener([picked] { MoreAppsHandler::openStorePage(picked); });
    }
    ++picks;
    if (host::Recorder* r = host::recorder()) r->record({{"event", "promo"}, {"promotion", tag()}, {"id", id}});
    if (logOn) host::engine().log.info(std::string(tag()) + ": showing " + id);
}

void IconPromotion::hidePick() {
    if (PromoImage) PromoImage->object().setActive(false);
}

void IconPromotion::showPick(bool show) {
    if (PromoImage) PromoImage->object().setActive(show);
}

}  // namespace game::promo
