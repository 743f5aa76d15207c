// The order one frame runs in, as written at the top of host/core/Engine.h,
// whatever order the systems were added in; and the pointer router's path from
// a finger to the scripts, UI before colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/anim/AnimSystem.h"
#include "host/audio/AudioSystem.h"
#include "host/modules/Modules.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"
#include "host/tween/TweenSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiSystem.h"

namespace {

using Lines = std::vector<std::string>;

Lines& journal() {
    static Lines lines;
    return lines;
}

class Probe : public host::Script {
public:
    void onStart() override { journal().push_back("script onStart"); }
    void onPhysicsStep() override { journal().push_back("script onPhysicsStep"); }
    void onUpdate() override {
        journal().push_back("script onUpdate");
        if (!waiting) {
            waiting = true;
            startRoutine(endOfFrame());
        }
    }
    void onApplicationFocus(bool focused) override {
        journal().push_back(std::string("script onApplicationFocus ") + (focused ? "gained" : "lost"));
    }
    void onTriggerExit(host::Collider2D&) override { journal().push_back("script onTriggerExit"); }
    void onPointerDown(const host::PointerEvent&) override { journal().push_back(object().name + " down"); }
    void onPointerDrag(const host::PointerEvent&) override { journal().push_back(object().name + " drag"); }
    void onPointerUp(const host::PointerEvent&) override { journal().push_back(object().name + " up"); }
    void onPointerClick(const host::PointerEvent&) override { journal().push_back(object().name + " click"); }

