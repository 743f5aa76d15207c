// The more-games banner's rotation and the promo switch.
#include <gtest/gtest.h>

#include "host/core/Assets.h"
#include "host/testing/World.h"
#include "host/ui/RawImage.h"
#include "promo/CrossPromoLaunchers.h"

using namespace game;

// Each picture is noted before the clock moves, so the samples belong to seconds 0 to 4. With
// three pictures, second 3 is back at index 0 and second 4 at index 1.
TEST(MoreGamesBanner, ShowsItsPicturesInOrderOnceASecondInRealTime) {
    host::testing::World w;
    host::Object* group = w.create("Group");
    host::Object* banner = w.create("Banner", group);
    auto* raw = banner->add<host::RawImage>();
    std::vector<host::AssetRef<host::Texture>> pictures;
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<host::Texture>();
        t->path = "more_" + std::to_string(i);
        pictures.push_back(t);
    }
    // The banner is inactive while the script is added and its fields are filled in, so the script
    // is first enabled with its pictures and raw image in place.
    banner->setActive(false);
    auto* script = banner->add<MoreGamesForCrossPromo_QZ>();
    script->moreImages = pictures;
    script->rawImage.reset(raw);
    banner->setActive(true);
    w.engine.time.timeScale = 0;  // paused: the banner counts real time
    std::vector<std::string> seen;
    for (int s = 0; s < 5; ++s) {
        seen.push_back(raw->texture ? raw->texture->path : "none");
        w.advance(1.0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"more_0", "more_1", "more_2", "more_0", "more_1"}));
    // Hiding the banner hides its group; shown again it starts from the first picture.
    banner->setActive(false);
    // Hiding the banner also switched off its parent, so both have to be switched on again below.
    // Five seconds have passed by then, which would be more_2 in the rotation, so seeing more_0
    // proves a restart.
    EXPECT_FALSE(group->activeSelf());
    group->setActive(true);
    banner->setActive(true);
    EXPECT_EQ(raw->texture->path, "more_0");
}

// The banner is active from the start and gets no pictures, so a single step covers one enable:
// one log line, and the parent goes inactive.
TEST(MoreGamesBanner, WithoutPicturesLogsOncePerEnableAndHidesItsGroup) {
    host::testing::World w;
    host::Object* group = w.create("Group");
    host::Object* banner = w.create("Banner", group);
    banner->add<MoreGamesForCrossPromo_QZ>();
    w.step();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(w.countLogged("More images has no texture in MoreGamesForCrossPromo_QZ"), 1);
}

TEST(ShowCrossPromotion, LastCreatedIsTheInstanceAndSwitchesItsPromo) {
    host::testing::World w;
    host::Object* promoA = w.create("PromoA");
    host::Object* promoB = w.create("PromoB");
    // Builds a switch on an inactive object, so that promo is already set when the activation runs
    // the script. Making the switch is enough to hide its promo, as the check after the first call
    // shows.
    auto make = [&](host::Object* promo) {
        host::Object* o = w.create("Switch");
        o->setActive(false);
        auto* s = o->add<ShowCrossPromotion_QZ>();
        s->promo.reset(promo);
        o->setActive(true);
        return s;
    };
    auto* a = make(promoA);
    EXPECT_FALSE(promoA->activeSelf());
    auto* b = make(promoB);
    EXPECT_EQ(ShowCrossPromotion_QZ::instance.get(), b);
    ShowCrossPromotion_QZ::instance->ShowCrossPromo();
    EXPECT_TRUE(promoB->activeSelf());
    EXPECT_FALSE(promoA->activeSelf());
    // The older switch is no longer the instance but still works on its own promo. Showing A
    // through it and hiding B through the other must not cross over.
    a->ShowCrossPromo();
    b->HideCrossPromo();
    EXPECT_FALSE(promoB->activeSelf());
}
