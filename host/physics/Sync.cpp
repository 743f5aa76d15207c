// Bodies and colliders kept in step with their objects (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

namespace host {

// ------------------------------------------------------------ bodies ---

void PhysicsSystem::Impl::wakeAround(const b2AABB& box) {
    // Matches by bounding box, so a body merely near the box may wake too. Returning true carries
    // the query on to the next fixture.
    queryAABB(world, box, [](b2Fixture* f) {
        f->GetBody()->SetAwake(true);  // no effect on static bodies
        return true;
    });
}

// Uses the fixtures' boxes at the body's present pose, so a move needs one call before it and one
// after. A body without fixtures wakes nothing.
void PhysicsSystem::Impl::wakeAroundBody(b2Body& b) {
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) wakeAround(fixtureBox(*f));
}

// Builds the Box2D body from the object's world pose and copies each setting into its applied
// field, so the next syncBody finds no difference and does not take the starting values for script
// changes. The body has no fixtures yet; syncCollider brings them.
void PhysicsSystem::Impl::addBody(Rigidbody2D& rb) {
    Object& o = rb.object();
    Vec3 p = o.position();
    float r = o.rotationZ();
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    def.position = {p.x, p.y};
    def.angle = r * kDegToRad;
    def.linearVelocity = toB2(rb.velocity);
    def.angularVelocity = rb.angularVelocity * kDegToRad;
    // Box2D asserts on negative damping; content refuses it, a script may not.
    def.linearDamping = std::max(0.0f, rb.drag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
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
    // Kept in the object's own units, degrees included, because syncBody compares them exactly
    // with what the object reads back.
    rb.placedPosition_ = p;
    rb.placedRotation_ = r;
    rb.placedAngle_ = rb.body_->GetAngle();
    rb.massDirty_ = true;
    rb.index_ = int(bodies.size());
    bodies.push_back(&rb);
    // Makes every collider's attachEpoch_ stale, so the next sync searches for bodies again: a
    // collider that was static, or on a body further up, may now belong to this one.
    ++epoch;
}

void PhysicsSystem::Impl::removeBody(Rigidbody2D& rb) {
    ++epoch;
    // Its colliders join another body (or become static) at the next sync;
    // their contacts go on if they still touch then.
    auto attached = rb.colliders_;
    // Stays on while the fixtures go, so that this counts as a rebuild and not as the end of the
    // contacts.
    rebuilding = true;
    for (Collider2D* c : attached) {
        // Must come before DestroyBody, which frees the fixtures still on the body and would leave
        // fixture_ dangling.
        destroyFixture(*c);
        c->attached_ = nullptr;
        c->attachEpoch_ = -1;
    }
    rebuilding = false;
    rb.colliders_.clear();
    world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // Fills the gap with the last body: removing A from [A, B, C] gives [C, B], and C's index_
    // becomes 0. When rb is itself the last, this writes its own index back, so the reset to -1
    // has to come at the end.
    Rigidbody2D* last = bodies.back();
    bodies[size_t(rb.index_)] = last;
    last->index_ = rb.index_;
    bodies.pop_back();
    rb.index_ = -1;
}

// Lets Box2D work out mass, centre and inertia from the fixtures, then scales the result to the
// mass the script asked for. A 2 by 3 box at density 1 weighs 6; with mass 3 the inertia is halved
// and the centre stays.
void PhysicsSystem::Impl::applyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    b2Body* b = rb.body_;
    // Box2D gives static and kinematic bodies no mass. Clearing the flag above loses nothing,
    // since a later type change sets it again.
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass, kMinMass);
    if (md.mass > 0) {
        md.I *= m / md.mass;  // inertia about the body origin scales with the mass
    } else {
        // Without fixtures there is no shape to derive a centre or inertia from: the body gets its
        // mass at its origin.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

// The one flag covers both the damping and the range warning, so whichever comes first silences
// the other for this body.
void PhysicsSystem::Impl::warnOnce(Rigidbody2D& rb, const std::string& what) {
    if (rb.rangeWarned_) return;
    rb.rangeWarned_ = true;
    host::engine().log.warning("physics: " + rb.object().path() + ": " + what);
}

// Finds script changes by comparing the public fields with the applied ones. Velocities are
// handled before the pose, because the teleport further down needs velocitySet_ to decide whether
// to clear them.
void PhysicsSystem::Impl::syncBody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    bool touched = false;
    if (rb.bodyType != rb.appliedType_) {
        // Box2D drops a body's contacts when its type changes; with this flag on they count as
        // interrupted by a rebuild, not as ended.
        rebuilding = true;
        for (Collider2D* c : rb.colliders_) endManualPairs(*c);
        b->SetType(toB2(rb.bodyType));
        rebuilding = false;
        rb.appliedType_ = rb.bodyType;
        rb.massDirty_ = true;
        touched = true;
    }
    if (rb.simulated != rb.appliedSimulated_) {
        // Here rebuilding stays off, unlike in the type change above: switching simulated off
        // really ends the contacts.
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
        if (!(rb.drag >= 0 && rb.angularDrag >= 0)) warnOnce(rb, "drag and angularDrag are 0 or more: taken as 0");
        // The order of the arguments matters: std::max returns its first one when the comparison
        // fails, so a NaN becomes 0 as well.
        b->SetLinearDamping(std::max(0.0f, rb.drag));
        b->SetAngularDamping(std::max(0.0f, rb.angularDrag));
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
        touched = true;
    }
    if (rb.freezeRotation != rb.appliedFreezeRotation_) {
        b->SetFixedRotation(rb.freezeRotation);
        rb.appliedFreezeRotation_ = rb.freezeRotation;
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, which overwrites the
        // script's mass until applyMass runs again.
        rb.massDirty_ = true;
        touched = true;
    }
    if (rb.mass != rb.appliedMass_) {
        // Only marked here; sync applies the mass after the colliders, when the fixtures are
        // final.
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
    const bool root = !o.parent();  // most bodies: the pose is the local one
    Vec3 p = root ? o.localPosition : o.position();
    float r = root ? o.localRotationZ : o.rotationZ();
    if (!withinRange(p.x) || !withinRange(p.y) || !std::isfinite(r)) {
        // An animation or a script drove the object where Box2D's numbers
        // break: the body stays at the edge of the range (or where it was,
        // for a NaN), and so does the object.
        warnOnce(rb, "moved beyond " + std::to_string(int(kMaxUnits)) + " units of the origin: held at the edge");
        p.x = clampToRange(p.x, rb.placedPosition_.x);
        p.y = clampToRange(p.y, rb.placedPosition_.y);
        if (!std::isfinite(r)) r = rb.placedRotation_;
        if (root) {
            o.localPosition.x = p.x;
            o.localPosition.y = p.y;
            o.localRotationZ = r;
        } else {
            o.setPosition({p.x, p.y, o.position().z});
            o.setRotationZ(r);
        }
    }
    // Exact comparison works because the placed pose is stored as the object reads it. A change in
    // z alone is no move for the 2D body.
    if (p.x != rb.placedPosition_.x || p.y != rb.placedPosition_.y || r != rb.placedRotation_) {
        bool isStatic = b->GetType() == b2_staticBody;
        // Woken at the old place, so that what rested on it falls, and again at the new one, so
        // that what it now meets starts touching. Box2D skips pairs in which no moving body is
        // awake.
        if (isStatic) wakeAroundBody(*b);
        // After a pure translation the body keeps its own angle, which spares it the rounding of a
        // trip through degrees.
        float angle = r != rb.placedRotation_ ? r * kDegToRad : b->GetAngle();
        b->SetTransform({p.x, p.y}, angle);
        if (isStatic) wakeAroundBody(*b);
        if (b->GetType() == b2_dynamicBody && !rb.velocitySet_) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
            // Field and applied copy are cleared together, otherwise the next sync would take the
            // difference for a velocity set by a script.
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

// Copies the step's result to the objects and records it as placed and applied, so that the next
// sync sees only what scripts change afterwards.
void PhysicsSystem::Impl::writeBack() {
    std::vector<std::pair<int, Rigidbody2D*>>& moved = movedBuffer;  // kept between steps: no allocation
    moved.clear();
    bool mixedDepths = false;
    for (Rigidbody2D* rb : bodies) {
        rb->velocitySet_ = false;
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // A sleeping body has not moved, so its object is left alone; its velocity is still read
        // below.
        if (b->IsAwake()) {
            int d = depthOf(rb->object());
            // Comparing with the first entry is enough: depths 0, 0, 2 set the flag, while 1, 1, 1
            // need no sort.
            if (!moved.empty() && moved.front().first != d) mixedDepths = true;
            moved.emplace_back(d, rb);
        }
        rb->velocity = rb->appliedVelocity_ = fromB2(b->GetLinearVelocity());
        rb->angularVelocity = rb->appliedAngularVelocity_ = b->GetAngularVelocity() * kRadToDeg;
    }
    // Parents first, so a body under another body's object lands where Box2D put it.
    if (mixedDepths) std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
    // Setting an object moves only it and what is below it, which comes later
    // in this order, so each pose can be read back as soon as it is set.
    for (auto& [depth, rb] : moved) {
        b2Body* b = rb->body_;
        Object& o = rb->object();
        const b2Vec2& bp = b->GetPosition();
        float angle = b->GetAngle();
        // An object that did not turn keeps its exact degrees; converting to radians and back
        // could alter them slightly.
        bool turned = angle != rb->placedAngle_;
        if (!o.parent()) {
            // A root's world pose is its local pose: what is set is what reads back.
            o.localPosition.x = bp.x;
            o.localPosition.y = bp.y;
            if (turned) {
                o.localRotationZ = angle * kRadToDeg;
                rb->placedAngle_ = angle;
            }
            rb->placedPosition_ = o.localPosition;
            rb->placedRotation_ = o.localRotationZ;
            continue;
        }
        o.setPosition({bp.x, bp.y, o.position().z});
        if (turned) {
            o.setRotationZ(angle * kRadToDeg);
            rb->placedAngle_ = angle;
        }
        // Read back rather than taken from bp: going through the parent's transform can round, and
        // syncBody would take the small difference for a script's move and clear the velocity.
        rb->placedPosition_ = o.position();
        rb->placedRotation_ = o.rotationZ();
    }
}

// --------------------------------------------------------- colliders ---

void PhysicsSystem::Impl::addCollider(Collider2D& c) {
    // An id is given once and kept when the collider is removed and added again; 0 means none yet.
    if (c.id_ == 0) c.id_ = nextId++;
    c.attachEpoch_ = -1;
    c.attached_ = nullptr;
    c.placedValid_ = false;
    c.index_ = int(colliders.size());
    colliders.push_back(&c);
    placementInputs.emplace_back();
}

// Takes the collider out of everything that refers to it: fixture, open pairs, static body, its
// body's list and the system's list.
void PhysicsSystem::Impl::removeCollider(Collider2D& c) {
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
    // placementInputs runs parallel to colliders and must be swapped alike, or the moved collider
    // would be compared with another one's inputs.
    placementInputs[size_t(c.index_)] = placementInputs.back();
    last->index_ = c.index_;
    colliders.pop_back();
    placementInputs.pop_back();
    c.index_ = -1;
}

void PhysicsSystem::Impl::destroyFixture(Collider2D& c) {
    if (!c.fixture_) return;
    b2Body* body = c.fixture_->GetBody();
    // Taken first, because the box is needed for waking after the fixture is gone.
    b2AABB box = fixtureBox(*c.fixture_);
    endManualPairs(c);
    body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.placedValid_ = false;
    wakeAround(box);  // what rested on it falls
    if (c.attached_) c.attached_->massDirty_ = true;
}

// Puts the shape on the attached body, or on a static body of the collider's own, made on first
// need. Expects attached_ to be up to date and no fixture to exist.
void PhysicsSystem::Impl::createFixture(Collider2D& c, const Collider2D::Placement& p) {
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
    // At density 1 each fixture weighs its area, which only sets the proportions between a body's
    // fixtures; applyMass scales the total.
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

// The nearest body wins, starting with the object itself. A Rigidbody2D whose body_ is not created
// yet is passed over.
Rigidbody2D* PhysicsSystem::Impl::findBody(Object& o) {
    for (Object* x = &o; x; x = x->parent())
        for (auto& comp : x->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
    return nullptr;
}

// Records the path whose change could alter the attachment. For a wheel under a car under a
// garage, a body on the car gives [wheel, car]; with no body it is [wheel, car, garage].
void PhysicsSystem::Impl::buildChain(Collider2D& c, Rigidbody2D* rb) {
    c.chain_.clear();
    for (Object* o = c.gameObject(); o; o = o->parent()) {
        c.chain_.push_back(o);
        if (rb && o == rb->gameObject()) break;
    }
}

bool PhysicsSystem::Impl::chainIntact(const Collider2D& c) {
    const auto& ch = c.chain_;
    if (ch.empty() || ch.front() != c.gameObject()) return false;
    for (size_t i = 0; i + 1 < ch.size(); ++i)
        if (ch[i]->parent() != ch[i + 1]) return false;
    // Parents above the attached body do not matter. With no body the chain must still end at a
    // root, since a new parent might bring one.
    return c.attached_ || ch.back()->parent() == nullptr;
}

bool PhysicsSystem::Impl::placement(const Collider2D& c, const Rigidbody2D* rb, Collider2D::Placement& p) {
    const Object& o = c.object();
    Vec2 size = c.shapeSize();
    Vec3 s = o.lossyScale();
    // Mirrored scales count by their size: a 2 by 1 shape at scale (-3, 2) has half extents 3 and
    // 1.
    p.half = {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
    // Written so that a NaN fails too.
    if (!(p.half.x >= kMinHalfExtent && p.half.y >= kMinHalfExtent) ||
        !(p.half.x <= kMaxUnits && p.half.y <= kMaxUnits))
        return false;
    p.sensor = c.isTrigger;
    if (!rb || rb->gameObject() == &o) {
        // The body already carries the object's rotation, so only the scaled offset is left.
        p.center = {c.offset.x * s.x, c.offset.y * s.y};
        p.angle = 0;
    } else {
        const Object& bo = rb->object();
        Vec3 w = o.transformPoint(Vec3(c.offset)) - bo.position();
        float br = bo.rotationZ() * kDegToRad;
        float cs = std::cos(br), sn = std::sin(br);
        // Turns the world difference back by the body's rotation. With the body at (5, 0) turned
        // 90 degrees and the shape's centre at (5, 2), w is (0, 2) and the centre becomes (2, 0).
        p.center = {cs * w.x + sn * w.y, -sn * w.x + cs * w.y};
        p.angle = (o.rotationZ() - bo.rotationZ()) * kDegToRad;
    }
    return withinRange(p.center.x) && withinRange(p.center.y) && std::isfinite(p.angle);
}

// Tells a shape that is too large or too far off from one that is too small: placement refuses
// both, but only the first is logged. The negated test counts a NaN as beyond.
bool PhysicsSystem::Impl::beyondRange(const Collider2D& c) {
    Vec2 size = c.shapeSize();
    Vec3 s = c.object().lossyScale();
    return !(std::fabs(size.x * s.x) / 2 <= kMaxUnits && std::fabs(size.y * s.y) / 2 <= kMaxUnits &&
             withinRange(c.offset.x * s.x) && withinRange(c.offset.y * s.y));
}

void PhysicsSystem::Impl::syncCollider(Collider2D& c) {
    Rigidbody2D* rb = c.attached_;
    const Object& o = c.object();
    // A collider on its own body's root object keeps its chain of one while
    // the object stays a root.
    const bool ownRoot = rb && c.attachEpoch_ == epoch && c.chain_.size() == 1 && c.chain_[0] == &o && !o.parent() &&
                         rb->gameObject() == &o;
    // The search up the parents runs only when a body came or went, or when the chain of parents
    // changed.
    if (!ownRoot && (c.attachEpoch_ != epoch || !chainIntact(c))) {
        rb = findBody(c.object());
        buildChain(c, rb);
        c.attachEpoch_ = epoch;
    }
    // The common case, a collider on its own body's root object, is placed
    // from its size, offset, trigger flag and scale alone: when none of them
    // changed since the fixture was made, neither did the placement.
    PlacementInputs& last = placementInputs[size_t(c.index_)];
    const bool simple = ownRoot || (rb && rb == c.attached_ && rb->gameObject() == &o && !o.parent());
    PlacementInputs now;
    if (simple) {
        // For a root object the local scale is the world scale.
        now = {c.shapeSize(), c.offset, o.localScale, c.isTrigger, true};
        if (c.placedValid_ && last.simple && now.size == last.size && now.offset == last.offset &&
            now.scale == last.scale && now.trigger == last.trigger)
            return;
    }
    last = now;
    Collider2D::Placement p;
    bool valid = placement(c, rb, p);
    if (!valid && !c.rangeWarned_ && beyondRange(c)) {
        c.rangeWarned_ = true;
        engine.log.warning("physics: " + o.path() + ": a shape larger than " + std::to_string(int(kMaxUnits)) +
                           " units or that far away touches nothing");
    }
    if (rb != c.attached_ || valid != c.placedValid_ || (valid && !(p == c.placed_))) {
        rebuilding = true;
        // Runs while attached_ still names the old body, so that body's mass gets recomputed;
        // createFixture marks the new one. A shape that became invalid loses its fixture and gets
        // none.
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
    // Position and rotation are not part of a static collider's placement, so moving its object
    // moves the static body and keeps the fixture.
    if (!c.attached_ && c.staticBody_) {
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

// Bodies go first, so fixtures are made on bodies already in place and wake what is around them
// there. Mass comes last because both passes can mark it dirty.
void PhysicsSystem::Impl::sync() {
    for (Rigidbody2D* rb : bodies) syncBody(*rb);
    for (Collider2D* c : colliders) syncCollider(*c);
    for (Rigidbody2D* rb : bodies)
        if (rb->massDirty_) applyMass(*rb);
}

// ---------------------------------------------------------------- 3D ---

void PhysicsSystem::Impl::integrate3d(float dt) {
    for (Rigidbody* rb : bodies3d) {
        // A velocity change counts in full, an acceleration for the length of the step: 10 over
        // 0.02 s adds 0.2.
        Vec3 dv = rb->velocityChange_ + rb->acceleration_ * dt;
        // Cleared before the kinematic check, so forces on a kinematic body do not pile up and
        // burst out when it is released.
        rb->velocityChange_ = {};
        rb->acceleration_ = {};
        if (rb->isKinematic) continue;
        Vec3 v = rb->velocity + dv;
        if (rb->useGravity) v.y += kGravity * dt;
        // Drag 2 at 0.02 s keeps 0.96 of the velocity. Drag 60 would give -0.2; the limit at 0
        // stops the body instead of reversing it.
        if (rb->drag > 0) v = v * std::max(0.0f, 1.0f - rb->drag * dt);
        rb->velocity = v;
        Object& o = rb->object();
        o.setPosition(o.position() + v * dt);
    }
}

}  // namespace host
