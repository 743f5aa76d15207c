/*
 * Lists the achievements in rows that already exist in the scene, with their saved progress and
 * claim state. Enabling the panel runs InitaiteAchivement(), which hides the old rows, then pairs
 * achievement i with row i and has fillRow() fill it. The first build also records the keys and
 * targets in the static lists and adds unclaimed rewards to the shared notification count.
 * Progress, unlock and claim state live in MXT_GameData, not here.
 */
#include "rewards/AchievementManager.h"

#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "rewards/AchievementItem.h"
#include "rewards/MXT_GameData.h"
#include "rewards/MXT_GlobalConstant.h"
#include "rewards/NumberText.h"

namespace game {

host::Ref<AchievementManager> AchievementManager::instance;
// Filled together with achivementTargetPrograss, so the same index in both lists belongs to one
// achievement.
std::vector<std::string> AchievementManager::achivementKeys;
std::vector<float> AchievementManager::achivementTargetPrograss;

namespace {
void setText(const host::Ref<host::Text>& text, std::string value) {
    if (host::Text* t = text.get()) t->text = std::move(value);
}
void setShown(const host::Ref<host::Object>& o, bool shown) {
    if (host::Object* target = o.get()) target->setActive(shown);
}
}  // namespace

void AchievementManager::onEnable() {
    // The first manager enabled keeps the place; a later one doesn't replace it while it is set.
    if (!instance) instance.reset(this);
    InitaiteAchivement();
}

// Destroys nothing: it hides the rows and empties the list, so the next build can use the same
// objects again.
void AchievementManager::DestroyAll() {
    for (size_t i = 0; i < AchivementObjGenrated.size() && i < achievementsRows.size(); ++i)
        setShown(achievementsRows[i], false);
    AchivementObjGenrated.clear();
}

void AchievementManager::InitaiteAchivement() {
    DestroyAll();
    // Read once before the loop, as the flag is set only at the end and the whole first pass must
    // count as the first build.
    bool firstBuild = !getAllTargetProcess;
    for (size_t i = 0; i < Achievements.size(); ++i) {
        const Achievement& a = Achievements[i];
        // Done before the row is looked up, so an achievement without a row is still recorded.
        // With 12 achievements and 10 rows, all 12 are in the lists and the last two only log a
        // warning.
        if (firstBuild) {
            achivementTargetPrograss.push_back(a.TargetProgress);
            achivementKeys.push_back(a.Key);
        }
        host::Object* row = i < achievementsRows.size() ? achievementsRows[i].get() : nullptr;
        if (!row) {
            engine().log.warning("AchievementManager: no row for the achievement " + a.Key);
            continue;
        }
        row->setActive(true);
        AchivementObjGenrated.emplace_back(row);
        itemInfo.reset(row->get<AchievementItem>());
        if (AchievementItem* item = itemInfo.get()) fillRow(a, *item, firstBuild);
        if (host::Object* container = achivementContainer.get()) row->setParent(container, false);
    }
    getAllTargetProcess = true;
}

void AchievementManager::fillRow(const Achievement& a, AchievementItem& row, bool firstBuild) {
    float progress = MXT_GameData::GetAchievementProgressData(a.Key);
    setText(row.name, a.Name);
    setText(row.Description, a.Description);
    setText(row.target, numberText(a.TargetProgress));
    setText(row.rewardText, numberText(a.RewardPoints));
    row.key = a.Key;
    row.currentp = progress;
    row.targetP = a.TargetProgress;
    row.SetProgressBar();

    host::Image* icon = row.image.get();
    // Reaching the target exactly is enough: 50 of 50 is complete, 49 is not.
    if (progress >= a.TargetProgress) {
        if (icon) icon->sprite = a.IconComplete;
        // Reached is unlocked: a later report must not unlock (and count) it again.
        if (!MXT_GameData::GetAchievemenIsUnlock(a.Key)) MXT_GameData::SetAchievemenIsUnlock(a.Key, true);
        // Claims are stored under "is" plus the Name, while progress and unlock use the Key.
        // Changing a Name therefore makes a claimed achievement look unclaimed.
        if (MXT_GameData::GetAchievemenClaim("is" + a.Name)) {
            setShown(row.claimedImage, true);
        } else {
            setShown(row.claimBtn, true);
            // Counted on the first build only, or each reopening would add the same rewards again.
            // Three reached achievements with one claimed raise the count by 2.
            if (firstBuild) ++MXT_GlobalConstant::notificationCount;
        }
        setShown(row.rewardImage, false);
        // Shows the target instead of the saved progress, so 70 of 50 reads as 50.
        setText(row.curentProgress, numberText(a.TargetProgress));
    } else {
        setShown(row.rewardImage, true);
        if (icon) icon->sprite = a.IconIncomplete;
        setText(row.curentProgress, numberText(progress));
    }
    engine().log.debug(numberText(progress) + "Name:" + a.Name);
}

// Deactivates the whole object; enabling it again rebuilds the rows with the progress saved by
// then.
void AchievementManager::Close() { object().setActive(false); }

void AchievementManager::describe(host::ClassInfo<AchievementManager>& c) {
    c.field("Achievements", &AchievementManager::Achievements)
        .field("achievementsRows", &AchievementManager::achievementsRows)
        .field("achivementContainer", &AchievementManager::achivementContainer)
        .field("AchivementObjGenrated", &AchievementManager::AchivementObjGenrated)
        .field("getAllTargetProcess", &AchievementManager::getAllTargetProcess)
        .field("itemInfo", &AchievementManager::itemInfo)
        .field("EarnedSound", &AchievementManager::EarnedSound)
        .field("achivementPrefeb", &AchievementManager::achivementPrefeb)
        .field("money", &AchievementManager::money)
        .field("Gold", &AchievementManager::Gold)
        .method("InitaiteAchivement", &AchievementManager::InitaiteAchivement)
        .method("DestroyAll", &AchievementManager::DestroyAll)
        .method("Close", &AchievementManager::Close);
}

}  // namespace game
