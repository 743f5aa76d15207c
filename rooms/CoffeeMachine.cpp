/*
 * Pours coffee for a moment and then fills a remembered cup. Collisions record the cup, a tap
 * starts the stream, and the delayed CoffeeLayerOff ends it and does the filling.
 */
#include "rooms/CoffeeMachine.h"

#include "host/physics/Collider2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rooms/CoffeeCups_WaterGlass.h"

namespace game {

void CoffeeMachine::CoffeeMachineClicked() {
    // Both parts are fetched before the sound starts or anything is switched.
    host::Image& stream = need(coffeeLayer, "coffeeLayer");
    host::Button& button = need(object().get<host::Button>(), "Button of the coffee machine");
    playObjectSound(ObjectSound::Pour);
    stream.setEnabled(true);
    button.setEnabled(false);
    invoke("CoffeeLayerOff", 1);
}

void CoffeeMachine::CoffeeLayerOff() {
    need(coffeeLayer, "coffeeLayer").setEnabled(false);
    need(object().get<host::Button>(), "Button of the coffee machine").setEnabled(true);
    // The cup is read when the pour ends, so one that touches the machine during the pour is still
    // filled.
    if (CoffeeCups_WaterGlass* cup = tempCup.get()) cup->ChangeSprite(1);
}

// The cup stays remembered after it leaves: the next pour fills it.
void CoffeeMachine::onCollisionEnter(const host::Collision2D& collision) {
    host::Object* other = collision.gameObject();
    if (!other) return;
    engine().log.info("Other : " + other->name);
    // Objects that aren't cups leave the remembered one in place.
    if (auto* cup = other->get<CoffeeCups_WaterGlass>()) tempCup.reset(cup);
}

void CoffeeMachine::describe(host::ClassInfo<CoffeeMachine>& c) {
    c.field("coffeeLayer", &CoffeeMachine::coffeeLayer)
        .field("tempCup", &CoffeeMachine::tempCup)
        .method("CoffeeMachineClicked", &CoffeeMachine::CoffeeMachineClicked)
        .method("CoffeeLayerOff", &CoffeeMachine::CoffeeLayerOff);
}

}  // namespace game
