#pragma once
// The 2D physics: one Box2D world (world units, gravity -9.81), stepped in each
// fixed step of 0.02 s with 8 velocity and 3 position iterations, plus the
// minimal 3D bodies of Rigidbody.h.
//
// Each fixed step (after the scripts' onPhysicsStep):
//   1. 3D bodies integrate and move their objects.
//   2. Sync: bodies whose objects scripts moved are teleported (see
//      Rigidbody2D.h for the velocity rule); changed body settings are applied;
//      colliders that appeared, changed size, offset, trigger flag or place on
//      their body, or moved to another body get their fixtures rebuilt.
//   3. The Box2D step; body poses are written back to their objects.
//   4. Contact moments, queued during the step, are delivered.
// Collision detection is discrete (no time-of-impact sub-steps): a body fast
// enough to cross a thin collider within one step may pass through it.
//
// Contact moments go to every live component of the collider's object and,
// when the collider belongs to an ancestor's body, of that body's object too:
//   Enter in the step the pair starts touching, Stay in every later step while
//   it touches (sleeping bodies included), Exit in the step it stops.
// A pair is a trigger pair when either collider is a trigger, a collision
// pair otherwise. A collision pair needs a dynamic body on one side. A trigger
// pair needs a dynamic or kinematic body on one side, so a carried item whose
// colliders are triggers reports with trigger seats; two static colliders
// never touch. Rebuilding a fixture (resize, re-attach, body type change) keeps
// its contacts: they go on as Stay when they still touch after the next step.
// Flipping isTrigger ends the pair of the old kind and starts one of the new.
// Disabling or removing a collider, deactivating or destroying its object, or
// switching its body's `simulated` off ends its contacts, and the Exit goes to
// every live component of both sides at the first of: the contact moments being
// delivered (when it happens during them or in onPhysicsStep), the end of the
// frame, the collider's destruction (while the collider still exists).
// Scripts may change anything inside contact moments; a pair that a moment
// ends gets no further Stay.
//
// Pointer presses: the colliders are the second layer of the pointer router
// (PointerRouter.h): a press that no UI graphic takes goes to the top-most
// collider under the pointer (draw order), seen through the main camera.
//
// Queries bring Box2D up to date with the scene first. Ray casts report every
// collider on the ray, those that contain its origin at distance 0, ordered by
// distance and, at equal distance, by draw order, top-most first. Overlap
// queries order their results top-most first, and the single-result forms
// return the top-most. Layer masks have one bit per object layer (all layers
// by default); triggers are included unless QueryTriggers::Ignore is given.
// Colliders of bodies that are not simulated are found by no query.
//
// Layer collisions: every pair of object layers (0..31) collides unless
// ignoreLayerCollision switched it off. The rule decides whether two solid
// colliders touch, by the layers of the colliders' own objects; trigger pairs
// and queries do not look at it. A changed rule holds from the next step; an
// object that changes its layer keeps the contacts it has until they end.
#include <limits>
#include <memory>
#include <vector>

#include "host/core/Math.h"
#include "host/core/PointerEvent.h"
#include "host/core/PointerRouter.h"
#include "host/core/System.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/Rigidbody2D.h"

namespace host {

class ClassRegistry;
class Engine;

inline constexpr int kAllLayers = ~0;
inline constexpr int kLayerCount = 32;
enum class QueryTriggers { Include, Ignore };

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;         // for a ray that starts inside the collider: the reverse of the ray
    float distance = 0;  // 0 when the ray starts inside the collider
    float fraction = 0;  // distance / the ray's length
    Rigidbody2D* rigidbody = nullptr;
    Object* object() const { return collider ? collider->gameObject() : nullptr; }
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsSystem : public System, private PointerLayer {
public:
    static constexpr float kGravity = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    long stepCount() const;

    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    // Brings Box2D up to date with the scene (each step and each query does it).
    void syncTransforms();

    // --- System ---
    void fixedStep() override;
    void endOfFrame() override;
    void componentDestroyed(Component& c) override;

    // --- called by the components ---
    void add(Rigidbody2D& rb);
    void remove(Rigidbody2D& rb);
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    void wake(Rigidbody2D& rb, bool awake);
    bool awake(const Rigidbody2D& rb) const;
    void applyForce(Rigidbody2D& rb, Vec2 force);
    bool touching(const Collider2D& a, const Collider2D& b) const;

    // The Box2D side (PhysicsImpl.h, private to host/physics).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    PointerHit hitAt(Vec2 screen, const Object* ignoring) override;  // Picking.cpp

    std::unique_ptr<Impl> impl_;
};

// The physics system of the current engine (none when the app has not added one).
PhysicsSystem* physicsSystem();

// The queries (Queries.cpp), on the physics system of the current engine;
// with no physics system they find nothing.
namespace physics {
std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                     float distance = std::numeric_limits<float>::infinity(),
                                     int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                     int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
Collider2D* overlapPoint(Vec2 point, int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include);
Collider2D* overlapArea(Vec2 a, Vec2 b, int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
std::vector<Collider2D*> overlapAreaAll(Vec2 a, Vec2 b, int layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Include);
Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, int layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Include);
std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include);
}  // namespace physics

// Registers Rigidbody2D, Collider2D, BoxCollider2D and Rigidbody.
void registerPhysicsClasses(ClassRegistry& registry);

}  // namespace host
