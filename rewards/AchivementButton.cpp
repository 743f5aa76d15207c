/*
 * Keeps the achievements button's badge in step with the shared notification count and switches
 * between button and panel. btn shrinks the button away and slides content in; btnscale puts both
 * back.
 */
#include "rewards/AchivementButton.h"

#include "host/tween/Tween.h"
#include "host/ui/Text.h"
#include "rewards/AchievementUpdater.h"
#include "rewards/MXT_GlobalConstant.h"

namespace game {

void AchivementButton::showBadge() {
    // Hidden at exactly 0, shown for other values.
    if (host::Object* badge = notificationCircle.get()) badge->setActive(MXT_GlobalConstant::notificationCount != 0);
}

void AchivementButton::onStart() { showBadge(); }

void AchivementButton::onUpdate() {
    // Polled, because the count is a plain static that other classes change without telling this
    // one.
    showBadge();
    if (host::Text* t = notificationCircleText.get()) t->text = std::to_string(MXT_GlobalConstant::notificationCount);
}

void AchivementButton::btn() {
    // Scaling to zero hides the button while its object stays active, so onUpdate goes on.
    object().localScale = {0, 0, object().localScale.z};
    host::tween::moveTo(content,
                        {{"y", 0.0f}, {"delay", 0.2f}, {"islocal", true}, {"time", 3.0f}, {"easeType", "easeOutBack"}});
}

void AchivementButton::btnscale() {
    if (host::Object* panel = content.get()) panel->localPosition = {423, 2012, 0};
    object().localScale = {0.5f, 0.5f, object().localScale.z};
}

void AchivementButton::LevelUp() {
    // Adds 7 points to "BronzeFree"; does nothing without an updater.
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add("BronzeFree", 7);
}

void AchivementButton::describe(host::ClassInfo<AchivementButton>& c) {
    c.field("notificationCircle", &AchivementButton::notificationCircle)
        .field("notificationCircleText", &AchivementButton::notificationCircleText)
        .field("content", &AchivementButton::content)
        .field("star_bar", &AchivementButton::star_bar)
        .method("btn", &AchivementButton::btn)
        .method("btnscale", &AchivementButton::btnscale)
        .method("LevelUp", &AchivementButton::LevelUp);
}

}  // namespace game
