#include "host/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <set>
#include <unordered_map>

#include <box2d/box2d.h>

#include "host/core/Camera.h"
#include "host/core/DrawOrder.h"
#include "host/core/Engine.h"
#include "host/core/PointerEvent.h"

namespace host {

namespace {

constexpr float kRadToDeg = 180.0f / kPi;
// Half extents below this (world units) make a collider that touches nothing:
// Box2D cannot give a body mass from a shape without area.
constexpr float kMinHalfExtent = 0.0005f;
constexpr float kFriction = 0.4f;
constexpr float kMinMass = 1e-4f;
constexpr float kQueryEpsilon = 1e-4f;
constexpr float kLongestRay = 1e6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class F>
class QueryFn : public b2QueryCallback {
public:
    explicit QueryFn(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

template <class F>
void queryAABB(const b2World& world, const b2AABB& box, F f) {
    QueryFn<F> cb(std::move(f));
    world.QueryAABB(&cb, box);
}

template <class F>
class RayFn : public b2RayCastCallback {
public:
    explicit RayFn(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return f_(fixture, point, normal, fraction);
    }

private:
    F f_;
};

b2AABB fixtureBox(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box;
}

b2AABB boxAround(Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = {p.x - r, p.y - r};
    box.upperBound = {p.x + r, p.y + r};
    return box;
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Top-most (drawn last) first; ties by collider id so results never depend on memory.
void sortTopMostFirst(std::vector<Collider2D*>& list, const std::vector<std::uint64_t>& ids) {
    std::vector<std::pair<DrawRank, size_t>> ranked;
    ranked.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) ranked.emplace_back(drawRank(list[i]->object()), i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& x, const auto& y) {
        if (y.first < x.first) return true;
        if (x.first < y.first) return false;
        return ids[x.second] < ids[y.second];
    });
    std::vector<Collider2D*> out;
    out.reserve(list.size());
    for (auto& r : ranked) out.push_back(list[r.second]);
    list = std::move(out);
}

}  // namespace

// ======================================================================= Impl

struct PhysicsSystem::Impl : public b2ContactListener, public b2ContactFilter {
    using PairKey = Collider2D::PairKey;
    enum class Moment { Enter, Stay, Exit };

    struct Side {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> body;
        Ref<Object> bodyObject;
    };
    // One touching (or lately touching) pair of colliders of one kind.
    struct Pair {
        PairKey key;
        bool used = false;  // the slot holds a pair
        Side side[2];  // side[0] has the lower collider id
        bool touching = false;
        bool suspended = false;  // its fixture was rebuilt; decided after the next step
        bool entered = false;    // Enter was delivered
        bool dead = false;       // ended; erased after the current delivery
        bool manual = false;     // found by the kinematic trigger pass, not by Box2D
        b2Contact* contact = nullptr;
        Collision2D enter;       // seen from side 0, captured when it began
    };
    struct Exit {
        bool trigger = false;
        Side side[2];
    };

    Engine& engine;
    b2World world{b2Vec2(0, kGravity)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody*> bodies3d;
    struct KeyHash {
        size_t operator()(const PairKey& k) const noexcept {
            return std::hash<std::uint64_t>{}((k.a * 0x9E3779B97F4A7C15ull) ^ (k.b << 1) ^ std::uint64_t(k.trigger));
        }
    };
    // Pairs live in slots, visited in slot order, so delivery order depends only
    // on what happened, never on memory addresses.
    std::vector<Pair> pairs;
    std::unordered_map<PairKey, std::uint32_t, KeyHash> pairIndex;
    std::vector<std::uint32_t> freeSlots;
    std::set<PairKey> manualTouching;
    std::vector<Exit> exits;
    int epoch = 0;
    std::uint64_t nextId = 1;
    bool rebuilding = false;
    bool flushing = false;
    bool anySuspended = false;  // some pair waits for the next step to decide
    bool anyDead = false;       // some pair waits for collectDead
    long steps = 0;
    std::array<std::uint32_t, kLayerCount> collideMask{};  // bit b of [a]: layers a and b collide

    Ref<Collider2D> pressed;
    Ref<Object> pressedObject;
    Vec2 lastPointer;

    explicit Impl(Engine& e) : engine(e) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
        collideMask.fill(~std::uint32_t{0});
        // Discrete collision detection: no time-of-impact sub-steps, whose cost
        // grows with the square of the bodies that hit something in a step.
        world.SetContinuousPhysics(false);
    }

