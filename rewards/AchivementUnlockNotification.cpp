#include "rewards/AchivementUnlockNotification.h"

#include "host/ui/Text.h"
#include "rewards/AchievementUpdater.h"

namespace game {

void AchivementUnlockNotification::onEnable() { startRoutine(hideLater(), "hideLater"); }

// Switching the object off ends the running 2 s wait, so a popup shown again
// while it is up starts its 2 s over.
void AchivementUnlockNotification::show() {
    object().setActive(false);
    object().setActive(true);
}

host::Routine AchivementUnlockNotification::hideLater() {
    co_await host::Seconds(2);
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) {
        // Only the progress popup ends the updater's "playing": when the unlock
        // popup ended it too, it could cut a progress popup short.
        if (updater->achivementUpdateNotification == this) updater->playing = false;
        updater->StartShowNotification();
    }
    object().setActive(false);
}

void AchivementUnlockNotification::describe(host::ClassInfo<AchivementUnlockNotification>& c) {
    c.field("descriptionText", &AchivementUnlockNotification::descriptionText)
        .field("alreadyPoints", &AchivementUnlockNotification::alreadyPoints)
        .field("addingPoints", &AchivementUnlockNotification::addingPoints);
}

}  // namespace game
