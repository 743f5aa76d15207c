// The physics system: its phases and what the components call (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

namespace host {

PhysicsSystem::PhysicsSystem(Engine& engine) : System(SystemSlot::Physics), impl_(std::make_unique<Impl>(engine)) {
    engine.pointer().addLayer(PointerLayerOrder::Colliders, *this);
    // Components that went live before the system existed.
    for (Component* c : engine.liveComponents()) {
        // The live list can contain null entries. Bodies are added in this first pass and
        // colliders in the next, so every live body is registered before a collider arrives.
        if (!c) continue;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) add(*rb);
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) add(*rb);
    }
    for (Component* c : engine.liveComponents())
        if (auto* col = c ? dynamic_cast<Collider2D*>(c) : nullptr) add(*col);
}

// This body runs before impl_ is destroyed, so the pointer layer is gone while the world still
// exists.
PhysicsSystem::~PhysicsSystem() { impl_->engine.pointer().removeLayer(*this); }

Vec2 PhysicsSystem::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsSystem::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
long PhysicsSystem::stepCount() const { return impl_->steps; }

void PhysicsSystem::add(Rigidbody2D& rb) {
    // A second add is ignored, which keeps the body from being listed twice.
    if (rb.system_) return;
    rb.system_ = this;
    impl_->addBody(rb);
}

void PhysicsSystem::remove(Rigidbody2D& rb) {
    if (rb.system_ != this) return;
    // Removal runs while the body still points at this system; the pointer is cleared afterwards.
    impl_->removeBody(rb);
    rb.system_ = nullptr;
}

void PhysicsSystem::add(Collider2D& c) {
    if (c.system_) return;
    c.system_ = this;
    impl_->addCollider(c);
}

void PhysicsSystem::remove(Collider2D& c) {
    if (c.system_ != this) return;
    impl_->removeCollider(c);
    c.system_ = nullptr;
}

void PhysicsSystem::add(Rigidbody& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    impl_->bodies3d.push_back(&rb);
}

void PhysicsSystem::remove(Rigidbody& rb) {
    if (rb.system_ != this) return;
    std::erase(impl_->bodies3d, &rb);
    rb.system_ = nullptr;
}

void PhysicsSystem::wake(Rigidbody2D& rb, bool awake) {
    if (rb.body_) rb.body_->SetAwake(awake);
}

bool PhysicsSystem::awake(const Rigidbody2D& rb) const { return rb.body_ && rb.body_->IsAwake(); }

void PhysicsSystem::applyForce(Rigidbody2D& rb, Vec2 force) {
    // The `true` wakes a sleeping body, which would otherwise ignore the force.
    if (rb.body_) rb.body_->ApplyForceToCenter(toB2(force), true);
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto set = [&](int x, int y) {
        // Ignoring layers 2 and 5 clears bit 5 of mask 2 and bit 2 of mask 5. Keeping both halves
        // equal lets layersCollide read just one of them.
        std::uint32_t bit = std::uint32_t{1} << y;
        auto& mask = impl_->collideMask[static_cast<size_t>(x)];
        mask = ignore ? (mask & ~bit) : (mask | bit);
    };
    set(a, b);
    set(b, a);
    // Contacts that exist already are filtered again in the next step.
    for (Collider2D* c : impl_->colliders)
        if (c->fixture_) c->fixture_->Refilter();
}

bool PhysicsSystem::layersCollide(int a, int b) const { return impl_->layersCollide(a, b); }

bool PhysicsSystem::touching(const Collider2D& a, const Collider2D& b) const {
    // Solid and trigger contacts have separate keys, so both are looked up. A suspended pair
    // counts as not touching.
    for (bool trigger : {false, true}) {
        auto it = impl_->pairIndex.find(Impl::keyOf(a, b, trigger));
        if (it != impl_->pairIndex.end() && impl_->pairs[it->second].touching) return true;
    }
    return false;
}

void PhysicsSystem::syncTransforms() { impl_->sync(); }

// The order matters. Edits to objects must reach Box2D before the step, and the trigger pass needs
// the poses the step produced. Poses are written back before delivery so callbacks see the new
// state, and delivery comes last, outside Box2D's locked step, so callbacks may add or remove
// bodies.
void PhysicsSystem::fixedStep() {
    Impl& m = *impl_;
    ++m.steps;
    m.integrate3d(Time::fixedDeltaTime);
    m.sync();
    m.world.Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
    m.kinematicTriggerPass();
    m.writeBack();
    m.deliverStep();
}

void PhysicsSystem::endOfFrame() {
    // Sends exits queued outside a step, then frees the ended pairs once no delivery is walking
    // over them.
    impl_->flushExits();
    impl_->collectDead();
}

void PhysicsSystem::componentDestroyed(Component& c) {
    // Exits that name this collider go out while it still exists.
    if (dynamic_cast<Collider2D*>(&c)) impl_->flushExits();
}

}  // namespace host
