// While an asynchronous load waits at its gate, the renderer decodes the
// pictures of the waiting scene.
#include <gtest/gtest.h>

#include "host/modules/Modules.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"

namespace {

// Makes a copy of a prefab when asked.
class Dropper : public host::Script {
public:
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
    EXPECT_EQ(render->preparePending(display, 1.0), 0u) << "no load waits";
    EXPECT_FALSE(display.textures().has(picture, &w.assets));

    auto op = w.engine.scenes().loadSceneAsync("Look");
    op->allowSceneActivation = false;
    EXPECT_EQ(render->preparePending(display, 1.0), 0u) << "everything fits in a second";
    EXPECT_TRUE(display.textures().has(picture, &w.assets));
}

TEST(PreparePictures, ThePrefabsAWaitingSceneRefersToAreDecodedTooNestedOnes) {
    host::testing::World w{host::testing::fixturePath("render")};
    host::registerHostClasses(w.engine.registry());
    w.registerClass<Dropper>("Dropper");
    std::string error;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("render/scenes"), {"Look", "Drops"}, &error)) << error;
    auto* render = w.engine.system<host::RenderSystem>();
    if (!render) render = w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
    host::OffscreenDisplay display;
    auto drop = w.assets.get<host::Texture>("dot.png");
    auto splash = w.assets.get<host::Texture>("dot_small.png");

    auto op = w.engine.scenes().loadSceneAsync("Drops");
    op->allowSceneActivation = false;
    EXPECT_EQ(render->preparePending(display, 1.0), 0u);
    EXPECT_TRUE(display.textures().has(drop, &w.assets)) << "a prefab its prop's script refers to";
    EXPECT_TRUE(display.textures().has(splash, &w.assets)) << "a prefab that prefab refers to";
}

}  // namespace
