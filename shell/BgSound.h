#pragma once
// The background music objects. BgSoundController keeps one persistent copy;
// BgSoundScript keeps a persistent copy only when no music object lives yet.
#include "host/routine/Script.h"

namespace game {

class BgSoundController : public host::Script {
public:
    static host::Ref<BgSoundController> instance;
    static BgSoundController* Instance() { return instance.get(); }

    void onCreate() override;
    static void describe(host::ClassInfo<BgSoundController>&) {}
};

class BgSoundScript : public host::Script {
public:
    void onStart() override;
    static void describe(host::ClassInfo<BgSoundScript>&) {}

private:
    static host::Ref<BgSoundScript> kept_;
};

}  // namespace game
