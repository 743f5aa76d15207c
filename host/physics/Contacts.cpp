// Contact pairs and the delivery of contact moments (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

namespace host {

// ------------------------------------------------------------- pairs ---

auto PhysicsSystem::Impl::keyOf(const Collider2D& a, const Collider2D& b, bool trigger) -> PairKey {
    // The lower id goes first, so ids 7 and 3 give the same key in either argument order. The
    // trigger flag is part of the key: a solid pair and a trigger pair of the same two colliders
    // are separate entries.
    return a.id_ < b.id_ ? PairKey{a.id_, b.id_, trigger} : PairKey{b.id_, a.id_, trigger};
}

// Sides hold Refs because a queued exit can outlast the collider or body it names; delivery tests
// them for null. The body's object is kept separately from the body component.
auto PhysicsSystem::Impl::sideOf(Collider2D& c) -> Side {
    Side s;
    s.collider.reset(&c);
    s.body.reset(c.attached_);
    s.bodyObject.reset(c.attached_ ? c.attached_->gameObject() : nullptr);
    return s;
}

Vec2 PhysicsSystem::Impl::bodyVelocity(const Side& s) {
    Rigidbody2D* rb = s.body.get();
    // Read from the Box2D body because contacts begin inside the step, before writeBack has run.
    return rb && rb->body_ ? fromB2(rb->body_->GetLinearVelocity()) : Vec2{};
}

Collision2D PhysicsSystem::Impl::collisionInfo(const Pair& p, b2Contact* contact) {
    Collision2D c;
    c.otherCollider = p.side[0].collider.get();
    c.collider = p.side[1].collider.get();
    c.otherRigidbody = p.side[0].body.get();
    c.rigidbody = p.side[1].body.get();
    // If side 0 falls at (0, -3) onto something still, this is (0, 3): side 1's motion as seen
    // from side 0.
    c.relativeVelocity = bodyVelocity(p.side[1]) - bodyVelocity(p.side[0]);
    if (contact) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; ours points at side 0.
        bool aIsSide0 = colliderOf(contact->GetFixtureA()) == c.otherCollider;
        Vec2 n = fromB2(wm.normal);
        if (aIsSide0) n = n * -1.0f;
        c.contactCount = std::min(contact->GetManifold()->pointCount, int32(c.points.size()));
        for (int i = 0; i < c.contactCount; ++i) c.points[size_t(i)] = {fromB2(wm.points[i]), n, wm.separations[i]};
    }
    return c;
}

// Gives side 1's view of a collision recorded from side 0. Contact positions and separations are
// the same from both sides, so only the roles, the velocity and the normals change.
Collision2D PhysicsSystem::Impl::flipped(const Collision2D& c) {
    Collision2D f = c;
    std::swap(f.collider, f.otherCollider);
    std::swap(f.rigidbody, f.otherRigidbody);
    f.relativeVelocity = c.relativeVelocity * -1.0f;
    for (int i = 0; i < f.contactCount; ++i) f.points[size_t(i)].normal = c.points[size_t(i)].normal * -1.0f;
    return f;
}

// The result may be a dead pair, which stays indexed until collectDead. The pointer is good only
// until pairs grows, since that can move the slots.
auto PhysicsSystem::Impl::findPair(const PairKey& key) -> Pair* {
    auto it = pairIndex.find(key);
    return it == pairIndex.end() ? nullptr : &pairs[it->second];
}

