/*
 * Fills a scrolling list with rows for other apps and links each row to a store page. onStart()
 * adds the built-in rows, then either shows the cached descriptor through updateUI() or asks for
 * one through checkForUpdates(). The two call each other: a changed descriptor leads back to
 * updateUI(), and a finished updateUI() asks for a newer one unless _updatesChecked is already
 * set. A splash copy takes the same download paths but adds no rows. Replies arrive later, so
 * their callbacks test alive_ before touching the handler.
 */
#include "promo/MoreAppsHandler.h"

#include "host/core/Assets.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/render/ImageCodec.h"
#include "host/services/Application.h"
#include "host/services/DataFolder.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/ParentalGate.h"

namespace game {

// Shared by all handlers of the process. It limits only the check that follows updateUI();
// onStart() calls checkForUpdates() without looking at it when there is no cached descriptor.
bool MoreAppsHandler::_updatesChecked = false;

void MoreAppsHandler::openStorePage(const std::string& id) {
    auto* services = host::engine().service<host::ServicesConfig>();
    gate::openOutside(promo::storePageUrl(services ? services->storePage : std::string(), id));
}

bool MoreAppsHandler::storeConfigured() {
    auto* services = host::engine().service<host::ServicesConfig>();
    return services && !services->storePage.empty();
}

// The area spans the whole texture, so a 200 by 100 picture gets {0, 0, 200, 100} and, at 40
// pixels per unit, measures 5 by 2.5 units.
std::shared_ptr<host::Sprite> MoreAppsHandler::loadSprite(const std::string& file) {
    auto tex = promo::loadCachedPicture(file);
    if (!tex) return nullptr;
    auto sprite = std::make_shared<host::Sprite>();
    sprite->path = file;
    sprite->texture = tex;
    sprite->area = {0, 0, float(tex->width), float(tex->height)};
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 40;
    return sprite;
}

void MoreAppsHandler::onStart() {
    auto& log = host::engine().log;
    if (configFileUrl.empty()) {
        if (auto* services = host::engine().service<host::ServicesConfig>()) configFileUrl = services->promotion;
    }
    cache_ = std::make_shared<promo::PromoCache>(host::cacheDataPath(), promo::moreAppsNames(), promo::ownId(), log);
    cache_->logOn = logOn;
    cache_->backgroundRefresh = SplashLoadCrossPromotion;
    // Added before any cache or network work, so the page has rows to show while icons are still
    // on their way.
    loadStaticItems();
    // A splash copy takes the other branch even with a descriptor on disk, because its job is to
    // refresh the cache rather than to show it.
    if (cache_->configFileExists() && !SplashLoadCrossPromotion) {
        loadConfig();
        updateUI(false);
    } else {
        checkForUpdates();
    }
    if (logOn) log.info("MoreAppsPage: data path: " + cache_->settingsFilePath());
}

void MoreAppsHandler::loadStaticItems() {
    auto* list = object().get<MoreAppsStaticList>();
    if (!list) return;
    if (!SplashLoadCrossPromotion) {
        std::string me = promo::ownId();
        for (const auto& app : list->androidApps)
            if (app.appId != me) addItem(app.icon, app.name, app.appId);
    }
    // Scheduled for a splash copy too, although it added no rows from the list.
    invoke("removeStaticList", 0.1f);
}

void MoreAppsHandler::removeStaticList() {
    // Looked up again because the call comes later and the list may be gone by then. Only the list
    // script is destroyed; the rows made from it are separate objects and stay.
    if (auto* list = object().get<MoreAppsStaticList>()) host::engine().destroy(list);
}

void MoreAppsHandler::loadConfig() { cache_->loadConfig(); }

void MoreAppsHandler::checkForUpdates() {
    // Set before the early returns, so a missing web client or an empty address also counts as
    // this process's check.
    _updatesChecked = true;
    auto* web = host::engine().service<host::WebClient>();
    if (!web) return;
    if (configFileUrl.empty()) {
        // No promotion is configured (as shipped): nothing to check, and nothing wrong.
        host::engine().log.debug("MoreAppsPage: WWW error: no descriptor address");
        return;
    }
    // The reply can outlive the handler. The weak pointer shows whether the handler still exists,
    // and the flag behind it whether onDestroy() has run; the captured cache keeps the PromoCache
    // alive as long as the callback.
    std::weak_ptr<bool> alive = alive_;
    auto cache = cache_;
    cache_->refresh(
        *web, configFileUrl,
        [this, alive, cache](bool changed) {
            // The alive test has to come first, since SplashLoadCrossPromotion is read through
            // `this`.
            if (auto a = alive.lock(); !a || !*a || !changed || SplashLoadCrossPromotion) return;
            updateUI(false);  // the icons are in place: downloaded by the refresh
        },
        SplashLoadCrossPromotion);
}

void MoreAppsHandler::updateUI(bool forceReplace) {
    auto& log = host::engine().log;
    // Needs cache_, which onStart() creates.
    if (!cache_->current()) {
        log.error("MoreAppsPage: desciptor is NULL");
        return;
    }
    auto* web = host::engine().service<host::WebClient>();
    auto show = [this] {
        // The rows shown so far (the built-in ones, or an older descriptor's)
        // go when the first app of this descriptor is shown, not before: with
        // no icon at all they stay.
        bool emptied = false;
        const auto& d = *cache_->current();
        std::string me = promo::ownId();
        for (int i = 0; i < d.AppsCount; ++i) {
            const auto& item = d.Items[size_t(i)];
            if (item.Id == me) continue;
            // The index selects both the descriptor entry and its icon file, so skipped apps must
            // not shift it. If icon 0 of three fails, apps 1 and 2 still find their own icons and
            // become rows App0 and App1.
            auto sprite = loadSprite(cache_->imagePath(i));
            if (!sprite) continue;  // a failed icon leaves its app out for this run
            if (!emptied) clearList();
            emptied = true;
            addItem(sprite, item.AppTitle.value_or(""), item.Id.value_or(""));
        }
    };
    bool missing = false;
    // One absent icon is enough to start a download pass. Without a web client the code goes on
    // and shows the apps whose icons are there.
    for (int i = 0; i < cache_->current()->AppsCount; ++i) missing = missing || !cache_->imageExists(i);
    if ((forceReplace || missing) && web) {
        std::weak_ptr<bool> alive = alive_;
        auto cache = cache_;
        cache_->downloadImages(*web, forceReplace, [this, alive, cache, show, forceReplace](int) {
            if (auto a = alive.lock(); !a || !*a) return;
            if (!SplashLoadCrossPromotion) show();
            // Comes after show(), so the cached rows are visible before the check. The updateUI()
            // that a changed descriptor triggers finds the flag set, which ends the cycle.
            if (!forceReplace && !_updatesChecked && !SplashLoadCrossPromotion) checkForUpdates();
        });
        return;
    }
    if (!SplashLoadCrossPromotion) show();
    if (!forceReplace && !_updatesChecked && !SplashLoadCrossPromotion) checkForUpdates();
}

void MoreAppsHandler::clearList() {
    if (!content) return;
    // The template is spared because addItem() copies it for every later row, and it may itself be
    // a child of the content.
    for (const auto& child : content->children())
        if (child.get() != rowTemplate.get()) host::engine().destroy(child.get());
    rows_ = 0;
}

void MoreAppsHandler::addItem(const host::AssetRef<host::Sprite>& sprite, const std::string& name,
                              const std::string& id) {
    if (!content || !rowTemplate) return;
    host::Object* row = host::engine().instantiate(*rowTemplate, content.get());
    row->name = "App" + std::to_string(rows_);
    // Stacks rows downwards from half the content's height. With a height of 600 and rows of 150,
    // the first four sit at 225, 75, -75 and -225.
    row->localPosition = {0, content->rectSize.y / 2 - rowHeight * (float(rows_) + 0.5f), 0};
    if (host::Object* icon = row->find("Icon"))
        if (auto* image = icon->get<host::Image>()) image->sprite = sprite;
    if (host::Object* label = row->find("Name"))
        if (auto* text = label->get<host::Text>()) text->setText(name);
    // The listener holds its own copy of the id and calls a static function, so it doesn't depend
    // on this handler.
    if (auto* button = row->getInChildren<host::Button>(true)) button->onClick.addListener([id] { openStorePage(id); });
    // Activated last, once icon, name and link are in place; the copy starts out inactive like its
    // template.
    row->setActive(true);
    ++rows_;
}

void MoreAppsHandler::Open() { object().setActive(true); }
void MoreAppsHandler::Close() { object().setActive(false); }

void MoreAppsHandler::describe(host::ClassInfo<MoreAppsHandler>& c) {
    c.field("SplashLoadCrossPromotion", &MoreAppsHandler::SplashLoadCrossPromotion)
        .field("logOn", &MoreAppsHandler::logOn)
        .field("content", &MoreAppsHandler::content)
        .field("rowTemplate", &MoreAppsHandler::rowTemplate)
        .field("rowHeight", &MoreAppsHandler::rowHeight)
        .method("removeStaticList", &MoreAppsHandler::removeStaticList)
        .method("Open", &MoreAppsHandler::Open)
        .method("Close", &MoreAppsHandler::Close);
}

}  // namespace game
