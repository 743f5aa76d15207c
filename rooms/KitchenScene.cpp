/*
 * Drives the kitchen's second sink and the fridge's colliders from tap handlers. Both sink
 * handlers keep one order: the tap's clip, its two water images, then the level routine, whose
 * handle level_ they share. The level has no variable of its own: it is the alpha of sinkWater,
 * which a new routine picks up where the last one left it.
 */
#include "rooms/KitchenScene.h"

#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rooms/LevelStart.h"

namespace game {

void KitchenScene::onStart() { reportLevelStart("Kitchen Start"); }

// The water images of the tap: on the animation's object and on its first child.
void KitchenScene::setTapImages(bool enabled) {
    host::Object& tap = need(tapWaterAnimation, "tapWaterAnimation").object();
    need(tap.get<host::Image>(), "Image of tapWaterAnimation").setEnabled(enabled);
    host::Object* first = tap.child(0);
    need(first ? first->get<host::Image>() : nullptr, "Image of tapWaterAnimation's first child").setEnabled(enabled);
}

void KitchenScene::restartLevel(bool fill) {
    // The old routine ends before the new one starts, or a fill and a drain would pull the same
    // alpha both ways. Turned off at 0.4, the level drains from there: 0.3, 0.2 and so on.
    stopRoutine(level_);
    level_ = startRoutine(WaterColorOn(fill));
}

// The off tap hides both water images; the on tap shows them again, since the
// tap's clip cannot switch a component on.
void KitchenScene::SinkOnClicked() {
    need(tapWaterAnimation, "tapWaterAnimation").play();
    setTapImages(true);
    restartLevel(true);
}

void KitchenScene::SinkOffClicked() {
    need(tapWaterAnimation, "tapWaterAnimation").stop();
    setTapImages(false);
    restartLevel(false);
}

host::Routine KitchenScene::WaterColorOn(bool status) {
    const float step = status ? 0.1f : -0.1f;
    for (;;) {
        // Looked up again after each wait, so no reference is held across a suspension.
        host::Image& water = need(sinkWater, "sinkWater");
        if (status ? water.color.a >= 1 : water.color.a <= 0) break;
        water.color = host::Color{1, 1, 1, water.color.a + step};
        need(sinkBubbles, "sinkBubbles").color = host::Color{1, 1, 1, water.color.a};
        co_await host::Seconds(0.1f);
    }
}

void KitchenScene::FrigItemCollider(bool status) {
    host::Object& fridge = need(frigBase, "frigBase");
    // The search starts at the fridge's children, so a collider on the fridge's own object keeps
    // its state.
    for (const auto& child : fridge.children())
        for (auto* c : child->getAllInChildren<host::BoxCollider2D>()) c->setEnabled(status);
}

void KitchenScene::describe(host::ClassInfo<KitchenScene>& c) {
    c.field("tapWaterAnimation", &KitchenScene::tapWaterAnimation)
        .field("sinkWater", &KitchenScene::sinkWater)
        .field("sinkBubbles", &KitchenScene::sinkBubbles)
        .field("frigBase", &KitchenScene::frigBase)
        .method("SinkOnClicked", &KitchenScene::SinkOnClicked)
        .method("SinkOffClicked", &KitchenScene::SinkOffClicked)
        .method("FrigItemCollider", &KitchenScene::FrigItemCollider);
}

}  // namespace game