    ~Impl() override {
        for (auto* rb : bodies) {
            rb->system_ = nullptr;
            rb->body_ = nullptr;
            rb->colliders_.clear();
            rb->index_ = -1;
        }
        for (auto* c : colliders) {
            c->system_ = nullptr;
            c->fixture_ = nullptr;
            c->staticBody_ = nullptr;
            c->attached_ = nullptr;
            c->placedValid_ = false;
            c->pairs_.clear();
            c->index_ = -1;
        }
        for (auto* rb : bodies3d) rb->system_ = nullptr;
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    // ------------------------------------------------------------ guards ---

    template <class Fn>
    void guarded(Component& c, const char* moment, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            engine.log.error(c.className() + "." + moment + ": " + ex.what());
        } catch (...) {
            engine.log.error(c.className() + "." + moment + ": unknown failure");
        }
    }

    // Calls `fn` on every live component of `o`. Components added meanwhile are
    // appended to the list and visited too; none is removed before the frame ends.
    template <class Fn>
    void callLive(Object& o, const char* moment, Fn&& fn) {
        const auto& list = o.components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (c->isActiveAndEnabled()) guarded(*c, moment, [&] { fn(*c); });
        }
    }

    // ------------------------------------------------------------ pairs ---

    static PairKey keyOf(const Collider2D& a, const Collider2D& b, bool trigger) {
        return a.id_ < b.id_ ? PairKey{a.id_, b.id_, trigger} : PairKey{b.id_, a.id_, trigger};
    }

    static Side sideOf(Collider2D& c) {
        Side s;
        s.collider.reset(&c);
        s.body.reset(c.attached_);
        s.bodyObject.reset(c.attached_ ? c.attached_->gameObject() : nullptr);
        return s;
    }

    static Vec2 bodyVelocity(const Side& s) {
        Rigidbody2D* rb = s.body.get();
        return rb && rb->body_ ? fromB2(rb->body_->GetLinearVelocity()) : Vec2{};
    }

    // The collision seen from side 0, with contact points when `contact` is given.
    static Collision2D collisionInfo(const Pair& p, b2Contact* contact) {
        Collision2D c;
        c.otherCollider = p.side[0].collider.get();
        c.collider = p.side[1].collider.get();
        c.otherRigidbody = p.side[0].body.get();
        c.rigidbody = p.side[1].body.get();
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

    static Collision2D flipped(const Collision2D& c) {
        Collision2D f = c;
        std::swap(f.collider, f.otherCollider);
        std::swap(f.rigidbody, f.otherRigidbody);
        f.relativeVelocity = c.relativeVelocity * -1.0f;
        for (int i = 0; i < f.contactCount; ++i) f.points[size_t(i)].normal = c.points[size_t(i)].normal * -1.0f;
        return f;
    }

    Pair* findPair(const PairKey& key) {
        auto it = pairIndex.find(key);
        return it == pairIndex.end() ? nullptr : &pairs[it->second];
    }

    void touchBegin(Collider2D& a, Collider2D& b, bool trigger, b2Contact* contact, bool manual) {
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
            found = &pairs[slot];
            *found = Pair{};
            found->key = key;
            found->used = true;
        } else if (found->dead) {
            *found = Pair{};
            found->key = key;
            found->used = true;
        }
        Pair& p = *found;
        Collider2D& lo = a.id_ < b.id_ ? a : b;
        Collider2D& hi = a.id_ < b.id_ ? b : a;
        p.side[0] = sideOf(lo);
        p.side[1] = sideOf(hi);
        p.touching = true;
        p.suspended = false;
        p.contact = contact;
        p.manual = manual;
        if (!p.entered && !trigger) p.enter = collisionInfo(p, contact);
    }

    void endPair(Pair& p) {
        if (p.dead) return;
        if (p.entered) exits.push_back({p.key.trigger, {p.side[0], p.side[1]}});
        p.dead = true;
        anyDead = true;
        p.touching = false;
        p.suspended = false;
        p.entered = false;
        p.contact = nullptr;
    }

    void touchEnd(const PairKey& key) {
        Pair* found = findPair(key);
        if (!found || !found->touching) return;
        Pair& p = *found;
        p.touching = false;
        p.contact = nullptr;
        if (rebuilding) {
            p.suspended = true;
            anySuspended = true;
            return;
        }
        endPair(p);
    }

