#pragma once
// A test world with the UI system, a main camera at the origin and a canvas,
// plus helpers for UI objects in reference pixels and a script that records
// the pointer moments it receives.
#include <memory>
#include <string>
#include <vector>

#include "host/core/PointerEvent.h"
#include "host/testing/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

namespace uitest {

// Screen point (pixels, origin bottom left) of a reference-pixel offset from the centre.
inline host::Vec2 screenAt(float x, float y) { return {960 + x, 540 + y}; }

class Recorder : public host::Script {
public:
    std::string label = "?";
    std::vector<std::string>* journal = nullptr;
    void onPointerDown(const host::PointerEvent&) override { note("down"); }
    void onPointerDrag(const host::PointerEvent&) override { note("drag"); }
    void onPointerUp(const host::PointerEvent&) override { note("up"); }
    void onPointerClick(const host::PointerEvent&) override { note("click"); }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(what + " " + label);
    }
};

struct UiWorld {
    host::testing::World w;
    host::UiSystem* ui = nullptr;
    host::Object* camera = nullptr;
    host::Object* canvas = nullptr;
    std::vector<std::string> journal;

    UiWorld() {
        host::registerUiClasses(w.engine.registry());
        w.registerClass<Recorder>("Recorder");
        ui = w.engine.addSystem(std::make_unique<host::UiSystem>(w.engine));
        camera = w.create("Main Camera");
        camera->tag = "MainCamera";
        camera->add<host::Camera>();
        canvas = makeCanvas("Canvas", 0);
    }

    host::Object* makeCanvas(const std::string& name, int order) {
        host::Object* o = w.create(name);
        o->add<host::Canvas>()->order = order;
        return o;
    }

    // An object with a rect at `pos` (reference pixels, local) of `size`.
    host::Object* rect(const std::string& name, host::Object* parent, host::Vec2 pos, host::Vec2 size) {
        host::Object* o = w.create(name, parent ? parent : canvas);
        o->hasRect = true;
        o->localPosition = {pos.x, pos.y, 0};
        o->rectSize = size;
        return o;
    }

    host::Image* image(const std::string& name, host::Object* parent, host::Vec2 pos, host::Vec2 size) {
        return rect(name, parent, pos, size)->add<host::Image>();
    }

    Recorder* record(host::Object* o, const std::string& label) {
        auto* r = o->add<Recorder>();
        r->label = label;
        r->journal = &journal;
        return r;
    }

    void tap(host::Vec2 screen) {
        w.press(screen);
        w.step();
        w.release();
        w.step();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void drag(host::Vec2 from, host::Vec2 to, int steps = 5) {
        w.press(from);
        w.step();
        for (int i = 1; i <= steps; ++i) {
            w.press(from + (to - from) * (float(i) / float(steps)));
            w.step();
        }
        w.release();
        w.step();
    }
};

}  // namespace uitest
