/*
 * Enters the reward scripts in the host's class registry, each under a string that equals its C++
 * class name.
 */
#include "rewards/Register.h"

#include "host/core/Reflection.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementUpdater.h"
#include "rewards/AchivementButton.h"
#include "rewards/AchivementUnlockNotification.h"
#include "rewards/GiftBoxCloser.h"
#include "rewards/GiftToken.h"
#include "rewards/MXT_GameData.h"
#include "rewards/PadlockAnswer.h"
#include "rewards/StarCopy.h"
#include "rewards/ads_sequence.h"
#include "rewards/chking.h"
#include "rewards/flying_star.h"
#include "rewards/gift_Script.h"
#include "rewards/itemchk.h"
#include "rewards/star_gotopos.h"
#include "rewards/star_random_spawn.h"

namespace game::rewards {

// The strings are plain literals, so renaming a class does not rename its entry; change both
// together. Spellings differ between classes, as in AchievementUpdater and AchivementButton, and
// each string has to keep the spelling of its own class. A new script in this folder needs its
// header included above and a line here.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<AchievementManager>("AchievementManager");
    registry.add<AchievementItem>("AchievementItem");
    registry.add<AchievementUpdater>("AchievementUpdater");
    registry.add<AchivementUnlockNotification>("AchivementUnlockNotification");
    registry.add<AchivementButton>("AchivementButton");
    registry.add<MXT_GameData>("MXT_GameData");
    registry.add<chking>("chking");
    registry.add<itemchk>("itemchk");
    registry.add<star_gotopos>("star_gotopos");
    registry.add<flying_star>("flying_star");
    registry.add<star_random_spawn>("star_random_spawn");
    registry.add<gift_Script>("gift_Script");
    registry.add<ads_sequence>("ads_sequence");
    registry.add<GiftToken>("GiftToken");
    registry.add<GiftBoxCloser>("GiftBoxCloser");
    registry.add<StarCopy>("StarCopy");
    registry.add<PadlockAnswer>("PadlockAnswer");
}

}  // namespace game::rewards
