/*
 * Plays pointer input frame by frame against a button with a text label and checks clicks, bound
 * calls and tints. Input set on the world takes effect at the next step, so the tests step between
 * a press, a move and a release. Each scene counts its own clicks through a listener added on
 * construction.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"

using uitest::screenAt;

namespace {

struct ButtonScene : uitest::UiWorld {
    host::Button* button = nullptr;
    host::Object* label = nullptr;
    int clicks = 0;
    ButtonScene() {
        host::Image* img = image("Play", nullptr, {0, 0}, {200, 100});
        button = img->object().add<host::Button>();
        // The listener holds this scene's address, so the scene has to stay where it was built.
        button->onClick.addListener([this] { ++clicks; });
        label = rect("Label", &img->object(), {0, 0}, {120, 40});
        label->add<host::Text>()->text = "Play";
        w.step();
    }
};

TEST(Button, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    struct Case {
        const char* name;
        host::Vec2 press, release;
        int expected;
        void (*between)(ButtonScene&);  // runs after the press frame
    };
    const Case cases[] = {
        {"on the button", screenAt(0, 0), screenAt(10, 5), 1, nullptr},
        {"on its label (a child graphic)", screenAt(20, 0), screenAt(20, 0), 1, nullptr},
        {"released elsewhere", screenAt(0, 0), screenAt(400, 0), 0, nullptr},
        {"pressed elsewhere", screenAt(400, 0), screenAt(0, 0), 0, nullptr},
        {"made not interactable while held", screenAt(0, 0), screenAt(0, 0), 0,
         [](ButtonScene& s) { s.button->interactable = false; }},
        {"button component disabled while held", screenAt(0, 0), screenAt(0, 0), 0,
         [](ButtonScene& s) { s.button->setEnabled(false); }},
        {"object deactivated while held", screenAt(0, 0), screenAt(0, 0), 0,
         [](ButtonScene& s) { s.button->object().setActive(false); }},
    };
    for (const Case& c : cases) {
        // A new scene per case keeps the click count at 0 and undoes whatever the previous case
        // disabled.
        ButtonScene s;
        s.w.press(c.press);
        s.w.step();
        if (c.between) c.between(s);
        // A second press while the pointer is down moves it without lifting. The release after it
        // therefore happens at this place, which is how a case slides off the button.
        s.w.press(c.release);
        s.w.step();
        s.w.release();
        s.w.step();
        EXPECT_EQ(s.clicks, c.expected) << c.name;
    }

    ButtonScene off;
    off.button->interactable = false;
    off.tap(screenAt(0, 0));
    EXPECT_EQ(off.clicks, 0) << "not interactable";
}

TEST(Button, ListenersAddedAndRemovedByCodeAndCallsBoundInContent) {
    ButtonScene s;
    int second = 0;
    int id = s.button->onClick.addListener([&] { ++second; });
    s.tap(screenAt(0, 0));
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(second, 1);
    s.button->onClick.removeListener(id);
    s.tap(screenAt(0, 0));
    EXPECT_EQ(s.clicks, 2);
    EXPECT_EQ(second, 1);

    // A call bound in content: the button object's own SetActive(false).
    host::Event::Call call;
    // Content calls name their component and method as text, and the argument travels in the call.
    // After the tap the object is inactive, proving that the call ran with false.
    call.target.reset(&s.button->object());
    call.component = "GameObject";
    call.method = "SetActive";
    call.arg.value = false;
    s.button->onClick.calls.push_back(call);
    s.tap(screenAt(0, 0));
    EXPECT_FALSE(s.button->object().activeSelf());
}

TEST(Button, PressedAndDisabledTints) {
    ButtonScene s;
    // The tint is read from the graphic, where the button writes the colour for its current state.
    host::Graphic* g = s.button->graphic();
    s.w.press(screenAt(0, 0));
    s.w.step();
    EXPECT_TRUE(s.button->isPressed());
    EXPECT_EQ(g->stateTint, s.button->pressedColor);
    s.w.press(screenAt(400, 0));  // slid off: no longer pressed looking
    s.w.step();
    EXPECT_EQ(g->stateTint, s.button->normalColor);
    s.w.release();
    s.w.step();
    s.button->interactable = false;
    s.w.step();
    EXPECT_EQ(g->stateTint, s.button->disabledColor);
}

}  // namespace