// Handles three cases: an unknown pair takes a slot, a dead one is restarted in place, and a live
// or suspended one is refreshed. The last keeps `entered`, so a rebuilt fixture that still touches
// causes neither an Exit nor a second Enter.
void PhysicsSystem::Impl::touchBegin(Collider2D& a, Collider2D& b, bool trigger, b2Contact* contact, bool manual) {
    PairKey key = keyOf(a, b, trigger);
    Pair* found = findPair(key);
    if (!found) {
        std::uint32_t slot;
        if (freeSlots.empty()) {
            slot = std::uint32_t(pairs.size());
            pairs.emplace_back();
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        pairIndex.emplace(key, slot);
        a.pairs_.push_back(key);
        b.pairs_.push_back(key);
        // Taken only after emplace_back, which may have moved the whole vector.
        found = &pairs[slot];
        *found = Pair{};
        found->key = key;
        found->used = true;
    } else if (found->dead) {
        *found = Pair{};
        // The slot and its index entry still stand, so no key is pushed again. Clearing `entered`
        // gives the pair a fresh Enter, after the Exit that endPair queued if the old contact had
        // been announced.
        found->key = key;
        found->used = true;
    }
    Pair& p = *found;
    Collider2D& lo = a.id_ < b.id_ ? a : b;
    Collider2D& hi = a.id_ < b.id_ ? b : a;
    p.side[0] = sideOf(lo);
    p.side[1] = sideOf(hi);
    p.heardAt = ~std::uint64_t{0};  // the sides may be others now
    p.touching = true;
    p.suspended = false;
    p.contact = contact;
    p.manual = manual;
    // Captured now because Box2D reports new contacts before it solves velocities. By delivery
    // time the bodies may already have bounced or stopped, and the impact velocity would be gone.
    if (!p.entered && !trigger) p.enter = collisionInfo(p, contact);
}

// A pair that began and ended before its Enter was delivered leaves no trace: no Exit is queued.
// The slot is only marked, because deliverStep may be walking over it.
void PhysicsSystem::Impl::endPair(Pair& p) {
    if (p.dead) return;
    if (p.entered) exits.push_back({p.key.trigger, {p.side[0], p.side[1]}});
    p.dead = true;
    anyDead = true;
    p.touching = false;
    p.suspended = false;
    p.entered = false;
    p.contact = nullptr;
}

void PhysicsSystem::Impl::touchEnd(const PairKey& key) {
    Pair* found = findPair(key);
    // Lets a repeated end, or one for a pair already dead, pass without a second Exit.
    if (!found || !found->touching) return;
    Pair& p = *found;
    p.touching = false;
    p.contact = nullptr;
    // Destroying a fixture to replace it also ends its contacts. The verdict waits for the next
    // step: touchBegin clears the suspension if the new fixture touches, otherwise deliverStep
    // ends the pair.
    if (rebuilding) {
        p.suspended = true;
        anySuspended = true;
        return;
    }
    endPair(p);
}

bool PhysicsSystem::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    if (fa->IsSensor() || fb->IsSensor()) return true;
    return layersCollide(colliderOf(fa)->object().layer, colliderOf(fb)->object().layer);
}

bool PhysicsSystem::Impl::layersCollide(int a, int b) const {
    // Layers outside the table collide with everything; the check also keeps the index and the
    // shift in range.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collideMask[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSystem::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    touchBegin(*colliderOf(fa), *colliderOf(fb), fa->IsSensor() || fb->IsSensor(), contact, false);
}

void PhysicsSystem::Impl::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // The key must match the one made at begin, so a fixture's sensor flag must not change while a
    // contact lasts.
    touchEnd(keyOf(*colliderOf(fa), *colliderOf(fb), fa->IsSensor() || fb->IsSensor()));
}

void PhysicsSystem::Impl::endManualPairs(Collider2D& c) {
    for (size_t i = 0; i < c.pairs_.size(); ++i) {
        PairKey key = c.pairs_[i];
        Pair* p = findPair(key);
        if (p && p->manual && p->touching) {
            // Forgetting the key lets the next kinematic pass begin the pair again if the two
            // still overlap.
            manualTouching.erase(key);
            touchEnd(key);
        }
    }
}

void PhysicsSystem::Impl::collectDead() {
    if (!anyDead) return;
    anyDead = false;
    for (std::uint32_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        if (!p.used || !p.dead) continue;
        for (auto& s : p.side)
            if (Collider2D* c = s.collider.get()) std::erase(c->pairs_, p.key);
        manualTouching.erase(p.key);
        pairIndex.erase(p.key);
        // The reset comes last because the lines above still need the key. It also drops the
        // slot's Refs before the slot is offered for reuse.
        p = Pair{};
        freeSlots.push_back(i);
    }
}

// Builds the full set of overlaps for this step and compares it with the last one: keys that
// vanished end, new ones begin. Pairs with a dynamic body are left out, since Box2D reports those
// itself.
void PhysicsSystem::Impl::kinematicTriggerPass() {
    std::set<PairKey> now;
    std::vector<std::pair<Collider2D*, Collider2D*>> begun;
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = colliderOf(f);
            queryAABB(world, f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* gb = g->GetBody();
                if (gb == b || gb->GetType() == b2_dynamicBody) return true;
                if (!f->IsSensor() && !g->IsSensor()) return true;
                Collider2D* cg = colliderOf(g);
                // Two kinematic bodies find each other from both sides. With ids 4 and 9, the pair
                // is kept when the search starts from 4 and skipped when it starts from 9.
                if (gb->GetType() == b2_kinematicBody && cg->id_ < cf->id_) return true;  // seen from cg
                // The query compares only bounding boxes, so rotated shapes that merely come close
                // are rejected here.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, b->GetTransform(), gb->GetTransform()))
                    return true;
                PairKey key = keyOf(*cf, *cg, true);
                if (now.insert(key).second && !manualTouching.count(key)) begun.emplace_back(cf, cg);
                return true;
            });
        }
    }
    for (const PairKey& key : manualTouching)
        if (!now.count(key)) touchEnd(key);
    manualTouching = std::move(now);
    // Begun after the queries and after the ends, with no Box2D contact to point to.
    for (auto& [a, b] : begun) touchBegin(*a, *b, true, nullptr, true);
}

