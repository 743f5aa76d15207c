/*
 * Emits, moves and draws simple 2D particles kept in world space, so they don't follow the object
 * once emitted. playing_ covers a whole run including its last living particles, while emitting_
 * covers only the time new ones appear. playSelf() sets both and joins the animation system,
 * advance() ages the particles and then emits, and draw() paints what is left. Sizes, speeds and
 * gravity are scaled by the object when they are applied.
 */
#include "host/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/core/Engine.h"

namespace host {

namespace {
constexpr int kDotSize = 32;
constexpr float kGravity = 9.81f;
}  // namespace

// Built on the first call and shared from then on. Every byte starts at 255, so the dot is white
// and only its alpha is computed.
const AssetRef<Texture>& softDotTexture() {
    static const AssetRef<Texture> dot = [] {
        auto t = std::make_shared<Texture>();
        t->path = "(soft dot)";
        t->width = t->height = kDotSize;
        t->rgba = std::make_shared<std::vector<unsigned char>>(size_t(kDotSize * kDotSize * 4), 255);
        float c = (kDotSize - 1) / 2.0f;
        for (int y = 0; y < kDotSize; ++y)
            for (int x = 0; x < kDotSize; ++x) {
                // Distance from the center, with 1 at half the width. A pixel next to the center
                // has 0.044 and ends with alpha 254; a corner has 1.37 and is clamped to 0.
                float d = std::hypot(float(x) - c, float(y) - c) / (kDotSize / 2.0f);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Smoothstep, which flattens the falloff at the center and at the rim so that no
                // hard edge shows.
                a = a * a * (3 - 2 * a);
                (*t->rgba)[size_t((y * kDotSize + x) * 4 + 3)] = (unsigned char)std::lround(a * 255);
            }
        t->version = 1;
        return AssetRef<Texture>(t);
    }();
    return dot;
}

void ParticleSystem::describe(ClassInfo<ParticleSystem>& c) {
    c.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("radius", &ParticleSystem::radius)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("sprite", &ParticleSystem::sprite)
        .method("Play", ArgKind::None, [](ParticleSystem& p, const CallArg&) { p.play(); })
        .method("Stop", ArgKind::None, [](ParticleSystem& p, const CallArg&) { p.stop(); })
        .method("Clear", ArgKind::None, [](ParticleSystem& p, const CallArg&) { p.clear(); });
}

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        if (gameObject() && object().activeInHierarchy()) playSelf();
        return;
    }
    for (ParticleSystem* p : object().getAllInChildren<ParticleSystem>()) p->playSelf();
}

void ParticleSystem::playSelf() {
    // A run whose emission is over still counts as playing while particles live, so a call in that
    // time does nothing. After stop() a new run can start at once.
    if (playing_) return;
    playing_ = emitting_ = burstDue_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    joinAnimSystem();
}

// Living particles stay and go on moving until their lifetime is over; clear() is what removes
// them.
void ParticleSystem::stop(bool withChildren) {
    auto stopOne = [](ParticleSystem& p) { p.playing_ = p.emitting_ = p.burstDue_ = false; };
    if (!withChildren) return stopOne(*this);
    stopOne(*this);
    for (ParticleSystem* p : object().getAllInChildren<ParticleSystem>()) stopOne(*p);
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* p : object().getAllInChildren<ParticleSystem>()) p->particles_.clear();
}

void ParticleSystem::onEnable() {
    joinAnimSystem();
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    playing_ = emitting_ = burstDue_ = false;
    particles_.clear();
}

// Uses the x axis for everything; abs() keeps sizes and speeds positive on a mirrored object.
float ParticleSystem::unitScale() const { return std::abs(object().lossyScale().x); }

void ParticleSystem::emit(int count) {
    if (!gameObject() || startLifetime <= 0) return;
    // Particles beyond maxParticles are dropped, not saved for a later frame.
    count = std::min(count, maxParticles - int(particles_.size()));
    if (count <= 0) return;
    float s = unitScale();
    Vec2 origin = object().position().xy();
    // Directions count from the x axis, so the added 90 makes an unrotated object emit upwards.
    // The spread goes to both sides: 30 gives a cone of 60 degrees.
    float up = object().rotationZ() + 90;
    for (int i = 0; i < count; ++i) {
        float a = (up + random_.range(-spreadAngle, spreadAngle)) * kDegToRad;
        // The square root spreads the particles evenly over the disc; without it they would crowd
        // at the center. A random value of 0.25 gives half the radius.
        float r = radius * s * std::sqrt(random_.value());
        float ra = random_.range(0.0f, 360.0f) * kDegToRad;
        Particle p;
        p.position = origin + Vec2{std::cos(ra), std::sin(ra)} * r;
        p.velocity = Vec2{std::cos(a), std::sin(a)} * (startSpeed * s);
        p.lifetime = startLifetime;
        p.size = startSize * s;
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(float dt) {
    float fall = kGravity * gravityModifier * unitScale() * dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position = p.position + p.velocity * dt;
    }
    // Runs before emission, so that expired particles make room under maxParticles. New ones are
    // first moved on the next frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            emit(burstCount);
        }
        // Keeps the fraction between frames. At 30 per second and 0.02 s a frame adds 0.6, so the
        // first four frames emit 0, 1, 0 and 1.
        emitCarry_ += double(std::max(0.0f, emissionRate)) * dt;
        int n = int(emitCarry_);
        emitCarry_ -= n;
        emit(n);
        cycleTime_ += dt;
        if (duration > 0 && cycleTime_ >= duration) {
            if (loop) {
                // Keeps the overshoot: a duration of 2 reached at 2.1 goes on from 0.1. The next
                // burst comes with the following frame.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        } else if (duration <= 0 && !loop) {
            // Without a duration or loop, emission lasts a single frame: the burst plus that
            // frame's share of the rate.
            emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::draw(Painter& painter) const {
    if (particles_.empty()) return;
    bool own = sprite && sprite->texture;
    const AssetRef<Texture>& tex = own ? sprite->texture : softDotTexture();
    Rect source = own ? sprite->area : Rect{0, 0, float(kDotSize), float(kDotSize)};
    for (auto& p : particles_) {
        Color c = startColor;
        // The division is sound because emit() makes no particle with a lifetime of 0 or less. At
        // age 0.5 of 2 the alpha is multiplied by 0.75.
        if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        painter.quad(tex, source, p.position, {p.size, p.size}, 0, c);
    }
}

}  // namespace host