    // b2ContactFilter: trigger pairs always meet; solid pairs when their layers collide.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() || fb->IsSensor()) return true;
        return layersCollide(colliderOf(fa)->object().layer, colliderOf(fb)->object().layer);
    }

    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
        return (collideMask[static_cast<size_t>(a)] >> b) & 1u;
    }

    // b2ContactListener (inside the step, or while Box2D destroys a fixture or body).
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        touchBegin(*colliderOf(fa), *colliderOf(fb), fa->IsSensor() || fb->IsSensor(), contact, false);
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        touchEnd(keyOf(*colliderOf(fa), *colliderOf(fb), fa->IsSensor() || fb->IsSensor()));
    }

    // Ends the pairs of `c` that the kinematic trigger pass found (Box2D ends its own).
    void endManualPairs(Collider2D& c) {
        for (size_t i = 0; i < c.pairs_.size(); ++i) {
            PairKey key = c.pairs_[i];
            Pair* p = findPair(key);
            if (p && p->manual && p->touching) {
                manualTouching.erase(key);
                touchEnd(key);
            }
        }
    }

    // Removes ended pairs; never while contact moments are being delivered.
    void collectDead() {
        if (!anyDead) return;
        anyDead = false;
        for (std::uint32_t i = 0; i < pairs.size(); ++i) {
            Pair& p = pairs[i];
            if (!p.used || !p.dead) continue;
            for (auto& s : p.side)
                if (Collider2D* c = s.collider.get()) std::erase(c->pairs_, p.key);
            manualTouching.erase(p.key);
            pairIndex.erase(p.key);
            p = Pair{};
            freeSlots.push_back(i);
        }
    }

    // --------------------------------------------------------- delivery ---

    static const char* momentName(Moment m, bool trigger) {
        switch (m) {
            case Moment::Enter: return trigger ? "onTriggerEnter" : "onCollisionEnter";
            case Moment::Stay: return trigger ? "onTriggerStay" : "onCollisionStay";
            case Moment::Exit: break;
        }
        return trigger ? "onTriggerExit" : "onCollisionExit";
    }

    // Sends the moment to side i's collider object and, when its body belongs to
    // an ancestor, to the body's object.
    template <class Fn>
    void deliverToSide(const Side& self, const char* moment, Fn&& fn) {
        Collider2D* c = self.collider.get();
        if (!c) return;
        Object& own = c->object();
        callLive(own, moment, fn);
        if (Object* bo = self.bodyObject.get(); bo && bo != &own) callLive(*bo, moment, fn);
    }

    void deliver(Moment m, bool trigger, const Side (&side)[2], const Collision2D* info) {
        const char* name = momentName(m, trigger);
        for (int i = 0; i < 2; ++i) {
            Collider2D* other = side[1 - i].collider.get();
            if (!other || !side[i].collider) continue;
            if (trigger) {
                deliverToSide(side[i], name, [&](Component& c) {
                    if (m == Moment::Enter) c.onTriggerEnter(*other);
                    else if (m == Moment::Stay) c.onTriggerStay(*other);
                    else c.onTriggerExit(*other);
                });
            } else {
                Collision2D col = i == 0 ? *info : flipped(*info);
                deliverToSide(side[i], name, [&](Component& c) {
                    if (m == Moment::Enter) c.onCollisionEnter(col);
                    else if (m == Moment::Stay) c.onCollisionStay(col);
                    else c.onCollisionExit(col);
                });
            }
        }
    }

    void flushExits() {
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
                Vec2 v0 = info.otherRigidbody ? info.otherRigidbody->velocity : Vec2{};
                Vec2 v1 = info.rigidbody ? info.rigidbody->velocity : Vec2{};
                info.relativeVelocity = v1 - v0;
            }
            deliver(Moment::Exit, e.trigger, e.side, &info);
        }
        exits.clear();
        flushing = false;
    }

    void deliverStep() {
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
            if (!p.used || p.dead || !p.touching) continue;
            Moment m = p.entered ? Moment::Stay : Moment::Enter;
            p.entered = true;
            if (p.key.trigger) {
                deliver(m, true, p.side, nullptr);
            } else {
                Collision2D info = m == Moment::Enter ? p.enter : collisionInfo(p, p.contact);
                deliver(m, false, p.side, &info);
            }
            flushExits();
        }
        collectDead();
    }

    // ------------------------------------------------------------ bodies ---

    void wakeAround(const b2AABB& box) {
        queryAABB(world, box, [](b2Fixture* f) {
            f->GetBody()->SetAwake(true);  // no effect on static bodies
            return true;
        });
    }

    void wakeAroundBody(b2Body& b) {
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) wakeAround(fixtureBox(*f));
    }

    void addBody(Rigidbody2D& rb) {
        Object& o = rb.object();
        Vec3 p = o.position();
        float r = o.rotationZ();
        b2BodyDef def;
        def.type = toB2(rb.bodyType);
        def.position = {p.x, p.y};
        def.angle = r * kDegToRad;
        def.linearVelocity = toB2(rb.velocity);
        def.angularVelocity = rb.angularVelocity * kDegToRad;
        def.linearDamping = rb.drag;
        def.angularDamping = rb.angularDrag;
        def.fixedRotation = rb.freezeRotation;
        def.gravityScale = rb.gravityScale;
        def.enabled = rb.simulated;
        rb.body_ = world.CreateBody(&def);
        rb.appliedType_ = rb.bodyType;
        rb.appliedGravityScale_ = rb.gravityScale;
        rb.appliedMass_ = rb.mass;
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
        rb.appliedSimulated_ = rb.simulated;
        rb.appliedFreezeRotation_ = rb.freezeRotation;
        rb.appliedVelocity_ = rb.velocity;
        rb.appliedAngularVelocity_ = rb.angularVelocity;
        rb.placedPosition_ = p;
        rb.placedRotation_ = r;
        rb.placedAngle_ = rb.body_->GetAngle();
        rb.massDirty_ = true;
        rb.index_ = int(bodies.size());
        bodies.push_back(&rb);
        ++epoch;
    }

    void removeBody(Rigidbody2D& rb) {
        ++epoch;
        // Its colliders join another body (or become static) at the next sync;
        // their contacts go on if they still touch then.
        auto attached = rb.colliders_;
        rebuilding = true;
        for (Collider2D* c : attached) {
            destroyFixture(*c);
            c->attached_ = nullptr;
            c->attachEpoch_ = -1;
        }
        rebuilding = false;
        rb.colliders_.clear();
        world.DestroyBody(rb.body_);
        rb.body_ = nullptr;
        Rigidbody2D* last = bodies.back();
        bodies[size_t(rb.index_)] = last;
        last->index_ = rb.index_;
        bodies.pop_back();
        rb.index_ = -1;
    }

    void applyMass(Rigidbody2D& rb) {
        rb.massDirty_ = false;
        rb.appliedMass_ = rb.mass;
        b2Body* b = rb.body_;
        if (b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        float m = std::max(rb.mass, kMinMass);
        if (md.mass > 0) {
            md.I *= m / md.mass;  // inertia about the body origin scales with the mass
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = m;
        b->SetMassData(&md);
    }

    void syncBody(Rigidbody2D& rb) {
        b2Body* b = rb.body_;
        bool touched = false;
        if (rb.bodyType != rb.appliedType_) {
            rebuilding = true;
            for (Collider2D* c : rb.colliders_) endManualPairs(*c);
            b->SetType(toB2(rb.bodyType));
            rebuilding = false;
            rb.appliedType_ = rb.bodyType;
            rb.massDirty_ = true;
            touched = true;
        }
        if (rb.simulated != rb.appliedSimulated_) {
            if (!rb.simulated)
                for (Collider2D* c : rb.colliders_) endManualPairs(*c);
            b->SetEnabled(rb.simulated);
            rb.appliedSimulated_ = rb.simulated;
            touched = true;
        }
        if (rb.gravityScale != rb.appliedGravityScale_) {
            b->SetGravityScale(rb.gravityScale);
            rb.appliedGravityScale_ = rb.gravityScale;
            touched = true;
        }
        if (rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
            b->SetLinearDamping(rb.drag);
            b->SetAngularDamping(rb.angularDrag);
            rb.appliedDrag_ = rb.drag;
            rb.appliedAngularDrag_ = rb.angularDrag;
            touched = true;
        }
        if (rb.freezeRotation != rb.appliedFreezeRotation_) {
            b->SetFixedRotation(rb.freezeRotation);
            rb.appliedFreezeRotation_ = rb.freezeRotation;
            rb.massDirty_ = true;
            touched = true;
        }
        if (rb.mass != rb.appliedMass_) {
            rb.massDirty_ = true;
            touched = true;
        }
        if (rb.velocity != rb.appliedVelocity_) {
            b->SetLinearVelocity(toB2(rb.velocity));
            rb.appliedVelocity_ = rb.velocity;
            rb.velocitySet_ = true;
            touched = true;
        }
        if (rb.angularVelocity != rb.appliedAngularVelocity_) {
            b->SetAngularVelocity(rb.angularVelocity * kDegToRad);
            rb.appliedAngularVelocity_ = rb.angularVelocity;
            rb.velocitySet_ = true;
            touched = true;
        }

        Object& o = rb.object();
        Vec3 p = o.position();
        float r = o.rotationZ();
        if (p.x != rb.placedPosition_.x || p.y != rb.placedPosition_.y || r != rb.placedRotation_) {
            bool isStatic = b->GetType() == b2_staticBody;
            if (isStatic) wakeAroundBody(*b);
            float angle = r != rb.placedRotation_ ? r * kDegToRad : b->GetAngle();
            b->SetTransform({p.x, p.y}, angle);
            if (isStatic) wakeAroundBody(*b);
            if (b->GetType() == b2_dynamicBody && !rb.velocitySet_) {
                b->SetLinearVelocity({0, 0});
                b->SetAngularVelocity(0);
                rb.velocity = rb.appliedVelocity_ = {};
                rb.angularVelocity = rb.appliedAngularVelocity_ = 0;
            }
            rb.placedPosition_ = p;
            rb.placedRotation_ = r;
            rb.placedAngle_ = angle;
            touched = true;
        }
        if (touched) b->SetAwake(true);
    }

    void writeBack() {
        std::vector<std::pair<int, Rigidbody2D*>> moved;
        bool mixedDepths = false;
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            if (b->IsAwake()) {
                int d = depthOf(rb->object());
                if (!moved.empty() && moved.front().first != d) mixedDepths = true;
                moved.emplace_back(d, rb);
            }
            rb->velocity = rb->appliedVelocity_ = fromB2(b->GetLinearVelocity());
            rb->angularVelocity = rb->appliedAngularVelocity_ = b->GetAngularVelocity() * kRadToDeg;
        }
        // Parents first, so a body under another body's object lands where Box2D put it.
        if (mixedDepths)
            std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [depth, rb] : moved) {
            b2Body* b = rb->body_;
            Object& o = rb->object();
            const b2Vec2& bp = b->GetPosition();
            o.setPosition({bp.x, bp.y, o.position().z});
            if (b->GetAngle() != rb->placedAngle_) {
                o.setRotationZ(b->GetAngle() * kRadToDeg);
                rb->placedAngle_ = b->GetAngle();
            }
        }
        for (auto& [depth, rb] : moved) {
            rb->placedPosition_ = rb->object().position();
            rb->placedRotation_ = rb->object().rotationZ();
        }
        for (Rigidbody2D* rb : bodies) rb->velocitySet_ = false;
    }

    // --------------------------------------------------------- colliders ---

    void addCollider(Collider2D& c) {
        if (c.id_ == 0) c.id_ = nextId++;
        c.attachEpoch_ = -1;
        c.attached_ = nullptr;
        c.placedValid_ = false;
        c.index_ = int(colliders.size());
        colliders.push_back(&c);
    }

    void removeCollider(Collider2D& c) {
        destroyFixture(c);
        for (size_t i = 0; i < c.pairs_.size(); ++i) {
            Pair* p = findPair(c.pairs_[i]);
            if (!p) continue;
            manualTouching.erase(p->key);
            endPair(*p);
        }
        if (c.staticBody_) {
            world.DestroyBody(c.staticBody_);
            c.staticBody_ = nullptr;
        }
        if (c.attached_) std::erase(c.attached_->colliders_, &c);
        c.attached_ = nullptr;
        c.chain_.clear();
        c.attachEpoch_ = -1;
        Collider2D* last = colliders.back();
        colliders[size_t(c.index_)] = last;
        last->index_ = c.index_;
        colliders.pop_back();
        c.index_ = -1;
        if (pressed.get() == &c) pressed.reset();
    }

    void destroyFixture(Collider2D& c) {
        if (!c.fixture_) return;
        b2Body* body = c.fixture_->GetBody();
        b2AABB box = fixtureBox(*c.fixture_);
        endManualPairs(c);
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        c.placedValid_ = false;
        wakeAround(box);  // what rested on it falls
        if (c.attached_) c.attached_->massDirty_ = true;
    }

    void createFixture(Collider2D& c, const Collider2D::Placement& p) {
        b2Body* body = nullptr;
        if (c.attached_) {
            body = c.attached_->body_;
            c.attached_->massDirty_ = true;
        } else {
            if (!c.staticBody_) {
                Object& o = c.object();
                b2BodyDef def;
                def.type = b2_staticBody;
                c.placedPosition_ = o.position();
                c.placedRotation_ = o.rotationZ();
                def.position = {c.placedPosition_.x, c.placedPosition_.y};
                def.angle = c.placedRotation_ * kDegToRad;
                c.staticBody_ = world.CreateBody(&def);
            }
            body = c.staticBody_;
        }
        b2PolygonShape shape;
        shape.SetAsBox(p.half.x, p.half.y, toB2(p.center), p.angle);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = kFriction;
        fd.restitution = 0;
        fd.isSensor = p.sensor;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixture_ = body->CreateFixture(&fd);
        c.placed_ = p;
        c.placedValid_ = true;
        // Box2D only looks at pairs with an awake moving body; wake the ones around.
        wakeAround(fixtureBox(*c.fixture_));
    }

    static Rigidbody2D* findBody(Object& o) {
        for (Object* x = &o; x; x = x->parent())
            for (auto& comp : x->components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
        return nullptr;
    }

    static void buildChain(Collider2D& c, Rigidbody2D* rb) {
        c.chain_.clear();
        for (Object* o = c.gameObject(); o; o = o->parent()) {
            c.chain_.push_back(o);
            if (rb && o == rb->gameObject()) break;
        }
    }

    // Whether the objects from the collider up to its body's object (or to its
    // root) are still linked as they were when it was attached.
    static bool chainIntact(const Collider2D& c) {
        const auto& ch = c.chain_;
        if (ch.empty() || ch.front() != c.gameObject()) return false;
        for (size_t i = 0; i + 1 < ch.size(); ++i)
            if (ch[i]->parent() != ch[i + 1]) return false;
        return c.attached_ || ch.back()->parent() == nullptr;
    }

    // Where the box sits on `rb`'s body (or on its own static body); false when
    // it is too small to place.
    static bool placement(const Collider2D& c, const Rigidbody2D* rb, Collider2D::Placement& p) {
        const Object& o = c.object();
        Vec2 size = c.shapeSize();
        Vec3 s = o.lossyScale();
        p.half = {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
        if (!(p.half.x >= kMinHalfExtent && p.half.y >= kMinHalfExtent) || !std::isfinite(p.half.x) ||
            !std::isfinite(p.half.y))
            return false;
        p.sensor = c.isTrigger;
        if (!rb || rb->gameObject() == &o) {
            p.center = {c.offset.x * s.x, c.offset.y * s.y};
            p.angle = 0;
            return true;
        }
        const Object& bo = rb->object();
        Vec3 w = o.transformPoint(Vec3(c.offset)) - bo.position();
        float br = bo.rotationZ() * kDegToRad;
        float cs = std::cos(br), sn = std::sin(br);
        p.center = {cs * w.x + sn * w.y, -sn * w.x + cs * w.y};
        p.angle = (o.rotationZ() - bo.rotationZ()) * kDegToRad;
        return true;
    }

    void syncCollider(Collider2D& c) {
        Rigidbody2D* rb = c.attached_;
        if (c.attachEpoch_ != epoch || !chainIntact(c)) {
            rb = findBody(c.object());
            buildChain(c, rb);
            c.attachEpoch_ = epoch;
        }
        Collider2D::Placement p;
        bool valid = placement(c, rb, p);
        if (rb != c.attached_ || valid != c.placedValid_ || (valid && !(p == c.placed_))) {
            rebuilding = true;
            destroyFixture(c);
            if (rb != c.attached_) {
                if (c.attached_) std::erase(c.attached_->colliders_, &c);
                if (rb) {
                    rb->colliders_.push_back(&c);
                    if (c.staticBody_) {
                        world.DestroyBody(c.staticBody_);
                        c.staticBody_ = nullptr;
                    }
                }
                c.attached_ = rb;
            }
            rebuilding = false;
            if (valid) createFixture(c, p);
        }
        if (!c.attached_ && c.staticBody_) {
            Object& o = c.object();
            Vec3 pos = o.position();
            float r = o.rotationZ();
            if (pos.x != c.placedPosition_.x || pos.y != c.placedPosition_.y || r != c.placedRotation_) {
                wakeAroundBody(*c.staticBody_);
                c.staticBody_->SetTransform({pos.x, pos.y}, r * kDegToRad);
                wakeAroundBody(*c.staticBody_);
                c.placedPosition_ = pos;
                c.placedRotation_ = r;
            }
        }
    }

    void sync() {
        for (Rigidbody2D* rb : bodies) syncBody(*rb);
        for (Collider2D* c : colliders) syncCollider(*c);
        for (Rigidbody2D* rb : bodies)
            if (rb->massDirty_) applyMass(*rb);
    }

    // Box2D pairs nothing without a dynamic body. Triggers on kinematic bodies
    // still report with static and kinematic colliders: this pass finds those.
    void kinematicTriggerPass() {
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
                    if (gb->GetType() == b2_kinematicBody && cg->id_ < cf->id_) return true;  // seen from cg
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
        for (auto& [a, b] : begun) touchBegin(*a, *b, true, nullptr, true);
    }

    // ------------------------------------------------------------ 3D ---

    void integrate3d(float dt) {
        for (Rigidbody* rb : bodies3d) {
            Vec3 dv = rb->velocityChange_ + rb->acceleration_ * dt;
            rb->velocityChange_ = {};
            rb->acceleration_ = {};
            if (rb->isKinematic) continue;
            Vec3 v = rb->velocity + dv;
            if (rb->useGravity) v.y += kGravity * dt;
            if (rb->drag > 0) v = v * std::max(0.0f, 1.0f - rb->drag * dt);
            rb->velocity = v;
            Object& o = rb->object();
            o.setPosition(o.position() + v * dt);
        }
    }

    // ---------------------------------------------------------- queries ---

    static bool passes(b2Fixture* f, int layerMask, QueryTriggers triggers) {
        if (triggers == QueryTriggers::Ignore && f->IsSensor()) return false;
        int layer = colliderOf(f)->object().layer;
        return layer >= 0 && layer < 32 && ((unsigned(layerMask) >> unsigned(layer)) & 1u);
    }

    std::vector<Collider2D*> overlapShape(const b2Shape& shape, const b2AABB& box, int layerMask, QueryTriggers t) {
        std::vector<Collider2D*> out;
        std::vector<std::uint64_t> ids;
        b2Transform identity;
        identity.SetIdentity();
        queryAABB(world, box, [&](b2Fixture* f) {
            if (passes(f, layerMask, t) &&
                b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
                out.push_back(colliderOf(f));
                ids.push_back(colliderOf(f)->id_);
            }
            return true;
        });
        sortTopMostFirst(out, ids);
        return out;
    }

    // ---------------------------------------------------------- pointer ---

    Vec2 screenToWorld(Vec2 screen) const {
        if (Camera* cam = Camera::main()) return cam->screenToWorldPoint(Vec3(screen)).xy();
        // No main camera: the default view, orthographic size 5 around the origin.
        Vec2 size = engine.input.screenSize;
        float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
        return {(screen.x / size.x * 2 - 1) * 5 * aspect, (screen.y / size.y * 2 - 1) * 5};
    }
};

// ============================================================ PhysicsSystem

PhysicsSystem::PhysicsSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    // Components that went live before the system existed.
    for (Component* c : engine.liveComponents()) {
        if (!c) continue;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) add(*rb);
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) add(*rb);
    }
    for (Component* c : engine.liveComponents())
        if (auto* col = c ? dynamic_cast<Collider2D*>(c) : nullptr) add(*col);
}