// ---------------------------------------------------------- delivery ---

const char* PhysicsSystem::Impl::momentName(Moment m, bool trigger) {
    switch (m) {
        case Moment::Enter: return trigger ? "onTriggerEnter" : "onCollisionEnter";
        case Moment::Stay: return trigger ? "onTriggerStay" : "onCollisionStay";
        case Moment::Exit: break;
    }
    return trigger ? "onTriggerExit" : "onCollisionExit";
}

void PhysicsSystem::Impl::deliver(Moment m, bool trigger, const Side (&side)[2], const Collision2D* info) {
    const char* name = momentName(m, trigger);
    for (int i = 0; i < 2; ++i) {
        Collider2D* other = side[1 - i].collider.get();
        // Tested again for each side, because a callback on side 0 may have removed a collider.
        // `info` may be null only for triggers.
        if (!other || !side[i].collider) continue;
        if (trigger) {
            deliverToSide(side[i], name, [&](Component& c) {
                if (m == Moment::Enter)
                    c.onTriggerEnter(*other);
                else if (m == Moment::Stay)
                    c.onTriggerStay(*other);
                else
                    c.onTriggerExit(*other);
            });
        } else {
            // Each side finds itself in otherCollider and the other party in collider.
            Collision2D col = i == 0 ? *info : flipped(*info);
            deliverToSide(side[i], name, [&](Component& c) {
                if (m == Moment::Enter)
                    c.onCollisionEnter(col);
                else if (m == Moment::Stay)
                    c.onCollisionStay(col);
                else
                    c.onCollisionExit(col);
            });
        }
    }
}

void PhysicsSystem::Impl::flushExits() {
    // A callback may lead back here. The nested call returns at once, and the outer loop sends
    // whatever was appended, since it rereads the size on each turn.
    if (flushing) return;
    flushing = true;
    for (size_t i = 0; i < exits.size(); ++i) {
        Exit e = exits[i];  // callbacks may append
        Collision2D info;
        if (!e.trigger) {
            info.otherCollider = e.side[0].collider.get();
            info.collider = e.side[1].collider.get();
            info.otherRigidbody = e.side[0].body.get();
            info.rigidbody = e.side[1].body.get();
            // The component's own velocity is used, as the Box2D body may no longer exist when an
            // exit goes out.
            Vec2 v0 = info.otherRigidbody ? info.otherRigidbody->velocity : Vec2{};
            Vec2 v1 = info.rigidbody ? info.rigidbody->velocity : Vec2{};
            info.relativeVelocity = v1 - v0;
        }
        deliver(Moment::Exit, e.trigger, e.side, &info);
    }
    exits.clear();
    flushing = false;
}

void PhysicsSystem::Impl::deliverStep() {
    // Rebuilt fixtures that no longer touch after the step end now.
    if (anySuspended) {
        anySuspended = false;
        for (Pair& p : pairs)
            if (p.used && p.suspended && !p.touching) endPair(p);
    }
    flushExits();
    // No pair is added or removed while these run (only the step adds pairs
    // and only collectDead removes them), so the slots stay where they are.
    for (size_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        // Checked on arrival because an earlier callback in this loop may have ended the pair.
        if (!p.used || p.dead || !p.touching) continue;
        Moment m = p.entered ? Moment::Stay : Moment::Enter;
        // Set before the callbacks run, so that a pair ended by its own Enter handler still gets
        // its Exit.
        p.entered = true;
        // Most touching pairs (things resting on the floor) have nobody to tell
        // that they still touch: no message is made for them. Who listens is
        // looked at again only after some component came alive or went.
        if (m == Moment::Stay) {
            if (p.heardAt != engine.liveVersion()) {
                unsigned hook = p.key.trigger ? kHookTriggerStay : kHookCollisionStay;
                p.stayHeard = listens(p.side[0], hook) || listens(p.side[1], hook);
                p.heardAt = engine.liveVersion();
            }
            if (!p.stayHeard) continue;
        }
        if (p.key.trigger) {
            deliver(m, true, p.side, nullptr);
        } else {
            // Enter uses the snapshot from the moment of impact; Stay is worked out from the
            // contact as it is now.
            Collision2D info = m == Moment::Enter ? p.enter : collisionInfo(p, p.contact);
            deliver(m, false, p.side, &info);
        }
        // Exits caused by these callbacks go out before the next pair is handled.
        flushExits();
    }
    collectDead();
}

}  // namespace host
