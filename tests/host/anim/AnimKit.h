#pragma once
// A world with the animation module, its fixture content and two small test scripts.
#include <memory>
#include <string>
#include <vector>

#include "host/anim/AnimSystem.h"
#include "host/anim/Animation.h"
#include "host/anim/AnimationClip.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/testing/World.h"

namespace animkit {

// Writes down the animation events it receives.
class Recorder : public host::Script {
public:
    std::vector<std::string> hits;
    void Hit(std::string what) { hits.push_back(what); }
    static void describe(host::ClassInfo<Recorder>& c) { c.method("Hit", &Recorder::Hit); }
};

// Stands in for an image: a colour and a sprite that clips write by reflection.
class Picture : public host::Component {
public:
    host::Color color{0.2f, 0.4f, 0.6f, 1};
    host::AssetRef<host::Sprite> sprite;
    static void describe(host::ClassInfo<Picture>& c) {
        c.field("color", &Picture::color).field("sprite", &Picture::sprite);
    }
};

struct AnimWorld : host::testing::World {
    AnimWorld() : World(host::testing::fixturePath("anim")) {
        host::registerAnimAssets(assets);
        host::registerAnimClasses(engine.registry());
        registerClass<Recorder>("Recorder");
        registerClass<Picture>("Picture");
        if (!engine.system<host::AnimSystem>()) engine.addSystem(std::make_unique<host::AnimSystem>(engine));
    }
    template <class A>
    host::AssetRef<A> load(const std::string& path) {
        std::string error;
        auto a = std::dynamic_pointer_cast<const A>(assets.load(A::kAssetKind, path, error));
        if (!a) throw std::runtime_error(error);
        return a;
    }
};

}  // namespace animkit
