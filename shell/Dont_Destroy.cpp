/*
 * Keeps its object alive across scene loads and points that object's canvas at the main camera
 * again every frame. Dont_Destroy adds a repeating search that refreshes particles, the reference
 * play() uses after a short delay through w8().
 */
#include "shell/Dont_Destroy.h"

#include "host/anim/ParticleSystem.h"
#include "host/ui/Canvas.h"

namespace game {

void Dont_Destroy1::followMainCamera() {
    host::Object* tagged = engine().findWithTag("MainCamera");
    cam.reset(tagged ? tagged->get<host::Camera>() : nullptr);
    if (host::Canvas* canvas = object().get<host::Canvas>()) canvas->worldCamera = cam;
}

void Dont_Destroy::onStart() {
    engine().dontDestroyOnLoad(gameObject());
    startRoutine(chkparticles());
}

// Each run searches once, waits, then starts a fresh run of itself. A search that finds nothing
// leaves the earlier reference as it was.
host::Routine Dont_Destroy::chkparticles() {
    if (host::Object* found = engine().find("particles")) particles.reset(found);
    co_await host::Seconds(0.03f);
    startRoutine(chkparticles());
}

void Dont_Destroy::onUpdate() {
    followMainCamera();
    if (host::Object* first = object().child(0)) {
        // Index 1 gives scale zero, hiding the child while it stays active; index 2 gives 0.6.
        bool room = engine().scenes().lastLoadedIndex() >= 2;
        first->localScale = room ? host::Vec3{0.6f, 0.6f, 0} : host::Vec3{0, 0, 0};
    }
}

void Dont_Destroy::play() { invoke("w8", 0.2f); }

void Dont_Destroy::w8() {
    if (host::Object* p = particles.get())
        if (auto* ps = p->get<host::ParticleSystem>()) ps->play();
}

void Dont_Destroy::describe(host::ClassInfo<Dont_Destroy>& c) {
    c.field("cam", &Dont_Destroy::cam)
        .field("particles", &Dont_Destroy::particles)
        .method("play", &Dont_Destroy::play)
        .method("w8", &Dont_Destroy::w8);
}

}  // namespace game
