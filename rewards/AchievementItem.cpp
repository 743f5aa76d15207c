/*
 * Draws one row's progress and carries out its claim. AchievementManager::fillRow sets key and
 * targetP and calls SetProgressBar, which onStart repeats from the stored progress. ClaimBtn
 * switches the row to its claimed look, lowers the shared count and stores the claim, while chk
 * makes onUpdate keep the button hidden from then on.
 */
#include "rewards/AchievementItem.h"

#include "host/audio/AudioSource.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "rewards/MXT_GameData.h"
#include "rewards/MXT_GlobalConstant.h"

namespace game {

namespace {
void setShown(const host::Ref<host::Object>& o, bool shown) {
    if (host::Object* target = o.get()) target->setActive(shown);
}
}  // namespace

void AchievementItem::onUpdate() {
    if (chk) setShown(claimBtn, false);
}

// Needs key and targetP set beforehand. A stored progress of 30 with a target of 120 fills 0.25 of
// the bar. currentp is refreshed even if the row has no bar.
void AchievementItem::SetProgressBar() {
    currentp = MXT_GameData::GetAchievementProgressData(key);
    host::Image* bar = progressSlider.get();
    if (!bar) return;
    // A target of 0 or less is reached from the start.
    bar->setFillAmount(targetP > 0 ? (1 / targetP) * currentp : 1);
}

void AchievementItem::ClaimBtn() {
    if (host::Object* click = engine().find("click_s"))
        if (auto* source = click->get<host::AudioSource>()) source->play();
    setShown(claimBtn, false);
    setShown(claimedImage, true);
    setShown(background, false);
    setShown(fill, false);
    if (host::Object* icon = achevmenticon.get()) {
        host::tween::moveTo(icon,
                            {{"x", 341.0f}, {"y", -30.0f}, {"islocal", true}, {"easeType", "linear"}, {"time", 0.2f}});
        host::tween::scaleTo(icon, {{"scale", host::Vec3{1.4f, 1.4f, 0}}, {"time", 0.4f}});
    }
    chk = true;
    // The counterpart of the increments in AchievementManager::fillRow and
    // AchievementUpdater::Add.
    --MXT_GlobalConstant::notificationCount;
    // The claim is stored under the displayed name, not under key: a row reading "Runner" gives
    // "isRunner". fillRow looks it up as "is" plus the achievement's Name, so the label text must
    // stay exactly that name.
    MXT_GameData::SetAchievemenClaim("is" + (name ? name->text : std::string()), true);
}

void AchievementItem::describe(host::ClassInfo<AchievementItem>& c) {
    c.field("image", &AchievementItem::image)
        .field("name", &AchievementItem::name)
        .field("Description", &AchievementItem::Description)
        .field("rewardText", &AchievementItem::rewardText)
        .field("target", &AchievementItem::target)
        .field("curentProgress", &AchievementItem::curentProgress)
        .field("key", &AchievementItem::key)
        .field("claimedImage", &AchievementItem::claimedImage)
        .field("rewardImage", &AchievementItem::rewardImage)
        .field("claimBtn", &AchievementItem::claimBtn)
        .field("progressSlider", &AchievementItem::progressSlider)
        .field("currentp", &AchievementItem::currentp)
        .field("targetP", &AchievementItem::targetP)
        .field("chk", &AchievementItem::chk)
        .field("achevmenticon", &AchievementItem::achevmenticon)
        .field("fill", &AchievementItem::fill)
        .field("background", &AchievementItem::background)
        .field("progresstext", &AchievementItem::progresstext)
        .method("SetProgressBar", &AchievementItem::SetProgressBar)
        .method("ClaimBtn", &AchievementItem::ClaimBtn);
}

}  // namespace game
