/*
 * Keeps the object tree, its transforms and its components, and tells the engine when a subtree
 * becomes active or inactive. Parents own their children; only a root carries a scene pointer, so
 * scene, engine and liveness are found by walking up. World transforms are computed from the local
 * fields on demand rather than cached. Changes to the tree, active flags or component lists bump a
 * global counter. Methods that change activity compare the effective state before and after, so
 * lifecycle work runs only on a real transition.
 */
#include "host/core/Object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ostream>

#include "host/core/Engine.h"
#include "host/core/Scene.h"

namespace host {

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z' = z + tz
struct Object::Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    // The local matrix acts first, then this one. With this at scale 2 and tx 10, a local tx of 3
    // becomes 2 * 3 + 10 = 16.
    Affine then(const Affine& local) const {  // this * local
        Affine r;
        r.a = a * local.a + c * local.b;
        r.b = b * local.a + d * local.b;
        r.c = a * local.c + c * local.d;
        r.d = b * local.c + d * local.d;
        r.tx = a * local.tx + c * local.ty + tx;
        r.ty = b * local.tx + d * local.ty + ty;
        r.tz = tz + local.tz;
        return r;
    }
    Vec3 inverseApply(Vec3 p) const {
        float det = a * d - b * c;
        // A scale of zero on x or y flattens the plane and cannot be inverted, so x and y fall
        // back to 0 instead of being divided by almost nothing.
        if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
    }
};

namespace {
std::atomic<uint64_t> g_hierarchyChanges{0};
}  // namespace

// Relaxed order is enough for the number itself, but it does not publish other data between
// threads.
uint64_t hierarchyChanges() { return g_hierarchyChanges.load(std::memory_order_relaxed); }
void noteHierarchyChange() { g_hierarchyChanges.fetch_add(1, std::memory_order_relaxed); }

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.str(); }

Object::Object(std::string n) : name(std::move(n)) { noteHierarchyChange(); }

Object::~Object() {
    // Components before children, so a component's destructor never sees a half-torn subtree.
    components_.clear();
    children_.clear();
    noteHierarchyChange();
}

// Only the root knows its scene. A tree outside any scene falls back to the current engine.
Engine* Object::engine() const {
    const Object* r = this;
    while (r->parent_) r = r->parent_;
    if (r->scene_ && r->scene_->engine_) return r->scene_->engine_;
    return Engine::current();
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)].get();
}

Object* Object::root() {
    Object* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

Scene* Object::scene() const {
    const Object* r = this;
    while (r->parent_) r = r->parent_;
    return r->scene_;
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string Object::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

// An empty path gives this object. Among children of the same name the first wins, with no
// backtracking: for "A/B", if the first A has no B the result is null even when a second A has
// one.
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// Needs the flag set on this object and on each ancestor, and a root in a live scene. A detached
// tree is therefore inactive whatever its flags say.
bool Object::activeInHierarchy() const {
    const Object* o = this;
    for (; o->parent_; o = o->parent_)
        if (!o->activeSelf_) return false;
    return o->activeSelf_ && o->scene_ && o->scene_->isLive();
}

void Object::setActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the flag flips without any lifecycle work.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    noteHierarchyChange();
    bool now = activeInHierarchy();
    if (was == now) return;
    Engine* e = engine();
    if (!e) return;
    if (now)
        e->activateTree(*this);
    else
        e->deactivateTree(*this);
}

Object* Object::addChild(std::unique_ptr<Object> child) {
    Object* raw = child.get();
    raw->parent_ = this;
    // The child is no longer a root, and only roots may hold a scene pointer.
    raw->scene_ = nullptr;
    children_.push_back(std::move(child));
    noteHierarchyChange();
    if (raw->activeInHierarchy())
        if (Engine* e = engine()) e->activateTree(*raw);
    return raw;
}

// An object with neither parent nor scene is in no sibling list and gets 0.
int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    // Clamped after the removal, so the index is the final position: in [A, B, C], moving A to 1
    // gives [B, A, C], and a huge index means last.
    size_t at = size_t(std::clamp(index, 0, int(list->size())));
    list->insert(list->begin() + long(at), std::move(self));
    noteHierarchyChange();
}

