// While an asynchronous load waits at its gate, the renderer decodes the
// pictures of the waiting scene; prefab pictures go once nothing shown uses them.
#include <gtest/gtest.h>

#include "host/modules/Modules.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"

namespace {

// Makes a copy of a prefab when asked.
class Dropper : public host::Script {
public:
    // Exposed under the name "drop" so that fixture data can set it. In the two tests that
    // register this class, the reference is the link from a waiting scene to a prefab.
    host::Ref<host::Object> drop;
    static void describe(host::ClassInfo<Dropper>& c) { c.field("drop", &Dropper::drop); }
};

TEST(PreparePictures, AWaitingSceneHasItsPicturesDecodedBeforeItShows) {
    host::testing::World w{host::testing::fixturePath("render")};
    host::registerHostClasses(w.engine.registry());
    std::string error;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("render/scenes"), {"Look"}, &error)) << error;
    auto* render = w.engine.system<host::RenderSystem>();
    if (!render) render = w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
    host::OffscreenDisplay display;
    auto picture = w.assets.get<host::Texture>("quadrants.png");
    // The result counts what is still undecoded when the time budget in seconds runs out, so it is
    // zero both when nothing waits and when all is done. The texture lookup after it tells the two
    // apart.
    EXPECT_EQ(render->preparePending(display, 1.0), 0u) << "no load waits";
    EXPECT_FALSE(display.textures().has(picture, &w.assets));

    auto op = w.engine.scenes().loadSceneAsync("Look");
    // Holding activation keeps the scene loaded but not shown, which is the state preparePending()
    // looks for. No engine step is needed before the pictures can be decoded.
    op->allowSceneActivation = false;
    EXPECT_EQ(render->preparePending(display, 1.0), 0u) << "everything fits in a second";
    EXPECT_TRUE(display.textures().has(picture, &w.assets));
}

TEST(PreparePictures, ThePrefabsAWaitingSceneRefersToAreDecodedTooNestedOnes) {
    host::testing::World w{host::testing::fixturePath("render")};
    host::registerHostClasses(w.engine.registry());
    // Registered ahead of the fixture load, so that the name is known by the time scripts of this
    // class are read.
    w.registerClass<Dropper>("Dropper");
    std::string error;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("render/scenes"), {"Look", "Drops"}, &error)) << error;
    auto* render = w.engine.system<host::RenderSystem>();
    if (!render) render = w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
    host::OffscreenDisplay display;
    auto drop = w.assets.get<host::Texture>("dot.png");
    // The two pictures stand for two depths of reference: following only the script's own prefab
    // would find dot.png and miss this one.
    auto splash = w.assets.get<host::Texture>("dot_small.png");

    auto op = w.engine.scenes().loadSceneAsync("Drops");
    op->allowSceneActivation = false;
    EXPECT_EQ(render->preparePending(display, 1.0), 0u);
    EXPECT_TRUE(display.textures().has(drop, &w.assets)) << "a prefab its prop's script refers to";
    EXPECT_TRUE(display.textures().has(splash, &w.assets)) << "a prefab that prefab refers to";
}

TEST(PreparePictures, APrefabsPicturesLastWhileAnInstanceOrASceneReferringToItLives) {
    host::testing::World w{host::testing::fixturePath("render")};
    host::registerHostClasses(w.engine.registry());
    w.registerClass<Dropper>("Dropper");
    std::string error;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("render/scenes"), {"Look", "Drops"}, &error)) << error;
    auto* render = w.engine.system<host::RenderSystem>();
    if (!render) render = w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
    host::OffscreenDisplay display;
    ASSERT_TRUE(display.ok());
    auto drop = w.assets.get<host::Texture>("dot.png");
    auto splash = w.assets.get<host::Texture>("dot_small.png");
    auto prop = w.assets.get<host::Texture>("quadrants.png");
    auto has = [&](const host::AssetRef<host::Texture>& t) { return display.textures().has(t, &w.assets); };
    // An ASSERT in this lambda leaves only the lambda, so after a failed activation the test body
    // still runs on.
    auto enterDrops = [&] {
        auto op = w.engine.scenes().loadSceneAsync("Drops");
        op->allowSceneActivation = false;
        w.step();
        EXPECT_EQ(render->preparePending(display, 1.0), 0u);
        // Drawing is what lets go of unused pictures. Doing it while the old scene still shows
        // proves that the waiting scene's prefabs count as used.
        render->drawInto(display);
        EXPECT_TRUE(has(drop) && has(splash)) << "decoded at the gate and kept while Drops waits";
        op->allowSceneActivation = true;
        w.advance(1.0);
        ASSERT_EQ(w.engine.scenes().activeSceneName(), "Drops");
        render->drawInto(display);
        EXPECT_TRUE(has(drop) && has(splash)) << "kept while the shown scene refers to them";
    };

    enterDrops();
    // A Drop made in the room and kept across scenes keeps its own picture, not its Splash's.
    host::Object* made = w.engine.instantiate(*w.loader.prefab("Drop"));
    // Without this the copy would go with its scene, and the next draw would release both pictures
    // instead of one.
    w.engine.dontDestroyOnLoad(made);
    ASSERT_TRUE(w.engine.scenes().loadSceneNow("Look"));
    render->drawInto(display);
    EXPECT_TRUE(has(drop)) << "a persistent instance draws it";
    EXPECT_FALSE(has(splash)) << "nothing shown refers to the Splash";
    EXPECT_TRUE(has(prop)) << "the shown scene draws it itself";
    // The count is a running total over the whole test: one here for the Splash, two once the Drop
    // goes, and four after the second visit gives up both again.
    EXPECT_EQ(render->releasedCount(), 1u);

    // Once the instance goes, so does its picture; the prefab roots still hold the records.
    w.engine.destroy(made);
    // The destroyed object gets a frame to go before the scene is loaded again and drawn.
    w.step();
    ASSERT_TRUE(w.engine.scenes().loadSceneNow("Look"));
    render->drawInto(display);
    EXPECT_FALSE(has(drop));
    EXPECT_TRUE(has(prop));
    EXPECT_EQ(render->releasedCount(), 2u);

    // A second visit decodes them again at the gate; once the next scene waits
    // at its own gate, the shown scene's references hold them no longer.
    enterDrops();
    auto next = w.engine.scenes().loadSceneAsync("Look");
    next->allowSceneActivation = false;
    // Drops is still the shown scene here, since the gate is never opened. Its pictures go because
    // a waiting scene's references replace the shown scene's, while quadrants.png stays because it
    // is drawn directly.
    w.step();
    render->drawInto(display);
    EXPECT_FALSE(has(drop) || has(splash));
    EXPECT_TRUE(has(prop)) << "the shown scene still draws it";
    EXPECT_EQ(render->releasedCount(), 4u);
}

}  // namespace
