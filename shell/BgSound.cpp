#include "shell/BgSound.h"

namespace game {

host::Ref<BgSoundController> BgSoundController::instance;
host::Ref<BgSoundScript> BgSoundScript::kept_;

void BgSoundController::onCreate() {
    BgSoundController* current = instance.get();
    if (current && current != this) {
        engine().destroy(gameObject());
        return;
    }
    instance.reset(this);
    engine().dontDestroyOnLoad(gameObject());
}

// Entering a scene that carries a music object again would otherwise layer a
// second copy of the music over the first, so a later copy removes itself.
void BgSoundScript::onStart() {
    BgSoundScript* current = kept_.get();
    if (current && current != this) {
        engine().destroy(gameObject());
        return;
    }
    kept_.reset(this);
    engine().dontDestroyOnLoad(gameObject());
}

}  // namespace game