void Object::setParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Attaching to itself or a descendant would close a loop, and the walks up to the root would
    // not end.
    if (newParent && newParent->isChildOf(this)) {
        if (Engine* e = engine())
            e->log.error("Cannot make '" + name + "' a child of its own descendant '" + newParent->name + "'");
        return;
    }
    // World values and the active state depend on the old ancestors, so they are taken before the
    // object is unhooked.
    Vec3 wp = position();
    float wr = rotationZ();
    Vec3 ws = lossyScale();
    bool was = activeInHierarchy();
    Scene* oldScene = scene();

    // Take ownership out of the old place.
    std::unique_ptr<Object> self;
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
        if (it != list->end()) {
            self = std::move(*it);
            list->erase(it);
        }
    }
    if (!self) return;  // an object nobody owns cannot be moved

    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        // A child leaving a detached tree has no old scene, so the engine's active scene takes it
        // as a root.
        Scene* target = oldScene;
        Engine* e = engine();
        if (!target && e) target = e->activeScene();
        parent_ = nullptr;
        scene_ = target;
        if (target) target->roots_.push_back(std::move(self));
    }
    noteHierarchyChange();

    if (worldPositionStays) {
        setPosition(wp);
        setRotationZ(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is 0 the
        // world value is kept, which avoids dividing by zero.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }

    // A move between two active places changes nothing here, so the subtree is not stopped and
    // restarted.
    bool now = activeInHierarchy();
    if (was != now)
        if (Engine* e = engine()) {
            if (now)
                e->activateTree(*this);
            else
                e->deactivateTree(*this);
        }
}

// Scales first, then rotates, then moves, and composes with each ancestor up to the root. At 90
// degrees with x scale 2, the local point (1, 0) lands 2 above the object's origin.
Object::Affine Object::worldMatrix() const {
    float r = localRotationZ * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine local;
    local.a = cs * localScale.x;
    local.b = sn * localScale.x;
    local.c = -sn * localScale.y;
    local.d = cs * localScale.y;
    local.tx = localPosition.x;
    local.ty = localPosition.y;
    local.tz = localPosition.z;
    if (!parent_) return local;
    return parent_->worldMatrix().then(local);
}

// The object's own rotation and scale do not move its origin, so only the parent's matrix applies.
Vec3 Object::position() const {
    if (!parent_) return localPosition;
    return parent_->worldMatrix().apply(localPosition);
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    localPosition = parent_->worldMatrix().inverseApply(world);
}

// A plain sum of angles, not wrapped: 350 under a parent at 20 gives 370.
float Object::rotationZ() const {
    float r = localRotationZ;
    for (const Object* p = parent_; p; p = p->parent_) r += p->localRotationZ;
    return r;
}

void Object::setRotationZ(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotationZ() : 0;
    localRotationZ = worldDegrees - parentRot;
}

// Multiplies axis by axis and ignores rotation, so it is not exact below a rotated parent with
// uneven scale.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale;
    for (const Object* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale);
    return s;
}

Vec3 Object::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
Vec3 Object::inverseTransformPoint(Vec3 world) const { return worldMatrix().inverseApply(world); }

// Size 100x40 at scale 2 with a centred pivot at the origin gives x -100, y -40, width 200, height
// 80. The absolute scale keeps the size from going negative when mirrored.
Rect Object::worldRect() const {
    Vec3 p = position();
    Vec3 s = lossyScale();
    float w = rectSize.x * std::fabs(s.x), h = rectSize.y * std::fabs(s.y);
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

Component* Object::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before registration, which may run onCreate at once.
    c->owner_ = this;
    components_.push_back(std::move(component));
    noteHierarchyChange();
    registerComponent(*c);
    return c;
}

// Without an engine nothing happens. On an inactive object only the class description is filled
// in, and onCreate does not run here.
void Object::registerComponent(Component& c) {
    Engine* e = engine();
    if (!e) return;
    if (!c.desc_) c.desc_ = e->registry().find(std::type_index(typeid(c)));
    if (activeInHierarchy()) {
        if (!c.created_) {
            // Marked before the call, so a nested registration from inside onCreate cannot run it
            // twice.
            c.created_ = true;
            c.onCreate();
        }
        e->componentEnabledChanged(c);
    }
}

// An exact class match anywhere in the list beats a derived class that comes earlier; base classes
// are searched only in the second pass.
Component* Object::getByClassName(std::string_view className) const {
    for (auto& c : components_)
        if (c->classDesc() && c->className() == className) return c.get();
    for (auto& c : components_)
        if (c->classDesc()) {
            for (auto* d = c->classDesc()->base; d; d = d->base)
                if (d->name == className) return c.get();
        }
    return nullptr;
}

}  // namespace host
