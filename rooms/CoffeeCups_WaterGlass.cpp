/*
 * Swaps an image between a full and an empty picture on request, finding the image on its own
 * object at start or at the first request, whichever comes first.
 */
#include "rooms/CoffeeCups_WaterGlass.h"

#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

void CoffeeCups_WaterGlass::onStart() { myImage.reset(object().get<host::Image>()); }

void CoffeeCups_WaterGlass::ChangeSprite(int index) {
    if (!myImage) myImage.reset(object().get<host::Image>());  // filled before its start
    host::Image& image = need(myImage, "myImage");
    if (index == 1)
        image.sprite = full;
    else if (index == 2)
        image.sprite = empty;
    // The size is refreshed after the swap because the two pictures may differ in size.
    image.setNativeSize();
}

void CoffeeCups_WaterGlass::describe(host::ClassInfo<CoffeeCups_WaterGlass>& c) {
    c.field("empty", &CoffeeCups_WaterGlass::empty)
        .field("full", &CoffeeCups_WaterGlass::full)
        .field("myImage", &CoffeeCups_WaterGlass::myImage)
        .method("ChangeSprite", &CoffeeCups_WaterGlass::ChangeSprite);
}

}  // namespace game
