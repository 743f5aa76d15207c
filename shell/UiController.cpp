/*
 * Shows the stored "Coins" count, places hearts in the scene and counts the taps on them.
 * UiController::onStart fills the counter and calls GenerateHearth; HeartClickedScript later
 * raises the same stored value and rewrites the text it finds under "HeartBg".
 */
#include "shell/UiController.h"

#include "host/services/PrefStore.h"
#include "host/ui/Text.h"

namespace game {

void UiController::onStart() {
    auto& prefs = host::prefs();
    if (!prefs.hasKey("Coins")) prefs.setInt("Coins", 0);
    if (host::Text* counter = HeartNumber.get()) counter->text = std::to_string(prefs.getInt("Coins", 0));
    const std::string& scene = engine().scenes().activeSceneName();
    if (scene != "9.Under Water" && scene != "10.Water Surfing") GenerateHearth();
}

void UiController::GenerateHearth() {
    host::Object* templ = heartTemplate.get();
    if (!templ) return;
    // Testing pair + 1 keeps the second spot in range: with 5 spots the pairs (0, 1) and (2, 3)
    // are used and spot 4 is left out, and an empty list places nothing.
    for (size_t pair = 0; pair + 1 < HearthPositions.size(); pair += 2) {
        host::Object* spot = HearthPositions[pair + size_t(engine().random.range(0, 2))].get();
        if (!spot) continue;
        host::Object* heart = engine().instantiate(*templ, spot);
        // Puts the heart exactly on its parent spot, whatever offset the template had.
        heart->localPosition = {0, 0, 0};
        heart->setActive(true);
    }
}

void UiController::HomeBtnClicked() { engine().scenes().loadScene(SceneName); }

void UiController::describe(host::ClassInfo<UiController>& c) {
    c.field("SceneName", &UiController::SceneName)
        .field("HeartNumber", &UiController::HeartNumber)
        .field("HearthPositions", &UiController::HearthPositions)
        .field("heartTemplate", &UiController::heartTemplate)
        .method("GenerateHearth", &UiController::GenerateHearth)
        .method("HomeBtnClicked", &UiController::HomeBtnClicked);
}

void HeartClickedScript::HeartClicked() {
    auto& prefs = host::prefs();
    int coins = prefs.getInt("Coins", 0) + 1;
    prefs.setInt("Coins", coins);
    engine().log.info("you need To  UpdateTextBox Value");
    // Finds the counter by object name and first child. If any link is missing, the new count is
    // still stored and the heart still goes.
    if (host::Object* bg = engine().find("HeartBg"))
        if (host::Object* first = bg->childCount() > 0 ? bg->child(0) : nullptr)
            if (auto* text = first->get<host::Text>()) text->text = std::to_string(coins);
    engine().destroy(&object());
}

}  // namespace game
