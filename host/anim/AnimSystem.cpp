/*
 * Keeps a list of the live animated components and advances them once per frame. A component
 * enters through joinAnimSystem, which sets joined_ so that a second call adds nothing. After each
 * pass animate drops those that are gone, disabled or inactive and clears joined_, so they must
 * join again to move.
 */
#include "host/anim/AnimSystem.h"

#include <exception>

#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"

namespace host {

void AnimatedComponent::joinAnimSystem() {
    if (joined_) return;
    if (AnimSystem* s = engine().system<AnimSystem>()) s->join(*this);
}

void AnimSystem::join(AnimatedComponent& c) {
    if (c.joined_) return;
    c.joined_ = true;
    members_.emplace_back(&c);
}

void AnimSystem::animate() {
    float dt = engine_.time.deltaTime;
    // Components that join during the pass (events may start some) move from the next frame.
    size_t n = members_.size();
    // Goes by index, as a join from inside advance may reallocate members_ and would leave an
    // iterator dangling.
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = members_[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        callGuarded(*c, "animate", [&] { c->advance(dt); });
    }
    std::erase_if(members_, [](const Ref<AnimatedComponent>& r) {
        AnimatedComponent* c = r.get();
        if (c && c->isActiveAndEnabled()) return false;
        if (c) c->joined_ = false;
        return true;
    });
}

void registerAnimClasses(ClassRegistry& registry) {
    if (registry.find<Animation>()) return;  // registered already
    registry.add<Animation>("Animation");
    registry.add<Animator>("Animator");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace host
