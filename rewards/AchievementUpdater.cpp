/*
 * Takes progress reports and turns them into popups, one progress popup at a time. Add stores the
 * new total, finds the key's index in AchievementManager's static lists, then either marks the
 * unlock or queues an entry under a rising number. StartShowNotification starts
 * callingNotification only while playing is false; after a short wait the lowest entry goes to
 * CallToUpdateNotification. The progress popup's hide routine clears playing and calls
 * StartShowNotification again, which keeps the queue moving.
 */
#include "rewards/AchievementUpdater.h"

#include <algorithm>

#include "host/ui/Text.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchivementUnlockNotification.h"
#include "rewards/MXT_GameData.h"
#include "rewards/MXT_GlobalConstant.h"
#include "rewards/NumberText.h"

namespace game {

host::Ref<AchievementUpdater> AchievementUpdater::Instance;

namespace {
// An unset reference is skipped, so a popup may lack some of the texts.
void setText(const host::Ref<host::Text>& text, std::string value) {
    if (host::Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

// A later copy stays alive and persistent but is not used.
void AchievementUpdater::onCreate() {
    if (!Instance) {
        Instance.reset(this);
        achievementProgress().provide(*this, *this);
    }
    engine().dontDestroyOnLoad(gameObject());
}

void AchievementUpdater::Add(const std::string& name, float progress) {
    engine().log.info("1");
    // Keeps the total from before this report for the popup: with 20 stored and 5 added, it shows
    // 20 and "+5" while 25 is stored.
    data = MXT_GameData::GetAchievementProgressData(name);
    float now = data + progress;
    MXT_GameData::SetAchievementProgressData(name, now);

    engine().log.info("2");
    const auto& keys = AchievementManager::achivementKeys;
    auto found = std::find(keys.begin(), keys.end(), name);
    if (found == keys.end()) return;  // no panel has listed it: stored, nothing shown
    size_t index = size_t(found - keys.begin());
    const auto& targets = AchievementManager::achivementTargetPrograss;
    // Keys and targets are matched by index alone, so a key without a target is stored but not
    // judged.
    if (index >= targets.size()) return;

    // Overshooting counts too: target 50, 48 stored and 5 added gives 53, which unlocks.
    if (now >= targets[index]) {
        engine().log.info("3");
        // Later reports past the target end here, so the badge count rises once per stored unlock.
        if (MXT_GameData::GetAchievemenIsUnlock(name)) return;
        MXT_GameData::SetAchievemenIsUnlock(name, true);
        ++MXT_GlobalConstant::notificationCount;
        if (AchivementUnlockNotification* popup = achivementUnlockNotification.get()) {
            popup->show();
            setText(popup->descriptionText, name + " is Unlocked");
        }
        return;
    }

    engine().log.info("4");
    ++count;
    // The map is ordered by key and count only rises, so begin() is the oldest waiting entry.
    dictionaryToQue[count] = {name, progress, data};
    engine().log.info("dictionaryToQue: " + std::to_string(dictionaryToQue.size()));
    StartShowNotification();
}

void AchievementUpdater::StartShowNotification() {
    if (dictionaryToQue.empty() || playing) return;
    // Set before the routine's wait, so an Add during those 0.1 s queues its entry without
    // starting a second routine.
    playing = true;
    startRoutine(callingNotification(), "callingNotification");
}

host::Routine AchievementUpdater::callingNotification() {
    co_await host::Seconds(0.1f);
    if (dictionaryToQue.empty()) {
        playing = false;
        co_return;
    }
    auto first = dictionaryToQue.begin();
    // Copies the entry: the callee erases it from the map first and still reads the name through
    // its reference.
    auto [name, progress, preValue] = first->second;
    CallToUpdateNotification(name, progress, preValue, first->first);
}

void AchievementUpdater::CallToUpdateNotification(const std::string& name, float progress, float preValue, int key) {
    dictionaryToQue.erase(key);
    AchivementUnlockNotification* popup = achivementUpdateNotification.get();
    if (!popup) {
        playing = false;  // nothing can show it; let the queue go on
        StartShowNotification();
        return;
    }
    // playing stays true from here until the popup's hideLater clears it.
    popup->show();
    setText(popup->descriptionText, name);
    setText(popup->alreadyPoints, numberText(preValue));
    std::string points = "+";  // appended: GCC 12 -O3 warns on "+" + a temporary (-Wrestrict)
    points += numberText(progress);
    setText(popup->addingPoints, points);
}

void AchievementUpdater::describe(host::ClassInfo<AchievementUpdater>& c) {
    c.field("achivementUnlockNotification", &AchievementUpdater::achivementUnlockNotification)
        .field("achivementUpdateNotification", &AchievementUpdater::achivementUpdateNotification)
        .field("currentProgressTextUpdate", &AchievementUpdater::currentProgressTextUpdate)
        .field("playing", &AchievementUpdater::playing)
        .field("count", &AchievementUpdater::count)
        .field("data", &AchievementUpdater::data)
        .method("StartShowNotification", &AchievementUpdater::StartShowNotification)
        // Add takes two arguments; a caller without a C++ handle (a scenario's
        // `call` line) passes them as the list [name, points]. Events carry at
        // most one argument, so content cannot bind it.
        .method("Add", host::ArgKind::None, [](AchievementUpdater& u, const host::CallArg& arg) {
            const host::Value& v = arg.value;
            if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_number()) {
                u.engine().log.warning("AchievementUpdater.Add needs [name, points]");
                return;
            }
            u.Add(v[0].get<std::string>(), v[1].get<float>());
        });
}

}  // namespace game
