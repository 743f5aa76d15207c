#pragma once
// Private to host/physics: the Box2D world behind PhysicsSystem, shared by the
// files that hold its jobs:
//   PhysicsSystem.cpp  the system's phases and what the components call
//   Contacts.cpp       contact pairs, the contact filter and listener, and
//                      the delivery of contact moments
//   Sync.cpp           bodies and colliders kept in step with their objects,
//                      body poses written back, the 3D bodies
//   Queries.cpp        ray casts and overlap queries
//   Picking.cpp        the colliders as the pointer router's second layer
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>

#include <box2d/box2d.h>

#include "host/core/DrawOrder.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"
#include "host/physics/PhysicsSystem.h"

namespace host {

namespace physics_detail {
inline constexpr float kRadToDeg = 180.0f / kPi;
// Half extents below this (world units) make a collider that touches nothing:
// Box2D cannot give a body mass from a shape without area.
inline constexpr float kMinHalfExtent = 0.0005f;
// Bodies and shapes stay within this many units of the origin, and no half
// extent is larger: beyond it Box2D's mass and inertia overflow a float (it
// aborts on a body without inertia) and poses turn into NaN.
inline constexpr float kMaxUnits = 1e5f;
inline constexpr float kFriction = 0.4f;
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kQueryEpsilon = 1e-4f;
inline constexpr float kLongestRay = 1e6f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

inline Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class F>
class QueryFn : public b2QueryCallback {
public:
    explicit QueryFn(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

template <class F>
inline void queryAABB(const b2World& world, const b2AABB& box, F f) {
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

inline b2AABB fixtureBox(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box;
}

inline b2AABB boxAround(Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = {p.x - r, p.y - r};
    box.upperBound = {p.x + r, p.y + r};
    return box;
}

inline int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Top-most (drawn last) first; ties by collider id so results never depend on memory.
inline void sortTopMostFirst(std::vector<Collider2D*>& list, const std::vector<std::uint64_t>& ids) {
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

}  // namespace physics_detail

using namespace physics_detail;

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
        Side side[2];       // side[0] has the lower collider id
        bool touching = false;
        bool suspended = false;  // its fixture was rebuilt; decided after the next step
        bool entered = false;    // Enter was delivered
        bool dead = false;       // ended; erased after the current delivery
        bool manual = false;     // found by the kinematic trigger pass, not by Box2D
        b2Contact* contact = nullptr;
        Collision2D enter;  // seen from side 0, captured when it began
        // Whether a live component on either side handles this pair's stay
        // moment, as worked out at the engine's live version `heardAt`.
        std::uint64_t heardAt = ~std::uint64_t{0};
        bool stayHeard = false;
    };
    struct Exit {
        bool trigger = false;
        Side side[2];
    };
    Engine& engine;
    b2World world{b2Vec2(0, kGravity)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // What the placement of colliders[i] was last made from, when it sits on
    // its body's root object (see syncCollider); `simple` false otherwise.
    struct PlacementInputs {
        Vec2 size;
        Vec2 offset;
        Vec3 scale;
        bool trigger = false;
        bool simple = false;
        bool operator==(const PlacementInputs&) const = default;
    };
    std::vector<PlacementInputs> placementInputs;
    std::vector<std::pair<int, Rigidbody2D*>> movedBuffer;  // writeBack's list, kept between steps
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

    // ------------------------------------------------------------ moments ---

    // Calls `fn` on every live component of `o`. Components added meanwhile are
    // appended to the list and visited too; none is removed before the frame ends.
    template <class Fn>
    void callLive(Object& o, const char* moment, Fn&& fn) {
        const auto& list = o.components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (c->isActiveAndEnabled()) callGuarded(*c, moment, [&] { fn(*c); });
        }
    }

    // ------------------------------------------------------------ pairs ---

    static PairKey keyOf(const Collider2D& a, const Collider2D& b, bool trigger);
    static Side sideOf(Collider2D& c);
    static Vec2 bodyVelocity(const Side& s);
    // The collision seen from side 0, with contact points when `contact` is given.
    static Collision2D collisionInfo(const Pair& p, b2Contact* contact);
    static Collision2D flipped(const Collision2D& c);
    Pair* findPair(const PairKey& key);
    void touchBegin(Collider2D& a, Collider2D& b, bool trigger, b2Contact* contact, bool manual);
    void endPair(Pair& p);
    void touchEnd(const PairKey& key);
    // b2ContactFilter: trigger pairs always meet; solid pairs when their layers collide.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    bool layersCollide(int a, int b) const;
    // b2ContactListener (inside the step, or while Box2D destroys a fixture or body).
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Ends the pairs of `c` that the kinematic trigger pass found (Box2D ends its own).
    void endManualPairs(Collider2D& c);
    // Removes ended pairs; never while contact moments are being delivered.
    void collectDead();

    // --------------------------------------------------------- delivery ---

    static const char* momentName(Moment m, bool trigger);
    // Sends the moment to side i's collider object and, when its body belongs to
    // an ancestor, to the body's object.
    // Whether a live component of the side's collider object or body object
    // handles the contact moment `hook`.
    static bool listens(const Side& self, unsigned hook) {
        auto any = [hook](const Object& o) {
            for (auto& c : o.components())
                if (c->isActiveAndEnabled() && (!c->classDesc() || (c->classDesc()->hooks & hook))) return true;
            return false;
        };
        Collider2D* c = self.collider.get();
        if (!c) return false;
        if (any(c->object())) return true;
        Object* bo = self.bodyObject.get();
        return bo && bo != &c->object() && any(*bo);
    }

    template <class Fn>
    void deliverToSide(const Side& self, const char* moment, Fn&& fn) {
        Collider2D* c = self.collider.get();
        if (!c) return;
        Object& own = c->object();
        callLive(own, moment, fn);
        if (Object* bo = self.bodyObject.get(); bo && bo != &own) callLive(*bo, moment, fn);
    }

    void deliver(Moment m, bool trigger, const Side (&side)[2], const Collision2D* info);
    void flushExits();
    void deliverStep();

    // ------------------------------------------------------------ bodies ---

    void wakeAround(const b2AABB& box);
    void wakeAroundBody(b2Body& b);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void applyMass(Rigidbody2D& rb);
    void syncBody(Rigidbody2D& rb);
    void writeBack();

    // --------------------------------------------------------- colliders ---

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void destroyFixture(Collider2D& c);
    void createFixture(Collider2D& c, const Collider2D::Placement& p);
    static Rigidbody2D* findBody(Object& o);
    static void buildChain(Collider2D& c, Rigidbody2D* rb);
    // Whether the objects from the collider up to its body's object (or to its
    // root) are still linked as they were when it was attached.
    static bool chainIntact(const Collider2D& c);
    // Where the box sits on `rb`'s body (or on its own static body); false when
    // it is too small to place.
    static bool placement(const Collider2D& c, const Rigidbody2D* rb, Collider2D::Placement& p);
    // Whether the collider's scaled shape lies beyond what Box2D can take.
    static bool beyondRange(const Collider2D& c);
    static bool withinRange(float v) { return v >= -kMaxUnits && v <= kMaxUnits; }  // false for NaN
    static float clampToRange(float v, float fallback) {
        return std::isnan(v) ? fallback : std::clamp(v, -kMaxUnits, kMaxUnits);
    }
    static void warnOnce(Rigidbody2D& rb, const std::string& what);
    void syncCollider(Collider2D& c);
    void sync();
    // Box2D pairs nothing without a dynamic body. Triggers on kinematic bodies
    // still report with static and kinematic colliders: this pass finds those.
    void kinematicTriggerPass();

    // ------------------------------------------------------------ 3D ---

    void integrate3d(float dt);

    // ---------------------------------------------------------- queries ---

    // For the queries of namespace physics, which are not friends of the components.
    static std::uint64_t idOf(const Collider2D& c) { return c.id_; }
    static Rigidbody2D* bodyOf(const Collider2D& c) { return c.attached_; }
    // Whether a query with these settings looks at the fixture.
    static bool passes(b2Fixture* f, int layerMask, QueryTriggers triggers);
    // The colliders that overlap `shape` (in world space, inside `box`), top-most first.
    std::vector<Collider2D*> overlapShape(const b2Shape& shape, const b2AABB& box, int layerMask, QueryTriggers t);
};

}  // namespace host
