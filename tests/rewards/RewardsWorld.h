/*
 * Sets up the shared ground for the reward tests. A builder creates its object switched off, adds
 * the scripts, fills their fields and, for the updater and the panel, switches the object on last,
 * so the start-ups find everything in place. The pointers to the latest updater, popups and
 * manager stay in the world for the tests to use. Tests choose the order of the two builders
 * themselves, since reports made before a panel build act differently.
 */
#pragma once
// A test world with the host modules and the achievement scripts, and small
// builders for the updater, its two popups and a panel with one row per
// achievement. The scripts' process-wide state is reset on both ends.
#include <string>
#include <vector>

#include "host/modules/Modules.h"
#include "host/testing/World.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementUpdater.h"
#include "rewards/AchivementButton.h"
#include "rewards/AchivementUnlockNotification.h"
#include "rewards/MXT_GameData.h"
#include "rewards/MXT_GlobalConstant.h"
#include "rewards/Register.h"

namespace rewardstest {

// Clears statics and leaves objects and preferences alone, which is why a test can call it midway
// to act out a new process with the same saved data. The star counter is not among them; StarWorld
// resets that itself.
inline void resetShared() {
    game::AchievementManager::instance.reset();
    game::AchievementManager::achivementKeys.clear();
    game::AchievementManager::achivementTargetPrograss.clear();
    game::AchievementUpdater::Instance.reset();
    game::MXT_GameData::Instance.reset();
    game::MXT_GlobalConstant::notificationCount = 0;
}

inline game::Achievement record(std::string key, std::string name, float target) {
    game::Achievement a;
    a.Key = std::move(key);
    a.Name = std::move(name);
    // Reads a.Key because the key parameter has been moved from by now.
    a.Description = "about " + a.Key;
    a.TargetProgress = target;
    a.RewardPoints = 20;
    return a;
}

// The pointers here and in Row are plain views; the objects belong to the world.
struct Popup {
    host::Object* object = nullptr;
    game::AchivementUnlockNotification* script = nullptr;
    host::Text *description = nullptr, *already = nullptr, *adding = nullptr;
};

struct Row {
    host::Object* object = nullptr;
    game::AchievementItem* item = nullptr;
    host::Object *claim = nullptr, *claimed = nullptr, *reward = nullptr, *icon = nullptr;
};

struct RewardsWorld : host::testing::World {
    RewardsWorld() {
        // Comes first, so the scripts of this test start from empty lists and a count of zero.
        resetShared();
        host::registerHostClasses(engine.registry());
        host::registerHostAssets(assets);
        host::addHostSystems(engine);
        game::rewards::register_scripts(engine.registry());
    }
    // A derived destructor runs before its base's, so the shared references are dropped while the
    // world still stands.
    ~RewardsWorld() { resetShared(); }

    // An object that starts switched off, so its scripts can be set up first.
    host::Object* make(const std::string& name, host::Object* parent = nullptr) {
        host::Object* o = create(name, parent);
        o->setActive(false);
        return o;
    }
    host::Text* text(const std::string& name, host::Object* parent) {
        host::Object* o = create(name, parent);
        return o->add<host::Text>();
    }

    Popup popup(const std::string& name) {
        // The object stays off after this, so a popup seen active was switched on by a script.
        Popup p;
        p.object = make(name);
        p.script = p.object->add<game::AchivementUnlockNotification>();
        p.description = text("Description", p.object);
        p.already = text("Already", p.object);
        p.adding = text("Adding", p.object);
        p.script->descriptionText = p.description;
        p.script->alreadyPoints = p.already;
        p.script->addingPoints = p.adding;
        return p;
    }

    // The updater with its progress and unlock popups, on the persistent services object.
    game::AchievementUpdater* updater = nullptr;
    Popup progressPopup, unlockPopup;
    // A second call builds a second set and overwrites updater and both popups; the earlier
    // objects stay in the world, so keep your own pointer to the first if you need it.
    void makeUpdater() {
        progressPopup = popup("ProgressPopup");
        unlockPopup = popup("UnlockPopup");
        host::Object* services = make("Achievements");
        updater = services->add<game::AchievementUpdater>();
        services->add<game::MXT_GameData>();
        updater->achivementUpdateNotification = progressPopup.script;
        updater->achivementUnlockNotification = unlockPopup.script;
        // Switched on after both scripts and the two popup fields are in place, as start-up code
        // may use them.
        services->setActive(true);
    }

    // A panel listing `records`, switched on (so it builds at once).
    game::AchievementManager* manager = nullptr;
    std::vector<Row> rows;
    // Each call replaces manager but appends to rows: after two calls with four records, the
    // second panel's rows are 4 to 7.
    void makePanel(std::vector<game::Achievement> records) {
        host::Object* panel = make("Panel");
        manager = panel->add<game::AchievementManager>();
        manager->Achievements = std::move(records);
        host::Object* container = create("Rows", panel);
        manager->achivementContainer = container;
        // Counts the manager's list because records has been moved from.
        for (size_t i = 0; i < manager->Achievements.size(); ++i) {
            Row r;
            // Rows and their three state objects start off, so an active one in a test was
            // switched on by the build.
            r.object = make("Row" + std::to_string(i), container);
            r.item = r.object->add<game::AchievementItem>();
            auto* item = r.item;
            item->image = create("Icon", r.object)->add<host::Image>();
            item->name = text("Title", r.object);
            item->Description = text("Description", r.object);
            item->rewardText = text("Reward", r.object);
            item->target = text("Target", r.object);
            item->curentProgress = text("Progress", r.object);
            r.claim = make("Claim", r.object);
            r.claimed = make("Claimed", r.object);
            r.reward = make("NotYet", r.object);
            r.icon = create("Trophy", r.object);
            item->claimBtn = r.claim;
            item->claimedImage = r.claimed;
            item->rewardImage = r.reward;
            item->achevmenticon = r.icon;
            host::Object* fill = create("Fill", r.object);
            // The slider image and the fill field share one object, so hiding fill after a claim
            // hides the bar too.
            item->progressSlider = fill->add<host::Image>();
            item->fill = fill;
            item->background = create("Back", r.object);
            manager->achievementsRows.emplace_back(r.object);
            rows.push_back(r);
        }
        panel->setActive(true);
    }
    // Needs an earlier makePanel, as manager is null until then. Switching off and on runs the
    // enable step again without a frame in between.
    void reopenPanel() {
        manager->object().setActive(false);
        manager->object().setActive(true);
    }
};

}  // namespace rewardstest
