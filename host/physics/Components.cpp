// The physics components: settings, small helpers and registration. The
// Box2D work is in PhysicsSystem.cpp.
#include <algorithm>
#include <array>
#include <cmath>

#include "host/core/Engine.h"
#include "host/physics/PhysicsSystem.h"

namespace host {

namespace {
constexpr std::array<const char*, 3> kBodyTypeNames{"Dynamic", "Kinematic", "Static"};
constexpr std::array<const char*, 2> kForceMode2DNames{"Force", "Impulse"};
constexpr std::array<const char*, 4> kForceModeNames{"Force", "Acceleration", "Impulse", "VelocityChange"};
}  // namespace

// The parameter has no name because only its type matters: it picks the overload. The span views a
// constexpr array with static storage, so callers may keep it.
std::span<const char* const> enumNames(RigidbodyType2D) { return kBodyTypeNames; }
std::span<const char* const> enumNames(ForceMode2D) { return kForceMode2DNames; }
std::span<const char* const> enumNames(ForceMode) { return kForceModeNames; }

// ------------------------------------------------------------ Rigidbody2D ---

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity = v;
    // Raised even when the new value equals the old one, which comparing velocities could not
    // reveal.
    velocitySet_ = true;
}

// Only dynamic bodies react. An impulse changes the velocity field at once, with or without a
// system. A force goes to Box2D, which gathers it until the next step, and is dropped while the
// body is not registered.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        // With mass 2, an impulse of (4, 0) adds 2 to x. The floor on mass keeps a zero mass from
        // dividing by zero. Reading the current velocity lets several impulses between steps add
        // up.
        setVelocity(velocity + force / std::max(mass, 1e-4f));
    } else if (system_) {
        system_->applyForce(*this, force);
    }
}

void Rigidbody2D::wakeUp() {
    if (system_) system_->wake(*this, true);
}

void Rigidbody2D::sleep() {
    if (system_) system_->wake(*this, false);
}

bool Rigidbody2D::isAwake() const { return system_ && system_->awake(*this); }

void Rigidbody2D::onEnable() {
    // Without a system yet, nothing is lost: the PhysicsSystem constructor picks up components
    // that are already live.
    if (auto* s = engine().system<PhysicsSystem>()) s->add(*this);
}

void Rigidbody2D::onDisable() {
    // Null when the body was never added or when the system's Impl has been destroyed, since its
    // destructor clears this pointer.
    if (system_) system_->remove(*this);
}

void Rigidbody2D::describe(ClassInfo<Rigidbody2D>& c) {
    c.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .field("simulated", &Rigidbody2D::simulated)
        .field("mass", &Rigidbody2D::mass)
        .field("drag", &Rigidbody2D::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .method("WakeUp", &Rigidbody2D::wakeUp)
        .method("Sleep", &Rigidbody2D::sleep);
}

// ------------------------------------------------------------- Collider2D ---

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The nearest live body wins, starting at the collider's own object. A disabled body is passed
    // over, so an ancestor's body further up can be returned instead.
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* rb = o->get<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// The corners are transformed first and then enclosed, so a rotated box gives a larger rectangle:
// a 2 by 2 box turned 45 degrees reports about 2.83 by 2.83.
Rect Collider2D::bounds() const {
    Vec2 h = shapeSize() / 2;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the y side, so 0 to 3 visit all four corners.
        Vec3 local{offset.x + (i & 1 ? h.x : -h.x), offset.y + (i & 2 ? h.y : -h.y), 0};
        Vec3 w = object().transformPoint(local);
        // The first corner seeds all four limits. Otherwise a box from x = 5 to 7 would keep the
        // initial 0 as its minimum.
        if (i == 0 || w.x < minX) minX = w.x;
        if (i == 0 || w.x > maxX) maxX = w.x;
        if (i == 0 || w.y < minY) minY = w.y;
        if (i == 0 || w.y > maxY) maxY = w.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The point is taken into local space, where the box is axis-aligned even if the object is
// rotated. Edges count as inside, and fabs lets a negative size work like a positive one.
bool Collider2D::overlapPoint(Vec2 world) const {
    Vec3 local = object().inverseTransformPoint(Vec3(world));
    Vec2 h = shapeSize() / 2;
    return std::fabs(local.x - offset.x) <= std::fabs(h.x) && std::fabs(local.y - offset.y) <= std::fabs(h.y);
}

bool Collider2D::isTouching(const Collider2D& other) const { return system_ && system_->touching(*this, other); }

void Collider2D::onEnable() {
    if (auto* s = engine().system<PhysicsSystem>()) s->add(*this);
}

void Collider2D::onDisable() {
    if (system_) system_->remove(*this);
}

void Collider2D::describe(ClassInfo<Collider2D>& c) {
    c.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

// For a collider on a child of a body's object this gives the body's object, not the child. Null
// when both are gone.
Object* Collision2D::gameObject() const {
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

// -------------------------------------------------------------- Rigidbody ---

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    float m = std::max(mass, 1e-4f);
    switch (mode) {
        // Forces only accumulate here; velocity is untouched. With mass 2 and a force of 6, Force
        // adds 3 to the acceleration and Acceleration adds 6, while Impulse adds 3 to the velocity
        // change and VelocityChange adds 6.
        case ForceMode::Force: acceleration_ += force / m; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocityChange_ += force / m; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::onEnable() {
    if (auto* s = engine().system<PhysicsSystem>()) s->add(*this);
}

void Rigidbody::onDisable() {
    if (system_) system_->remove(*this);
}

void Rigidbody::describe(ClassInfo<Rigidbody>& c) {
    c.field("velocity", &Rigidbody::velocity)
        .field("useGravity", &Rigidbody::useGravity)
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("isKinematic", &Rigidbody::isKinematic);
}

// ----------------------------------------------------------- registration ---

void registerPhysicsClasses(ClassRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<Collider2D>("Collider2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.setBase("BoxCollider2D", "Collider2D");
    registry.add<Rigidbody>("Rigidbody");
}

// Null both without a current engine and when that engine has no physics system, so callers must
// check.
PhysicsSystem* physicsSystem() {
    Engine* e = Engine::current();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

}  // namespace host
