// Ray casts and overlap queries (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

namespace host {

// The layer is that of the collider's own object, not of its body's. A layer outside 0..31 matches
// no mask, not even kAllLayers, and the range test must come first because shifting by 32 or more
// is undefined. With layerMask 4 (binary 100), layer 2 passes and layer 1 does not.
bool PhysicsSystem::Impl::passes(b2Fixture* f, int layerMask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && f->IsSensor()) return false;
    int layer = colliderOf(f)->object().layer;
    return layer >= 0 && layer < 32 && ((unsigned(layerMask) >> unsigned(layer)) & 1u);
}

// The shape must already be in world coordinates, hence the identity transform against each
// fixture's body transform. The box only picks candidates, so it has to enclose the whole shape;
// b2TestOverlap then decides.
std::vector<Collider2D*> PhysicsSystem::Impl::overlapShape(const b2Shape& shape, const b2AABB& box, int layerMask,
                                                           QueryTriggers t) {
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

// ------------------------------------------------- what scripts call ---

namespace physics {

// Two passes fill one list: first the colliders around the origin, at distance 0, then those the
// ray enters further on. A zero direction, or a distance of zero or less, leaves only the first
// pass.
std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                     QueryTriggers triggers) {
    PhysicsSystem* system = physicsSystem();
    if (!system) return {};
    PhysicsSystem::Impl& m = system->impl();
    m.sync();
    std::vector<RaycastHit2D> hits;
    float len = direction.length();
    Vec2 dir = len > 0 ? direction / len : Vec2{};
    float reach = std::isfinite(distance) ? std::min(distance, kLongestRay) : kLongestRay;

    b2Vec2 o = toB2(origin);
    // Box2D's ray cast reports no hit for a polygon that contains the start point, so these
    // colliders have to be found separately.
    queryAABB(m.world, boxAround(origin, kQueryEpsilon), [&](b2Fixture* f) {
        if (PhysicsSystem::Impl::passes(f, layerMask, triggers) && f->TestPoint(o)) {
            Collider2D* c = colliderOf(f);
            hits.push_back({c, origin, dir * -1.0f, 0, 0, PhysicsSystem::Impl::bodyOf(*c)});
        }
        return true;
    });
    size_t inside = hits.size();
    if (len > 0 && reach > 0) {
        b2Vec2 end = toB2(origin + dir * reach);
        RayFn ray([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            // -1 makes Box2D carry on as if this fixture were not there.
            if (!PhysicsSystem::Impl::passes(f, layerMask, triggers)) return -1;
            Collider2D* c = colliderOf(f);
            // A collider with the origin on its edge can turn up in both passes. Entries below
            // `inside` come from the first pass, so checking those keeps it to one hit.
            for (size_t i = 0; i < inside; ++i)
                if (hits[i].collider == c) return 1;
            // Box2D gives the hit as a share of the ray: with reach 10, a fraction of 0.25 is a
            // distance of 2.5.
            hits.push_back(
                {c, fromB2(point), fromB2(normal), fraction * reach, fraction, PhysicsSystem::Impl::bodyOf(*c)});
            return 1;  // keep going: every hit is wanted
        });
        m.world.RayCast(&ray, o, end);
    }

    std::vector<std::pair<DrawRank, size_t>> ranked;
    ranked.reserve(hits.size());
    // Draw ranks are worked out once per hit here, not again in each comparison of the sort.
    for (size_t i = 0; i < hits.size(); ++i) ranked.emplace_back(drawRank(hits[i].collider->object()), i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& x, const auto& y) {
        const RaycastHit2D& a = hits[x.second];
        const RaycastHit2D& b = hits[y.second];
        if (a.distance != b.distance) return a.distance < b.distance;
        // The greater rank is drawn later and so goes first. The id settles what is left, so equal
        // ranks still give a repeatable order.
        if (y.first < x.first) return true;
        if (x.first < y.first) return false;
        return PhysicsSystem::Impl::idOf(*a.collider) < PhysicsSystem::Impl::idOf(*b.collider);
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (auto& r : ranked) out.push_back(hits[r.second]);
    return out;
}

// Costs as much as raycastAll: the full sorted list is needed to settle equal distances by draw
// order.
RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, QueryTriggers triggers) {
    auto hits = raycastAll(origin, direction, distance, layerMask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask, QueryTriggers triggers) {
    PhysicsSystem* system = physicsSystem();
    if (!system) return {};
    PhysicsSystem::Impl& m = system->impl();
    m.sync();
    std::vector<Collider2D*> out;
    std::vector<std::uint64_t> ids;
    b2Vec2 p = toB2(point);
    // The small box only gathers candidates; TestPoint makes the exact decision.
    queryAABB(m.world, boxAround(point, kQueryEpsilon), [&](b2Fixture* f) {
        if (PhysicsSystem::Impl::passes(f, layerMask, triggers) && f->TestPoint(p)) {
            out.push_back(colliderOf(f));
            ids.push_back(PhysicsSystem::Impl::idOf(*colliderOf(f)));
        }
        return true;
    });
    sortTopMostFirst(out, ids);
    return out;
}

Collider2D* overlapPoint(Vec2 point, int layerMask, QueryTriggers triggers) {
    auto all = overlapPointAll(point, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

// Any two opposite corners will do: (3,1) and (1,5) give lo (1,1) and hi (3,5), so a box centred
// on (2,3) of size (2,4).
std::vector<Collider2D*> overlapAreaAll(Vec2 a, Vec2 b, int layerMask, QueryTriggers triggers) {
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return overlapBoxAll((lo + hi) / 2, hi - lo, 0, layerMask, triggers);
}

Collider2D* overlapArea(Vec2 a, Vec2 b, int layerMask, QueryTriggers triggers) {
    auto all = overlapAreaAll(a, b, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask,
                                       QueryTriggers triggers) {
    PhysicsSystem* system = physicsSystem();
    if (!system) return {};
    PhysicsSystem::Impl& m = system->impl();
    m.sync();
    // The sign of the size does not matter, and a zero side is widened to kQueryEpsilon so that
    // the polygon keeps an area.
    float hx = std::max(std::fabs(size.x) / 2, kQueryEpsilon);
    float hy = std::max(std::fabs(size.y) / 2, kQueryEpsilon);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, toB2(center), angleDegrees * kDegToRad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    // Taken from the turned shape, so the box also covers the corners of a rotated query.
    shape.ComputeAABB(&box, identity, 0);
    return m.overlapShape(shape, box, layerMask, triggers);
}

Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask, QueryTriggers triggers) {
    auto all = overlapBoxAll(center, size, angleDegrees, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}
}  // namespace physics

}  // namespace host
