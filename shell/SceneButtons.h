#pragma once
// Small scene-change buttons: by build index, or reloading the current scene.
#include "host/routine/Script.h"

namespace game {

class taptochangescene : public host::Script {
public:
    void Ontaptochangescene(int index);
    void reset_item();
    static void describe(host::ClassInfo<taptochangescene>& c);
};

class reloadscene : public host::Script {
public:
    void reload();
    void reset_item();
    static void describe(host::ClassInfo<reloadscene>& c);
};

// A loading screen variant that hides itself at start.
class LoadScreenWithNativeAd_QZ : public host::Script {
public:
    void onStart() override { object().setActive(false); }
    static void describe(host::ClassInfo<LoadScreenWithNativeAd_QZ>&) {}
};

}  // namespace game
