#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "characters/PlayerSittingController.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "rooms/FrigItemColliderController.h"

namespace {

// Food that lands on a fridge shelf is kept there; a child who bumps into the
// shelf is not taken into the fridge.
TEST(FridgeShelf, KeepsThingsButNotCharacters) {
    roomtest::RoomsWorld w;
    host::Object* shelf = w.create("Shelf");
    shelf->add<host::BoxCollider2D>()->size = {4, 0.2f};
    shelf->add<game::FrigItemColliderController>();
    auto drop = [&](const char* name, float x) {
        host::Object* o = w.create(name);
        o->localPosition = {x, 1, 0};
        o->add<host::Rigidbody2D>();
        o->add<host::BoxCollider2D>()->size = {0.3f, 0.3f};
        return o;
    };
    host::Object* milk = drop("Milk", -1);
    host::Object* baby = drop("Baby", 1);
    baby->add<game::PlayerSittingController>();
    w.advance(1.5);
    EXPECT_EQ(milk->parent(), shelf);
    EXPECT_EQ(milk->get<host::Rigidbody2D>()->gravityScale, 0);
    EXPECT_EQ(baby->parent(), nullptr);
}

}  // namespace
