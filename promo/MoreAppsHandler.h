#pragma once
// The more-apps page: a scrolling list of the maker's other apps, each row an
// icon, a name and a button that opens the app's store page. Rows come from
// the cached promotion descriptor and icons first (the running app left
// out), and the handler checks once per process for a newer descriptor; a
// newer one replaces the rows. A copy in splash mode only refreshes the cache.
#include <memory>
#include <string>
#include <vector>

#include "host/core/Assets.h"

#include "host/routine/Script.h"
#include "promo/Descriptor.h"

namespace host {
class Object;
struct Sprite;
}  // namespace host

namespace game {

// One app of the built-in list that ships with the page.
struct MoreAppsStaticApp {
    host::AssetRef<host::Sprite> icon;
    std::string name;
    std::string appId;
    static void describe(host::RecordInfo<MoreAppsStaticApp>& r) {
        r.field("icon", &MoreAppsStaticApp::icon)
            .field("name", &MoreAppsStaticApp::name)
            .field("appId", &MoreAppsStaticApp::appId);
    }
};

// The built-in list (optional, on the page's object): the rows shown before
// any descriptor is cached, and whenever none can be had. The page removes
// it 0.1 s after start; its rows stay until the first cached app is shown.
class MoreAppsStaticList : public host::Script {
public:
    std::vector<MoreAppsStaticApp> androidApps;
    static void describe(host::ClassInfo<MoreAppsStaticList>& c) {
        c.field("androidApps", &MoreAppsStaticList::androidApps);
    }
};

class MoreAppsHandler : public host::Script {
public:
    static bool _updatesChecked;

    bool SplashLoadCrossPromotion = false;
    bool logOn = false;
    host::Ref<host::Object> content;      // the scroll view's content; rows go in it
    host::Ref<host::Object> rowTemplate;  // an inactive row: Icon (Image), Name (Text), a Button
    float rowHeight = 150;
    std::string configFileUrl;  // the descriptor's address, from the services settings

    void onStart() override;
    void onDestroy() override { *alive_ = false; }

    void loadStaticItems();
    void removeStaticList();
    void loadConfig();
    void checkForUpdates();
    // Rows for the current descriptor (icons downloaded where missing, or all when `forceReplace`).
    void updateUI(bool forceReplace);
    int rowCount() const { return rows_; }

    // Opens the store page of `id` through the system's URL opener.
    static void openStorePage(const std::string& id);
    // Whether the services settings name a store: without one an app's button would lead nowhere.
    static bool storeConfigured();
    // A sprite of the whole picture in `file`, pivot at the centre, 40 pixels per unit; nullptr without one.
    static std::shared_ptr<host::Sprite> loadSprite(const std::string& file);

    void Open();
    void Close();

    static void describe(host::ClassInfo<MoreAppsHandler>& c);

private:
    void clearList();
    void addItem(const host::AssetRef<host::Sprite>& sprite, const std::string& name, const std::string& id);
    std::shared_ptr<game::promo::PromoCache> cache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int rows_ = 0;
};

}  // namespace game
