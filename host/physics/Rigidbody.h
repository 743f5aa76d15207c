#pragma once
// A minimal 3D rigid body for thrown items: forces, gravity (-9.81 on y) and
// drag, integrated each physics step (semi-implicit Euler); it collides with
// nothing and moves its object's world position.
#include <span>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Reflection.h"

namespace host {

class PhysicsSystem;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
std::span<const char* const> enumNames(ForceMode);

class Rigidbody : public Component {
public:
    Vec3 velocity;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    bool isKinematic = false;  // true: only scripts move it

    // Takes effect in the next physics step; Force and Impulse divide by mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    bool canBeDisabled() const override { return false; }
    void onEnable() override;
    void onDisable() override;

    static void describe(ClassInfo<Rigidbody>& c);

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    Vec3 acceleration_;    // applied over the next step
    Vec3 velocityChange_;  // applied at once in the next step
};

}  // namespace host
