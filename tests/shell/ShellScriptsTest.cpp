// The small shell scripts: the touch helpers of Utility, the persistent
// canvases, the capture buttons, the scene-change buttons, the music objects
// and the log switch, each against a table of cases.
#include <gtest/gtest.h>

#include <optional>

#include "ShellWorld.h"
#include "host/anim/ParticleSystem.h"
#include "host/core/Camera.h"
#include "host/physics/PhysicsSystem.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "shell/BgSound.h"
#include "shell/CaptureScrn.h"
#include "shell/DisableLogs.h"
#include "shell/Dont_Destroy.h"
#include "shell/SceneButtons.h"
#include "shell/Utility.h"

namespace {

using game::Utility;
using host::TouchPhase;
using host::Vec2;

// Screen pixels of a world point under a camera of orthographic size 5 at the
// origin (1080 pixels are 10 units).
Vec2 screenOf(Vec2 world) { return {960 + world.x * 108, 540 + world.y * 108}; }

struct TouchHelpers : ::testing::Test {
    shelltest::ShellWorld w;
    host::BoxCollider2D* target = nullptr;  // 2 x 2 at the origin
    host::BoxCollider2D* cover = nullptr;   // 1 x 1 over its centre, drawn above it

    host::BoxCollider2D* box(const char* name, Vec2 size) {
        auto* c = w.create(name)->add<host::BoxCollider2D>();
        c->size = size;
        return c;
    }
    void SetUp() override {
        host::Object* cam = w.create("Main Camera");
        cam->tag = "MainCamera";
        cam->add<host::Camera>();
        cam->localPosition = {0, 0, -10};
        target = box("Target", {2, 2});
        cover = box("Cover", {1, 1});
        Utility::status = false;
        Utility::touchPhase = TouchPhase::Canceled;
        Utility::vector2D_getPositonVector2 = {7, 7};
        w.step();
    }
    // Fingers 0 and 1 down at these world points (the others up), one frame.
    void fingers(const std::vector<std::pair<int, Vec2>>& worldPoints) {
        for (int id : {0, 1}) {
            bool down = false;
            for (auto& [finger, p] : worldPoints)
                if (finger == id) {
                    w.press(screenOf(p), id);
                    down = true;
                }
            if (!down) w.release(id);
        }
        w.step();
    }
};

TEST_F(TouchHelpers, EachAnswerForEachKindOfTouch) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<int, Vec2>>> frames;  // the fingers of each frame, world points
        bool clickedTarget, clickedCover, clickedOnOtherLayer, touched;
        Vec2 position;      // getPositionVector2
        TouchPhase phase0;  // getTouched_Phase2D(0)
    } cases[] = {
        {"no touch", {{}}, false, false, false, false, {7, 7}, TouchPhase::Canceled},
        {"a touch on the target", {{{0, {0.8f, 0}}}}, true, false, false, true, {0.8f, 0}, TouchPhase::Began},
        {"a touch where the cover lies over it", {{{0, {0, 0}}}}, false, true, false, true, {0, 0}, TouchPhase::Began},
        {"a moved touch",
         {{{0, {0.8f, 0}}}, {{0, {0.8f, 0.5f}}}},
         false,
         false,
         false,
         true,
         {0.8f, 0.5f},
         TouchPhase::Moved},
        {"two fingers", {{{0, {0.8f, 0}}, {1, {-0.8f, 0}}}}, false, false, false, false, {7, 7}, TouchPhase::Began},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utility::vector2D_getPositonVector2 = {7, 7};
        Utility::touchPhase = TouchPhase::Canceled;
        for (const auto& frame : c.frames) fingers(frame);
        EXPECT_EQ(Utility::isClicked_2D(target), c.clickedTarget);
        EXPECT_EQ(Utility::isClicked_2D(cover), c.clickedCover);
        // Layer 0 is outside a mask of layer 3 only.
        EXPECT_EQ(Utility::isClicked_2Dlayer(target, 1 << 3), c.clickedOnOtherLayer);
        EXPECT_EQ(Utility::isClicked_2Dlayer(target, host::kAllLayers), c.clickedTarget);
        EXPECT_EQ(Utility::status, c.clickedTarget) << "the last answer is kept";
        EXPECT_EQ(Utility::isTouched(), c.touched);
        Vec2 at = Utility::getPositionVector2();
        EXPECT_NEAR(at.x, c.position.x, 1e-3f);
        EXPECT_NEAR(at.y, c.position.y, 1e-3f);
        EXPECT_EQ(Utility::getTouched_Phase2D(0), c.phase0);
        // An index past the touches answers the last phase again.
        EXPECT_EQ(Utility::getTouched_Phase2D(5), c.phase0);
        fingers({});
    }
}

TEST_F(TouchHelpers, OverlapAreaFindsTheTopMostColliderOverTheGivenOne) {
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(target, host::kAllLayers), cover);
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(target, 1 << 3), nullptr);
    EXPECT_EQ(Utility::getCollider2DFromOverlapArea(nullptr, host::kAllLayers), nullptr);
}