PhysicsSystem::~PhysicsSystem() = default;

Vec2 PhysicsSystem::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsSystem::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
long PhysicsSystem::stepCount() const { return impl_->steps; }

void PhysicsSystem::add(Rigidbody2D& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    impl_->addBody(rb);
}

void PhysicsSystem::remove(Rigidbody2D& rb) {
    if (rb.system_ != this) return;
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
    if (rb.body_) rb.body_->ApplyForceToCenter(toB2(force), true);
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto set = [&](int x, int y) {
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
    for (bool trigger : {false, true}) {
        auto it = impl_->pairIndex.find(Impl::keyOf(a, b, trigger));
        if (it != impl_->pairIndex.end() && impl_->pairs[it->second].touching) return true;
    }
    return false;
}

void PhysicsSystem::syncTransforms() { impl_->sync(); }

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
    impl_->flushExits();
    impl_->collectDead();
}

void PhysicsSystem::componentDestroyed(Component& c) {
    // Exits that name this collider go out while it still exists.
    if (dynamic_cast<Collider2D*>(&c)) impl_->flushExits();
}

void PhysicsSystem::pointerEvents() {
    Impl& m = *impl_;
    Input& in = m.engine.input;
    Vec2 screen = in.pointerPosition();
    auto event = [&](Vec2 delta) {
        PointerEvent e;
        e.screenPosition = screen;
        e.worldPosition = m.screenToWorld(screen);
        e.pointerId = in.touches().empty() ? 0 : in.touches().front().fingerId;
        e.delta = delta;
        return e;
    };
    if (in.pointerPressed()) {
        m.pressed.reset();
        m.pressedObject.reset();
        if (in.pointerOverUI) return;
        Collider2D* hit = overlapPoint(m.screenToWorld(screen));
        if (!hit) return;
        m.pressed.reset(hit);
        m.pressedObject.reset(hit->gameObject());
        m.lastPointer = screen;
        PointerEvent e = event({});
        m.callLive(hit->object(), "onPointerDown", [&](Component& c) { c.onPointerDown(e); });
        return;
    }
    Object* target = m.pressedObject.get();
    if (!target) return;
    if (in.pointerHeld()) {
        PointerEvent e = event(screen - m.lastPointer);
        m.lastPointer = screen;
        m.callLive(*target, "onPointerDrag", [&](Component& c) { c.onPointerDrag(e); });
    } else if (in.pointerReleased()) {
        PointerEvent e = event(screen - m.lastPointer);
        Collider2D* pressed = m.pressed.get();
        m.pressed.reset();
        m.pressedObject.reset();
        m.callLive(*target, "onPointerUp", [&](Component& c) { c.onPointerUp(e); });
        if (pressed && pressed->system_ && overlapPoint(e.worldPosition) == pressed)
            m.callLive(*target, "onPointerClick", [&](Component& c) { c.onPointerClick(e); });
    }
}

