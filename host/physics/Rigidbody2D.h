#pragma once
// A 2D rigid body (Box2D body). The public fields are the body's settings and
// state; scripts may write them directly or through the setters, and the
// physics applies the change before the next step or query.
//
// Teleport rule: when a script moves the object of a dynamic body (or one of
// its parents), the body is placed there and its linear and angular velocity
// are cleared, so a carried item that is let go falls from rest. A velocity
// that a script set (setVelocity, the velocity field, or an impulse) since the
// last physics step is kept through such a move.
#include <span>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Reflection.h"

class b2Body;

namespace host {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
std::span<const char* const> enumNames(RigidbodyType2D);

enum class ForceMode2D { Force, Impulse };
std::span<const char* const> enumNames(ForceMode2D);

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    Vec2 velocity;              // world units per second
    float angularVelocity = 0;  // degrees per second
    bool simulated = true;      // false: no motion, no contacts, not found by queries
    float mass = 1;             // the body's mass whatever the size of its colliders
    float drag = 0;             // linear damping
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    void setVelocity(Vec2 v);
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void wakeUp();
    void sleep();
    bool isAwake() const;
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    // A body is not switched off by `enabled`; use `simulated`.
    bool canBeDisabled() const override { return false; }
    void onEnable() override;
    void onDisable() override;

    static void describe(ClassInfo<Rigidbody2D>& c);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;                      // place in the system's list
    std::vector<Collider2D*> colliders_;  // colliders whose fixtures are on body_

    // The settings last given to Box2D; a field that differs was changed by a script.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedGravityScale_ = 1, appliedMass_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0.05f;
    bool appliedSimulated_ = true, appliedFreezeRotation_ = false;
    bool rangeWarned_ = false;  // the warning for a pose or damping Box2D cannot take was logged
    Vec2 appliedVelocity_;
    float appliedAngularVelocity_ = 0;
    // The object's world pose as the physics last placed or read it.
    Vec3 placedPosition_;
    float placedRotation_ = 0;  // degrees
    float placedAngle_ = 0;     // the body's angle in radians at that moment
    bool velocitySet_ = false;  // a script set the velocity since the last step
    bool massDirty_ = true;
};

}  // namespace host
