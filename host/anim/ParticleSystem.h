#pragma once
// A simple particle emitter that draws its particles as small quads.
//
// While it plays it emits `burstCount` particles at the start of each cycle
// of `duration` seconds and `emissionRate` particles a second in between;
// with `loop` it starts a new cycle after each, otherwise it stops emitting
// and stops playing once its last particle has died. Particles start at the
// emitter (within `radius`), fly off within `spreadAngle` degrees either side
// of the emitter's up direction at `startSpeed`, fall with `gravityModifier`
// times 9.81, live `startLifetime` seconds and fade out when `fadeOut`.
// Radius, speeds, sizes and gravity are in the emitter's own units (scaled by
// its world scale), so an emitter under a canvas is set up in canvas units.
// Particles stay where they were emitted when the emitter moves.
//
// play(), stop() and clear() also act on the particle systems of the
// emitter's active children. stop() ends emitting at once (isPlaying() is
// false) and lets the particles in flight live out. An emitter whose object
// goes inactive stops and loses its particles; with `playOnAwake` it plays
// again each time it becomes active. The component cannot be disabled.
#include <vector>

#include "host/anim/AnimSystem.h"
#include "host/core/Draw.h"
#include "host/core/Random.h"
#include "host/core/Reflection.h"

namespace host {

class ParticleSystem : public AnimatedComponent, public Drawable {
public:
    bool playOnAwake = true;
    float duration = 5;
    bool loop = true;
    float emissionRate = 10;
    int burstCount = 0;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor;
    float gravityModifier = 0;
    float spreadAngle = 30;
    float radius = 0;
    int maxParticles = 500;
    bool fadeOut = true;
    AssetRef<Sprite> sprite;  // none: a soft round dot

    void play(bool withChildren = true);
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    // Emits `count` particles at once, playing or not.
    void emit(int count);

    struct Particle {
        Vec2 position;  // world units
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void pictures(std::vector<AssetRef<Texture>>& out) const override {
        if (sprite && sprite->texture) out.push_back(sprite->texture);
    }
    void draw(Painter& painter) const override;
    bool canBeDisabled() const override { return false; }
    void onEnable() override;
    void onDisable() override;

    static void describe(ClassInfo<ParticleSystem>& c);

protected:
    void advance(float dt) override;

private:
    void playSelf();
    float unitScale() const;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    double emitCarry_ = 0;
    Random random_{7};
};

// The soft round dot particles use without a sprite (32 x 32, white).
const AssetRef<Texture>& softDotTexture();

}  // namespace host