// ---------------------------------------------------------------- queries ---

std::vector<RaycastHit2D> PhysicsSystem::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                    QueryTriggers triggers) {
    Impl& m = *impl_;
    m.sync();
    std::vector<RaycastHit2D> hits;
    float len = direction.length();
    Vec2 dir = len > 0 ? direction / len : Vec2{};
    float reach = std::isfinite(distance) ? std::min(distance, kLongestRay) : kLongestRay;

    b2Vec2 o = toB2(origin);
    queryAABB(m.world, boxAround(origin, kQueryEpsilon), [&](b2Fixture* f) {
        if (Impl::passes(f, layerMask, triggers) && f->TestPoint(o)) {
            Collider2D* c = colliderOf(f);
            hits.push_back({c, origin, dir * -1.0f, 0, 0, c->attached_});
        }
        return true;
    });
    size_t inside = hits.size();
    if (len > 0 && reach > 0) {
        b2Vec2 end = toB2(origin + dir * reach);
        RayFn ray([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            if (!Impl::passes(f, layerMask, triggers)) return -1;
            Collider2D* c = colliderOf(f);
            for (size_t i = 0; i < inside; ++i)
                if (hits[i].collider == c) return 1;
            hits.push_back({c, fromB2(point), fromB2(normal), fraction * reach, fraction, c->attached_});
            return 1;  // keep going: every hit is wanted
        });
        m.world.RayCast(&ray, o, end);
    }

    std::vector<std::pair<DrawRank, size_t>> ranked;
    ranked.reserve(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) ranked.emplace_back(drawRank(hits[i].collider->object()), i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& x, const auto& y) {
        const RaycastHit2D& a = hits[x.second];
        const RaycastHit2D& b = hits[y.second];
        if (a.distance != b.distance) return a.distance < b.distance;
        if (y.first < x.first) return true;
        if (x.first < y.first) return false;
        return a.collider->id_ < b.collider->id_;
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (auto& r : ranked) out.push_back(hits[r.second]);
    return out;
}

RaycastHit2D PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                    QueryTriggers triggers) {
    auto hits = raycastAll(origin, direction, distance, layerMask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsSystem::overlapPointAll(Vec2 point, int layerMask, QueryTriggers triggers) {
    Impl& m = *impl_;
    m.sync();
    std::vector<Collider2D*> out;
    std::vector<std::uint64_t> ids;
    b2Vec2 p = toB2(point);
    queryAABB(m.world, boxAround(point, kQueryEpsilon), [&](b2Fixture* f) {
        if (Impl::passes(f, layerMask, triggers) && f->TestPoint(p)) {
            out.push_back(colliderOf(f));
            ids.push_back(colliderOf(f)->id_);
        }
        return true;
    });
    sortTopMostFirst(out, ids);
    return out;
}

Collider2D* PhysicsSystem::overlapPoint(Vec2 point, int layerMask, QueryTriggers triggers) {
    auto all = overlapPointAll(point, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsSystem::overlapAreaAll(Vec2 a, Vec2 b, int layerMask, QueryTriggers triggers) {
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return overlapBoxAll((lo + hi) / 2, hi - lo, 0, layerMask, triggers);
}

Collider2D* PhysicsSystem::overlapArea(Vec2 a, Vec2 b, int layerMask, QueryTriggers triggers) {
    auto all = overlapAreaAll(a, b, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsSystem::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask,
                                                      QueryTriggers triggers) {
    Impl& m = *impl_;
    m.sync();
    float hx = std::max(std::fabs(size.x) / 2, kQueryEpsilon);
    float hy = std::max(std::fabs(size.y) / 2, kQueryEpsilon);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, toB2(center), angleDegrees * kDegToRad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    return m.overlapShape(shape, box, layerMask, triggers);
}

Collider2D* PhysicsSystem::overlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask,
                                      QueryTriggers triggers) {
    auto all = overlapBoxAll(center, size, angleDegrees, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

}  // namespace host