// The splash's persistent canvas follows each scene's main camera (its first
// child's size by scene is ShellFlowTest's) and tracks the scene's "particles".
TEST(PersistentCanvas, FollowsEachScenesCameraAndPlaysTheParticles) {
    shelltest::ShellWorld w;
    w.prefs.setInt("PrivacyPolicy", 1);
    ASSERT_TRUE(w.enter("Splash"));
    w.step(2);
    game::Dont_Destroy* canvas = w.engine.findObjectOfType<game::Dont_Destroy>();
    ASSERT_NE(canvas, nullptr);
    for (const char* scene : {"Splash", "0.MainMenu", "8.Bedroom", "2.Selection"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(w.engine.scenes().loadSceneNow(scene));
        w.step(2);
        ASSERT_EQ(w.engine.findObjectOfType<game::Dont_Destroy>(), canvas) << "one canvas, kept";
        host::Object* camera = w.engine.findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(canvas->cam.get(), camera->get<host::Camera>());
        EXPECT_EQ(canvas->object().get<host::Canvas>()->worldCamera.get(), camera->get<host::Camera>());
    }
    // play() starts the scene's "particles" effect 0.2 s later.
    host::Object* particles = w.create("particles");
    auto* effect = particles->add<host::ParticleSystem>();
    w.step(3);
    effect->stop();
    EXPECT_EQ(canvas->particles.get(), particles);
    canvas->play();
    w.advance(0.1);
    EXPECT_FALSE(effect->isPlaying());
    w.advance(0.2);
    EXPECT_TRUE(effect->isPlaying());
}

// The capture buttons hide and show the scene's "buttons" object; without one
// each call is a failure of that call only.
TEST(CaptureButtons, HideAndShowTheButtons) {
    shelltest::ShellWorld w;
    host::Object* buttons = w.create("buttons");
    game::CaptureScrn& capture = game::CaptureScrn::Instance();
    EXPECT_EQ(&game::CaptureScrn::Instance(), &capture) << "made once";
    w.step();
    ASSERT_EQ(capture.BtnHome.get(), buttons);
    struct Case {
        void (game::CaptureScrn::*call)();
        bool shown;
    } cases[] = {{&game::CaptureScrn::disableButtons, false},
                 {&game::CaptureScrn::enableButtons, true},
                 {&game::CaptureScrn::CaptureButtonUp, false},
                 {&game::CaptureScrn::enableButtons, true},
                 {&game::CaptureScrn::CaptureScreen, false}};
    for (const Case& c : cases) {
        (capture.*c.call)();
        EXPECT_EQ(buttons->activeSelf(), c.shown);
    }
    capture.BtnHome.reset();
    EXPECT_THROW(capture.enableButtons(), std::runtime_error);
}

// The scene-change buttons: a build index, the current scene again, and the
// reset of the button's object.
TEST(SceneButtons, LoadByIndexReloadAndResetTheItem) {
    shelltest::ShellWorld w;
    ASSERT_TRUE(w.enter("0.MainMenu"));
    w.step();
    auto place = [&] {
        host::Object* o = w.create("Change");
        o->localPosition = {30, 40, 0};
        o->add<host::Button>();
        return o;
    };
    struct Case {
        const char* name;
        std::function<void(host::Object&)> press;
        std::optional<int> index;  // the scene then loaded; none: stays
    } cases[] = {
        {"by index", [](host::Object& o) { o.get<game::taptochangescene>()->Ontaptochangescene(8); }, 8},
        {"reload", [](host::Object& o) { o.get<game::reloadscene>()->reload(); }, 8},
        {"reset (tap)", [](host::Object& o) { o.get<game::taptochangescene>()->reset_item(); }, std::nullopt},
        {"reset (reload)", [](host::Object& o) { o.get<game::reloadscene>()->reset_item(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Object* o = place();
        o->add<game::taptochangescene>();
        o->add<game::reloadscene>();
        int before = w.engine.scenes().activeSceneIndex();
        c.press(*o);
        w.step(2);
        if (c.index) {
            EXPECT_EQ(w.engine.scenes().activeSceneIndex(), *c.index);
            EXPECT_NE(w.engine.scenes().activeSceneName(), "");
        } else {
            EXPECT_EQ(w.engine.scenes().activeSceneIndex(), before);
            EXPECT_FALSE(o->get<host::Button>()->enabled());
            EXPECT_EQ(o->localPosition, (host::Vec3{0, 0, 0}));
        }
    }
}

// The loading screen variant hides at start; the music object keeps one
// persistent copy; the log switch sets the logger at start.
TEST(SmallScripts, LoadingVariantMusicAndLogSwitch) {
    shelltest::ShellWorld w;
    ASSERT_TRUE(w.enter("0.MainMenu"));
    host::Object* loading = w.create("Loading");
    loading->add<game::LoadScreenWithNativeAd_QZ>();
    w.step();
    EXPECT_FALSE(loading->activeSelf());

    host::Object* first = w.create("Music");
    first->add<game::BgSoundScript>();
    w.step();
    ASSERT_TRUE(w.engine.scenes().loadSceneNow("8.Bedroom"));
    w.step();
    host::Object* second = w.create("Music");
    second->add<game::BgSoundScript>();
    w.step(2);
    std::vector<game::BgSoundScript*> music = w.engine.findObjectsOfType<game::BgSoundScript>();
    ASSERT_EQ(music.size(), 1u) << "the copy of the next scene removes itself";
    EXPECT_EQ(&music.front()->object(), first);

    for (bool show : {false, true}) {
        host::Object* o = w.create("Logs");
        o->add<game::DisableLogs>()->ShowLogs = show;
        w.step();
        EXPECT_EQ(w.engine.log.enabled, show);
    }
}

}  // namespace
