/*
 * Answers taps on a prop by scoring it, changing its picture and playing a sound that depends on
 * the object's name. An empty ChangeSprites selects the two-picture mode, otherwise tempIndex
 * walks the list. Clicked and EnableOrDisableImage both need the image that onStart looks up.
 */
#include "rooms/ChangeSpritesOnClick.h"

#include "host/core/Scene.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/CoffeeCups_WaterGlass.h"
#include "shell/SoundManager.h"

namespace game {

// "Plant3" gives flowers and 10 points in scene 2 but nothing in scene 4, while "Flowers" and
// "Plant2" count in every scene.
ChangeSpritesOnClick::Points ChangeSpritesOnClick::pointsFor(const std::string& name, int buildIndex) {
    if (name == "Screen" && buildIndex == 3) return {"television", 10};
    if (name == "Flowers" || name == "Plant2" || (name == "Plant3" && buildIndex == 2)) return {"flowers", 10};
    return {nullptr, 0};
}

void ChangeSpritesOnClick::onStart() { MyImage.reset(object().get<host::Image>()); }

void ChangeSpritesOnClick::Clicked() {
    host::Image& image = need(MyImage, "MyImage");
    const std::string& name = object().name;
    host::Scene* scene = engine().activeScene();
    // Without an active scene the index is -1, which matches none of the scene-bound names.
    Points p = pointsFor(name, scene ? scene->buildIndex : -1);
    if (p.key)
        if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add(p.key, p.points);

    if (ChangeSprites.empty()) {
        if (name == "Bird")
            playSound(&SoundManager::PlayBirds);
        else
            playSound(&SoundManager::playBtnClicked);
        // Any picture other than Image1 counts as the second state, so the tap then shows Image1.
        image.sprite = image.sprite == Image1 ? Image2 : Image1;
        image.setNativeSize();
        return;
    }
    image.sprite = entry(ChangeSprites, tempIndex, "ChangeSprites");
    image.setNativeSize();
    if (name == "Numbers") {
        // The index is zero-based and the sound number starts at 1, so the first picture plays
        // number 1.
        if (SoundManager* sm = SoundManager::Instance()) sm->NumbersClicked(tempIndex + 1);
    } else if (name == "Bird") {
        playSound(&SoundManager::PlayBirds);
    } else {
        playClick();
    }
    // Advanced last, so picture and sound share one index. With three pictures it runs 0, 1, 2, 0.
    tempIndex = (tempIndex + 1) % int(ChangeSprites.size());
}

void ChangeSpritesOnClick::EnableOrDisableImage() {
    playSound(&SoundManager::playBtnClicked);
    host::Image& image = need(MyImage, "MyImage");
    image.setEnabled(!image.enabled());
}

void ChangeSpritesOnClick::FillGlass() {
    // Index 1 is the full picture; with no cup in the scene nothing happens.
    if (CoffeeCups_WaterGlass* cup = engine().findObjectOfType<CoffeeCups_WaterGlass>()) cup->ChangeSprite(1);
}

void ChangeSpritesOnClick::describe(host::ClassInfo<ChangeSpritesOnClick>& c) {
    c.field("Image1", &ChangeSpritesOnClick::Image1)
        .field("Image2", &ChangeSpritesOnClick::Image2)
        .field("ChangeSprites", &ChangeSpritesOnClick::ChangeSprites)
        .field("MyImage", &ChangeSpritesOnClick::MyImage)
        .field("tempIndex", &ChangeSpritesOnClick::tempIndex)
        .method("Clicked", &ChangeSpritesOnClick::Clicked)
        .method("EnableOrDisableImage", &ChangeSpritesOnClick::EnableOrDisableImage)
        .method("FillGlass", &ChangeSpritesOnClick::FillGlass);
}

}  // namespace game
