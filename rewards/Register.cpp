#include "rewards/Register.h"

#include "host/core/Reflection.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementUpdater.h"
#include "rewards/AchivementButton.h"
#include "rewards/AchivementUnlockNotification.h"
#include "rewards/MXT_GameData.h"
#include "rewards/chking.h"

namespace game::rewards {

void register_scripts(host::ClassRegistry& registry) {
    registry.add<AchievementManager>("AchievementManager");
    registry.add<AchievementItem>("AchievementItem");
    registry.add<AchievementUpdater>("AchievementUpdater");
    registry.add<AchivementUnlockNotification>("AchivementUnlockNotification");
    registry.add<AchivementButton>("AchivementButton");
    registry.add<MXT_GameData>("MXT_GameData");
    registry.add<chking>("chking");
}

}  // namespace game::rewards