    bool waiting = false;

private:
    host::Routine endOfFrame() {
        co_await host::EndOfFrame();
        journal().push_back("routine after EndOfFrame");
        waiting = false;
    }
};

// A world with every host system, added in the reverse of the frame's order.
struct FullWorld {
    host::testing::World w;
    FullWorld() {
        host::registerHostClasses(w.engine.registry());
        w.registerClass<Probe>("Probe");
        w.engine.addSystem(std::make_unique<host::RenderSystem>(w.engine));
        w.engine.addSystem(std::make_unique<host::AudioSystem>(w.engine));
        w.engine.addSystem(std::make_unique<host::AnimSystem>(w.engine));
        w.engine.addSystem(std::make_unique<host::tween::TweenSystem>(w.engine));
        w.engine.addSystem(std::make_unique<host::PhysicsSystem>(w.engine));
        w.engine.addSystem(std::make_unique<host::UiSystem>(w.engine));
        host::Object* cam = w.create("Main Camera");
        cam->tag = "MainCamera";
        cam->add<host::Camera>();
        journal().clear();
    }
};

TEST(FrameOrder, OneFrameRunsTheDocumentedPhasesWithSystemsInSlotOrder) {
    FullWorld s;
    s.w.create("Probe")->add<Probe>();
    s.w.step();  // starts it
    Lines calls;
    s.w.engine.frameProbe = [&](std::string_view phase, const host::System* system) {
        calls.push_back(std::string(phase) + (system ? std::string(" ") + host::toString(system->slot()) : ""));
    };
    journal().clear();
    s.w.engine.input.feedFocus(false);
    s.w.step();  // 2/60 s in all: one fixed step of 0.02 s falls in this frame
    s.w.engine.frameProbe = nullptr;

    auto systems = [](const std::string& phase) {
        Lines out{phase};
        for (const char* slot : {"ui", "physics", "routines", "tweens", "animation", "audio", "render"})
            out.push_back(phase + " " + slot);
        return out;
    };
    Lines expected{"input", "starts", "onPhysicsStep"};
    for (const char* phase : {"fixedStep"}) {
        Lines p = systems(phase);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    expected.insert(expected.end(), {"pointer", "starts"});
    Lines network = systems("networkCompletions");
    expected.insert(expected.end(), network.begin(), network.end());
    expected.push_back("onUpdate");
    for (const char* phase : {"afterUpdate", "animate", "render", "endOfFrame"}) {
        Lines p = systems(phase);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    expected.push_back("destroys");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(journal(), (Lines{"script onApplicationFocus lost", "script onPhysicsStep", "script onUpdate",
                                "routine after EndOfFrame"}))
        << "the focus change fed before the frame reaches the scripts with the frame's input";
}

// Contact exits of the end of the frame come before the routines waiting for
// it, in a test world as in the game (the scheduler is added first here).
TEST(FrameOrder, ContactExitsAtTheEndOfTheFrameComeBeforeEndOfFrameRoutines) {
    // Turns a collider off in its onUpdate: that contact's exit goes out at the end of the frame.
    struct Off : host::Script {
        host::Collider2D* target = nullptr;
        void onUpdate() override {
            if (target) target->setEnabled(false);
            target = nullptr;
        }
    };
    FullWorld s;
    s.w.registerClass<Off>("Off");
    host::Object* mover = s.w.create("Mover");
    mover->add<host::Rigidbody2D>()->bodyType = host::RigidbodyType2D::Kinematic;
    mover->add<host::BoxCollider2D>()->isTrigger = true;
    mover->add<Probe>();  // starts a routine waiting for the end of each frame
    host::Object* seat = s.w.create("Seat");
    seat->add<host::BoxCollider2D>()->isTrigger = true;
    auto* off = s.w.create("Off")->add<Off>();
    s.w.step(4);
    off->target = seat->get<host::BoxCollider2D>();
    journal().clear();
    s.w.step();
    Lines order;
    for (auto& l : journal())
        if (l == "script onTriggerExit" || l == "routine after EndOfFrame") order.push_back(l);
    EXPECT_EQ(order, (Lines{"script onTriggerExit", "routine after EndOfFrame"}));
}

// One press path: the UI first, the colliders under it second, with the same
// receiver rule (the nearest object with a live script) for both.
TEST(PointerRouter, UiFirstThenCollidersWithOneReceiverRule) {
    FullWorld s;
    // A collider on a child of a scripted character, at the centre of the screen.
    host::Object* character = s.w.create("Character");
    character->add<Probe>()->waiting = true;
    host::Object* arm = s.w.create("Arm", character);
    arm->add<host::BoxCollider2D>()->size = {2, 2};
    // A UI image on a canvas at the right half of the screen, over the collider's right side.
    host::Object* canvas = s.w.create("Canvas");
    canvas->add<host::Canvas>();
    host::Object* button = s.w.create("Button", canvas);
    button->hasRect = true;
    button->rectSize = {400, 400};
    button->localPosition = {300, 0, 0};
    button->add<host::Image>();
    host::Object* icon = s.w.create("Icon", button);
    icon->hasRect = true;
    icon->rectSize = {100, 100};
    icon->add<host::Image>();
    button->add<Probe>()->waiting = true;
    s.w.step(2);

    struct Case {
        const char* name;
        host::Vec2 press, release;
        Lines expected;
    };
    const Case cases[] = {
        {"collider child: the character gets it",
         {900, 540},
         {905, 540},
         {"Character down", "Character drag", "Character up", "Character click"}},
        {"the icon passes to the button's script",
         {1260, 540},
         {1262, 541},
         {"Button down", "Button drag", "Button up", "Button click"}},
        {"released off the UI: no click", {1260, 540}, {900, 540}, {"Button down", "Button drag", "Button up"}},
        {"released off the collider: no click",
         {900, 540},
         {100, 100},
         {"Character down", "Character drag", "Character up"}},
        {"empty space", {100, 100}, {100, 100}, {}},
    };
    for (const Case& c : cases) {
        journal().clear();
        s.w.press(c.press);
        s.w.step();
        bool overUI = s.w.engine.input.pointerOverUI;
        s.w.press(c.release);
        s.w.step();
        s.w.release();
        s.w.step();
        Lines got;
        for (auto& l : journal())
            if (l.find("script") == std::string::npos) got.push_back(l);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(overUI, c.press.x > 1000) << c.name;
    }
}

}  // namespace
