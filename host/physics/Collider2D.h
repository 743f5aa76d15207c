#pragma once
// 2D colliders and what contact moments receive.
//
// A collider joins the body of its nearest live Rigidbody2D on its own object
// or an ancestor (one compound body, its fixture placed by its transform
// relative to the body's object); without one it is a static collider. Its
// size and offset are in the object's local units and scale with lossyScale,
// so colliders on UI objects work in world units like any other. A trigger is
// a sensor: it reports contacts and pushes nothing. A collider whose scaled
// size is (nearly) zero in either direction touches nothing and is found by
// no query.
#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Reflection.h"

class b2Body;
class b2Fixture;

namespace host {

class Object;
class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  // centre of the shape in the object's local units

    // The body this collider belongs to (none for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the shape, from the object's current transform.
    Rect bounds() const;
    // Whether the world point lies inside the shape.
    bool overlapPoint(Vec2 world) const;
    // Whether this collider touches `other` after the last physics step.
    bool isTouching(const Collider2D& other) const;

    // Size of the box in the object's local units.
    virtual Vec2 shapeSize() const = 0;

    void onEnable() override;
    void onDisable() override;

    static void describe(ClassInfo<Collider2D>& c);

private:
    friend class PhysicsSystem;
    struct Placement {
        Vec2 center;  // relative to the body's object
        Vec2 half;
        float angle = 0;  // radians, relative to the body's object
        bool sensor = false;
        bool operator==(const Placement&) const = default;
    };
    struct PairKey {
        std::uint64_t a = 0, b = 0;
        bool trigger = false;
        auto operator<=>(const PairKey&) const = default;
    };

    PhysicsSystem* system_ = nullptr;
    std::uint64_t id_ = 0;  // stable for the collider's life; orders contact pairs
    int index_ = -1;        // place in the system's list
    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own body while no Rigidbody2D takes it
    Rigidbody2D* attached_ = nullptr;
    std::vector<Object*> chain_;  // its object up to the body's object (or the root)
    int attachEpoch_ = -1;
    bool placedValid_ = false;  // false: not yet placed, or too small or too large to place
    bool rangeWarned_ = false;  // the warning for a shape beyond the physics range was logged
    Placement placed_;
    Vec3 placedPosition_;  // static body pose as last placed
    float placedRotation_ = 0;
    std::vector<PairKey> pairs_;  // contact records that name this collider
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Vec2 shapeSize() const override { return size; }
    static void describe(ClassInfo<BoxCollider2D>& c) { c.field("size", &BoxCollider2D::size); }
};

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards this one
    float separation = 0;
};

// What onCollisionEnter/Stay/Exit receive, seen from the receiving side.
// The pointers stay valid for the whole frame (destruction is deferred).
struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiving side's collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body (none when static)
    Rigidbody2D* otherRigidbody = nullptr;  // the receiving side's body
    Vec2 relativeVelocity;                  // other body's velocity minus this side's
    int contactCount = 0;
    std::array<ContactPoint2D, 2> points{};

    std::span<const ContactPoint2D> contacts() const { return {points.data(), size_t(contactCount)}; }
    // The other side's body object, or the other collider's object when it has no body.
    Object* gameObject() const;
};

}  // namespace host
