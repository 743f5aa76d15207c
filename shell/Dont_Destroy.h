#pragma once
// The two persistent canvases. Both follow the main camera of whichever scene
// is loaded; Dont_Destroy also hides its first child in the splash and the
// main menu and keeps track of the scene's "particles" object.
#include "host/core/Camera.h"
#include "host/routine/Script.h"

namespace game {

class Dont_Destroy1 : public host::Script {
public:
    host::Ref<host::Camera> cam;

    void onStart() override { engine().dontDestroyOnLoad(gameObject()); }
    void onUpdate() override { followMainCamera(); }

    static void describe(host::ClassInfo<Dont_Destroy1>& c) { c.field("cam", &Dont_Destroy1::cam); }

protected:
    void followMainCamera();
};

class Dont_Destroy : public Dont_Destroy1 {
public:
    host::Ref<host::Object> particles;

    void onStart() override;
    void onUpdate() override;

    void play();
    void w8();
    host::Routine chkparticles();

    static void describe(host::ClassInfo<Dont_Destroy>& c);
};

}  // namespace game
