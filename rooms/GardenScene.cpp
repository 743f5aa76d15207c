/*
 * Keeps the table of plant kinds and turns the stages of a flower bed into pictures. Other scripts
 * set a bed's stage flags and seed number, then start one of its two routines. Each routine
 * chooses its pictures at once, waits 1.5 s and then changes what is shown. The first takes its
 * pictures from the scene's table and the second from the bed's own list, so a new kind needs
 * entries in both.
 */
#include "rooms/GardenScene.h"

#include <stdexcept>

#include "host/anim/Animation.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/LevelStart.h"

namespace game {

void GardenScene::Plants::describe(host::RecordInfo<Plants>& r) {
    r.field("name", &Plants::name)
        .field("stage1Stick", &Plants::stage1Stick)
        .field("Stage1Flower", &Plants::Stage1Flower)
        .field("stage2Stick", &Plants::stage2Stick)
        .field("Stage2Flower", &Plants::Stage2Flower)
        .field("Stage2Flower2", &Plants::Stage2Flower2);
}

void GardenScene::onStart() { reportLevelStart("Garden Start"); }

void GardenScene::BalloonClicked(int index) { need(entry(balloons, index, "balloons"), "balloon").play(); }

void GardenScene::describe(host::ClassInfo<GardenScene>& c) {
    c.field("balloons", &GardenScene::balloons)
        .field("plantsItems", &GardenScene::plantsItems)
        .method("BalloonClicked", &GardenScene::BalloonClicked);
}

// ------------------------------------------------------------- flower bed ---

void PlantGrowController::onStart() { mainScript.reset(engine().findObjectOfType<GardenScene>()); }

// Does nothing once the bed is planted: tempPlant later shows the grown plant, and a late call to
// hide the preview would make it vanish.
void PlantGrowController::ShowTempPlant(int spriteIndex, bool status) {
    if (planted()) return;
    host::Image& plant = need(tempPlant, "tempPlant");
    plant.sprite = entry(tempPlantsSprites, spriteIndex, "tempPlantsSprites");
    plant.setNativeSize();
    plant.setEnabled(status);
}

host::Routine PlantGrowController::ShowStage1Plant() {
    // The routine runs on the script that started it, so the bed may be gone when the wait ends;
    // this reference shows whether it is.
    host::Ref<PlantGrowController> self(this);
    GardenScene& garden = need(mainScript, "mainScript");
    const int kind = GardenScene::plantIndexFor(enterSeed);
    // This refers into the scene's table, so it is used only before the wait, during which the
    // table could change.
    const GardenScene::Plants& plant = entry(garden.plantsItems, kind, "plantsItems");
    engine().log.info(enterSeed == 0 ? "SunFlower" : enterSeed == 1 ? "Red Rose" : plant.name);
    host::Object& sprout = need(stick, "stick");
    need(sprout.get<host::Image>(), "Image of the stick").sprite = plant.stage1Stick;
    if (sprout.children().empty()) throw std::runtime_error("the stick has no flower");
    need(sprout.children()[0]->get<host::Image>(), "Image of the stick's flower").sprite = plant.Stage1Flower;
    co_await host::Seconds(1.5f);
    if (!self) co_return;
    need(stick, "stick").setActive(true);
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add("plants", 50);
}

host::Routine PlantGrowController::ShowStage2Plant() {
    host::Ref<PlantGrowController> self(this);
    host::Image& plant = need(tempPlant, "tempPlant");
    // Indexed by the seed number itself, without plantIndexFor: seed 0 takes tempPlantsSprites[0]
    // here, while its sprout came from plantsItems[1].
    plant.sprite = entry(tempPlantsSprites, enterSeed, "tempPlantsSprites");
    // The same image served as the preview, so its colour is set to full strength before it is
    // shown as the grown plant.
    plant.color = {1, 1, 1, 1};
    plant.setNativeSize();
    co_await host::Seconds(1.5f);
    if (!self) co_return;
    need(stick, "stick").setActive(false);
    need(tempPlant, "tempPlant").setEnabled(true);
}

void PlantGrowController::describe(host::ClassInfo<PlantGrowController>& c) {
    c.field("tempPlant", &PlantGrowController::tempPlant)
        .field("tempPlantsSprites", &PlantGrowController::tempPlantsSprites)
        .field("stick", &PlantGrowController::stick)
        .field("seedBag", &PlantGrowController::seedBag)
        .field("enterSeed", &PlantGrowController::enterSeed)
        .field("isStage1", &PlantGrowController::isStage1)
        .field("isStage2", &PlantGrowController::isStage2)
        .field("isStage3", &PlantGrowController::isStage3)
        .field("mainScript", &PlantGrowController::mainScript);
}

}  // namespace game
