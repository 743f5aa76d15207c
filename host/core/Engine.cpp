/*
 * Runs the life of objects and their components and drives the frame. Objects enter through
 * adopt(), which hands them to activateTree(); from there setLive() is the gate that puts a
 * component on the live lists, queues its start and calls onEnable or onDisable. frame() advances
 * the clock, then walks those lists and the systems phase by phase, and leaves deletions and scene
 * changes to the end. Script callbacks may add, move or disable objects at nearly any point, so
 * the loops here go by index, by Ref or over a snapshot. Lookups share one index that is rebuilt
 * when the hierarchy counter has moved.
 */
#include "host/core/Engine.h"

#include <algorithm>
#include <exception>

#include "host/core/Guard.h"

namespace host {

namespace {
// Null until an engine is made, and again once the current one is deleted; engine() dereferences
// it without a check.
Engine* g_current = nullptr;
}  // namespace

// Both scenes are marked live before anything can be added to them, so an object adopted right
// after construction can be activated at once. Only active_ is swapped later; persistent_ stays
// for the engine's whole life.
Engine::Engine() : scenes_(*this) {
    persistent_ = std::make_unique<Scene>();
    persistent_->name = "DontDestroyOnLoad";
    persistent_->live_ = true;
    persistent_->engine_ = this;
    active_ = std::make_unique<Scene>();
    active_->name = "Untitled";
    active_->live_ = true;
    active_->engine_ = this;
    makeCurrent();
}

// The order matters: tearing down a scene calls onDestroy on scripts and componentDestroyed on
// systems, so the scenes go while owned services and systems still exist. Left to the members' own
// destruction, which runs in reverse order of declaration, owned_ and systems_ would go first.
Engine::~Engine() {
    tearingDown_ = true;
    teardown(*active_);
    teardown(*persistent_);
    active_.reset();
    persistent_.reset();
    owned_.clear();
    systems_.clear();
    // Another engine may have become current since; it keeps its place.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }
void Engine::makeCurrent() { g_current = this; }

// ------------------------------------------------------------- lifecycle ---

namespace {
// Appends `c` to a list of the frame (keeping its slot in `index`), or leaves a hole.
void joinList(std::vector<Component*>& list, int& index, Component& c) {
    index = int(list.size());
    list.push_back(&c);
}
// A hole instead of an erase keeps the other components' stored indices right and lets a loop that
// is walking the list go on undisturbed. The index becomes -1, so leaving a list that was never
// joined does nothing.
void leaveList(std::vector<Component*>& list, int& index) {
    if (index >= 0 && size_t(index) < list.size()) list[size_t(index)] = nullptr;
    index = -1;
}
// Removes the holes, keeps the order and renumbers the rest: [A, null, B] becomes [A, B] and B's
// index goes from 2 to 1. The member pointer picks which of the three indices belongs to this
// list. Run it only when nothing is walking the list.
void closeHoles(std::vector<Component*>& list, int Component::*index) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = int(i);
}
}  // namespace

// The single place where live_ changes. The flag, the version and the lists are all updated before
// the script is called, so a callback that enables or disables the same component again finds a
// consistent state, and a repeated request returns at the first line.
void Engine::setLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    ++liveVersion_;
    if (live) {
        joinList(live_, c.liveIndex_, c);
        // A component without a class description counts as having every hook, so it joins both
        // the update and the step list.
        unsigned hooks = c.desc_ ? c.desc_->hooks : ~0u;
        if (hooks & kHookUpdate) joinList(updating_, c.updateIndex_, c);
        if (hooks & kHookPhysicsStep) joinList(stepping_, c.stepIndex_, c);
        // A component switched off and on before its start is queued twice; runPendingStarts()
        // checks started_, so onStart still runs once.
        if (!c.started_) pendingStarts_.emplace_back(&c);
        callGuarded(c, "onEnable", [&] { c.onEnable(); });
    } else {
        leaveList(live_, c.liveIndex_);
        leaveList(updating_, c.updateIndex_);
        leaveList(stepping_, c.stepIndex_);
        liveHoles_ = true;
        callGuarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

// Works out from scratch whether the component should be live. One that is waiting to be destroyed
// cannot be switched on again.
void Engine::componentEnabledChanged(Component& c) {
    bool shouldLive = c.enabled_ && !c.destroyPending_ && c.owner_ && c.owner_->activeInHierarchy();
    setLive(c, shouldLive);
}

namespace {
// Callbacks may move objects (a script that makes its object persistent, or
// reparents a sibling), so walks over children work on a snapshot.
std::vector<Ref<Object>> snapshot(const std::vector<std::unique_ptr<Object>>& list) {
    std::vector<Ref<Object>> out;
    out.reserve(list.size());
    for (auto& o : list) out.emplace_back(o.get());
    return out;
}
}  // namespace

// Goes through the object's components first, then its active children, so a parent's onCreate and
// onEnable come before those of its children. onStart is only queued here. It is harmless to call
// on a tree that is partly live: created_ and live_ keep callbacks from repeating.
void Engine::activateTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    // The size is read again each turn because a callback may add components, which are then
    // handled in this same loop.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.desc_) c.desc_ = registry_.find(std::type_index(typeid(c)));
        if (!c.created_) {
            c.created_ = true;
            callGuarded(c, "onCreate", [&] { c.onCreate(); });
        }
        if (!o.activeInHierarchy()) return;  // the script turned its own object off
        if (c.enabled_ && !c.destroyPending_) setLive(c, true);
        // onEnable may have turned the object off too; the remaining components and the children
        // must then stay asleep.
        if (!o.activeInHierarchy()) return;
    }
    for (auto& ref : snapshot(o.children_)) {
        Object* ch = ref.get();
        // A callback may have removed the child or given it another parent since the snapshot; it
        // is then no longer this walk's business.
        if (ch && ch->parent_ == &o && ch->activeSelf_) activateTree(*ch);
    }
}

void Engine::deactivateTree(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) setLive(c, false);
        // Systems hear of each component of the object, including those that were disabled and so
        // not live.
        for (auto& s : systems_) s->objectDeactivated(c);
    }
    for (auto& ref : snapshot(o.children_)) {
        Object* ch = ref.get();
        if (ch && ch->parent_ == &o && ch->activeSelf_) deactivateTree(*ch);
    }
}

// onStart may bring more components alive; they are appended and started in this same pass. A
// component that is not live by now is dropped from the queue, and setLive() queues it again when
// it comes back.
void Engine::runPendingStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (c && c->live_ && !c->started_) {
            // Set before the call, so that a nested pass or a second entry in the queue does not
            // start it again.
            c->started_ = true;
            callGuarded(*c, "onStart", [&] { c->onStart(); });
        }
    }
    pendingStarts_.clear();
}

// ---------------------------------------------------------------- scenes ---

void Engine::dontDestroyOnLoad(Object* o) {
    if (!o) return;
    Object* r = o->root();
    if (r != o) log.warning("DontDestroyOnLoad only works for root objects; moving the root of '" + o->name + "'");
    // Already persistent: a second call changes nothing. An object in no scene is left alone as
    // well.
    if (r->scene_ == persistent_.get()) return;
    Scene* from = r->scene_;
    if (!from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [r](auto& p) { return p.get() == r; });
    if (it == from->roots_.end()) return;
    // Ownership is taken out of the list before the erase; erasing first would delete the object.
    auto owned = std::move(*it);
    from->roots_.erase(it);
    noteHierarchyChange();
    persistent_->addRoot(std::move(owned));
}

void Engine::teardown(Scene& scene) {
    // Every object first gets onDisable and onDestroy, then all are deleted,
    // so a script's onDestroy may still look at its neighbours.
    for (auto& r : scene.roots_)
        if (r->activeInHierarchy()) deactivateTree(*r);
    scene.live_ = false;
    for (auto& r : scene.roots_) callOnDestroy(*r);
    scene.roots_.clear();
    scene.templates_.clear();
    noteHierarchyChange();
}

// Parents come before their children. onDestroy goes only to components that had onCreate, while
// the systems are told of each component, so they can drop what they hold for it.
void Engine::callOnDestroy(Object& o) {
    for (auto& c : o.components_) {
        if (c->live_) setLive(*c, false);
        if (c->created_) callGuarded(*c, "onDestroy", [&] { c->onDestroy(); });
        for (auto& s : systems_) s->componentDestroyed(*c);
    }
    for (auto& ch : o.children_) callOnDestroy(*ch);
}

// The old scene is torn down while it is still the active one, so its scripts' last callbacks can
// still look things up in it. The new one is marked live and its roots are tied to it before the
// first script wakes.
void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
    teardown(*active_);
    active_ = std::move(next);
    noteHierarchyChange();
    active_->engine_ = this;
    active_->live_ = true;
    for (auto& r : active_->roots_) r->scene_ = active_.get();
    for (auto& ref : snapshot(active_->roots_)) {
        Object* r = ref.get();
        // A root that made itself persistent while an earlier one came alive is live already.
        if (r && r->activeSelf_ && r->parent_ == nullptr) activateTree(*r);
    }
    // By now the scripts have had onCreate and onEnable, but the starts queued above wait for the
    // next runPendingStarts().
    for (auto& s : systems_) s->sceneLoaded(*active_);
}

// --------------------------------------------------------------- objects ---

Object* Engine::adopt(std::unique_ptr<Object> o, Object* parent, Scene* scene) {
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        // Only a root carries a scene pointer; a child is found through its parent.
        raw->scene_ = nullptr;
        parent->children_.push_back(std::move(o));
        noteHierarchyChange();
    } else {
        (scene ? scene : active_.get())->addRoot(std::move(o));
    }
    if (raw->activeInHierarchy()) activateTree(*raw);
    return raw;
}

Object* Engine::createObject(std::string name, Object* parent) {
    return adopt(std::make_unique<Object>(std::move(name)), parent);
}

// First of two passes: builds the whole tree of copies and notes in `map` which copy stands for
// which original. Field values wait for copyDetached(), because a field may refer to an object
// further on in the tree that has no copy yet.
std::unique_ptr<Object> Engine::cloneDetached(const Object& src, CopyMap& map,
                                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<Object>(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->localPosition = src.localPosition;
    copy->localRotationZ = src.localRotationZ;
    copy->localScale = src.localScale;
    copy->hasRect = src.hasRect;
    copy->rectSize = src.rectSize;
    copy->pivot = src.pivot;
    copy->activeSelf_ = src.activeSelf_;
    map.map[&src] = copy.get();
    for (auto& c : src.components_) {
        const ClassDesc* d = c->classDesc();
        if (!d || !d->make) {
            // The component is left out of the copy, the map and the pairs; the rest of the object
            // is still copied.
            log.error("Cannot copy a component of an unregistered class on '" + src.path() + "'");
            continue;
        }
        auto cc = d->make();
        cc->owner_ = copy.get();
        cc->desc_ = d;
        map.map[c.get()] = cc.get();
        pairs.emplace_back(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : src.children_) {
        auto chCopy = cloneDetached(*ch, map, pairs);
        chCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(chCopy));
    }
    return copy;
}

// Second pass, run once the map is complete. enabled_ is set directly, so nothing comes alive
// while the copy is still detached.
std::unique_ptr<Object> Engine::copyDetached(const Object& original) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<Object> copy = cloneDetached(original, map, pairs);
    for (auto& [src, dst] : pairs) {
        dst->enabled_ = src->enabled_;
        if (const ClassDesc* d = src->classDesc())
            for (auto* f : d->allFields()) f->copy(*src, *dst, map);
        dst->copyStateFrom(*src);
    }
    return copy;
}

// Without a parent, or with worldPositionStays, the copy keeps the original's world placement.
// Otherwise the local values are taken as they are and now count from the new parent. Only the top
// object gets the "(Clone)" suffix.
Object* Engine::instantiate(const Object& original, Object* parent, bool worldPositionStays) {
    std::unique_ptr<Object> copy = copyDetached(original);
    copy->name = original.name + "(Clone)";
    if (!parent || worldPositionStays) {
        // The original's world values become the copy's world values.
        Vec3 wp = original.position();
        float wr = original.rotationZ();
        Vec3 ws = original.lossyScale();
        copy->parent_ = parent;  // so the setters below work against the new parent
        copy->setPosition(wp);
        copy->setRotationZ(wr);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // World scale divided by the parent's: 2 under a parent of 4 gives a local 0.5. On an axis
        // where the parent's scale is 0 the world value is used as it is, which avoids dividing by
        // zero.
        copy->localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z};
        // The link was borrowed for the calculation only; adopt() makes the real one together with
        // the parent's list of children.
        copy->parent_ = nullptr;
    }
    return adopt(std::move(copy), parent);
}

// Only the position is given in world terms; rotation and scale stay the original's local values.
Object* Engine::instantiate(const Object& original, Vec3 position, Object* parent) {
    std::unique_ptr<Object> copy = copyDetached(original);
    copy->name = original.name + "(Clone)";
    copy->parent_ = parent;
    copy->setPosition(position);
    copy->parent_ = nullptr;
    return adopt(std::move(copy), parent);
}

void Engine::destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        // Counted in scaled time: at timeD 10 a delay of 1.5 falls due at 11.5, and not at all
        // while timeScale is 0. The object is not marked as pending until then, so an immediate
        // destroy can still overtake it.
        timedDestroys_.push_back({Ref<Object>(o), time.timeD + double(delay)});
        return;
    }
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    pendingObjectDestroys_.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    pendingComponentDestroys_.emplace_back(c);
}

// The whole subtree gets onDisable, then onDestroy, and only then is memory freed. Null is
// accepted, since a queued object may already have gone with its parent.
void Engine::destroyNow(Object* o) {
    if (!o) return;
    if (o->activeInHierarchy()) deactivateTree(*o);
    callOnDestroy(*o);
    detachAndDelete(o);
}

void Engine::detachAndDelete(Object* o) {
    auto* list = o->parent_ ? &o->parent_->children_ : (o->scene_ ? &o->scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [o](auto& p) { return p.get() == o; });
    if (it == list->end()) return;
    // Held in a local so that the object is already out of the list, and the hierarchy change
    // noted, when its destructor runs. An object with neither parent nor scene is not deleted
    // here, as its owner is elsewhere.
    auto owned = std::move(*it);
    list->erase(it);
    noteHierarchyChange();
    owned.reset();
}

// Due timed requests first join the ordinary queue, then components go, then objects. A component
// queued together with its object is thus already off it when the object is destroyed, and gets
// onDestroy once.
void Engine::runDeferredDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].object) {
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else if (time.timeD + 1e-9 >= timedDestroys_[i].at) {
            destroy(timedDestroys_[i].object.get());
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // onDestroy may ask for more destroys; those run in this same pass.
    for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].get();
        if (!c) continue;
        if (c->live_) setLive(*c, false);
        if (c->created_) callGuarded(*c, "onDestroy", [&] { c->onDestroy(); });
        for (auto& s : systems_) s->componentDestroyed(*c);
        auto& list = c->owner_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            auto owned = std::move(*it);
            list.erase(it);
        }
    }
    pendingComponentDestroys_.clear();
    for (size_t i = 0; i < pendingObjectDestroys_.size(); ++i) destroyNow(pendingObjectDestroys_[i].get());
    pendingObjectDestroys_.clear();
}

// --------------------------------------------------------------- lookups ---

void Engine::forEachActive(const std::function<bool(Object&)>& visit) const {
    std::function<bool(Object&)> walk = [&](Object& o) -> bool {
        // An inactive object hides its whole subtree, but the walk goes on with its siblings.
        if (!o.activeSelf_) return true;
        if (!visit(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!walk(*s->roots_[i])) return;
}

// The returned reference and the object pointers in it hold only until the hierarchy changes; the
// next lookup after that refills the same storage.
const Engine::Index& Engine::index() const {
    uint64_t now = hierarchyChanges();
    if (index_.at == now) return index_;
    index_.active.clear();
    index_.byTag.clear();
    // The same walk as forEachActive, without a call through std::function a node.
    std::vector<Object*> stack;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Pushed last to first so that the first is popped first: for children B and C, C goes in,
        // then B, and B comes out before C. That gives the same order as the recursive walk.
        for (size_t i = s->roots_.size(); i-- > 0;) stack.push_back(s->roots_[i].get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf_) continue;
            index_.active.push_back(o);
            index_.byTag[std::string_view(o->tag.str())].push_back(o);
            for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
        }
    }
    index_.at = now;
    return index_;
}

Object* Engine::find(std::string_view name) const {
    // A name with slashes is a path from a root.
    if (name.find('/') != std::string_view::npos) {
        Object* o = findPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    // Names are plain fields (not indexed): the active objects in order.
    for (Object* o : index().active)
        if (o->name == name) return o;
    return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
    const Index& idx = index();
    auto it = idx.byTag.find(tag);
    // front() needs no check for empty: a tag's list is created only when an object is put in it.
    return it == idx.byTag.end() ? nullptr : it->second.front();
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    const Index& idx = index();
    auto it = idx.byTag.find(tag);
    return it == idx.byTag.end() ? std::vector<Object*>{} : it->second;
}

Object* Engine::findPath(std::string_view path) const {
    if (Object* o = active_->findPath(path)) return o;
    return persistent_->findPath(path);
}

// -------------------------------------------------------------- messages ---

int Engine::sendMessage(Object& o, std::string_view name, const CallArg& arg) {
    std::vector<Ref<Component>> targets;
    for (auto& c : o.components_)
        if (c->desc_ && c->desc_->findMethod(name)) targets.emplace_back(c.get());
    int ran = 0;
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c) continue;
        ++ran;
        callGuarded(*c, name, [&] { callMethod(*c, name, arg); });
    }
    if (ran == 0) log.warning("SendMessage " + std::string(name) + " has no receiver!");
    return ran;
}

// Unlike the frame's loops, this one reads the size each turn, so a component that comes alive
// during the calls hears the change as well.
void Engine::applicationFocus(bool focused) {
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) callGuarded(*c, "onApplicationFocus", [&] { c->onApplicationFocus(focused); });
    if (onApplicationFocus) onApplicationFocus(focused);
}

// ----------------------------------------------------------------- frame ---

const char* toString(SystemSlot slot) {
    switch (slot) {
        case SystemSlot::Ui: return "ui";
        case SystemSlot::Physics: return "physics";
        case SystemSlot::Network: return "network";
        case SystemSlot::Routines: return "routines";
        case SystemSlot::Tweens: return "tweens";
        case SystemSlot::Animation: return "animation";
        case SystemSlot::Audio: return "audio";
        case SystemSlot::Render: return "render";
    }
    return "?";
}

// upper_bound finds the first system with a later slot, so a new one lands behind those of its own
// slot: adding Physics to Ui, Physics, Audio puts it third. This relies on the list being sorted
// already.
void Engine::insertSystem(std::unique_ptr<System> system) {
    SystemSlot slot = system->slot();
    auto at = std::upper_bound(systems_.begin(), systems_.end(), slot,
                               [](SystemSlot s, const std::unique_ptr<System>& x) { return s < x->slot(); });
    systems_.insert(at, std::move(system));
}

void Engine::runSystems(const char* phase, void (System::*call)()) {
    if (!frameProbe) {
        for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*call)();
        return;
    }
    frameProbe(phase, nullptr);
    for (size_t i = 0; i < systems_.size(); ++i) {
        frameProbe(phase, systems_[i].get());
        (systems_[i].get()->*call)();
    }
}

// Takes the real seconds since the last frame; a negative value counts as zero.
void Engine::frame(double realDelta) {
    makeCurrent();
    if (realDelta < 0) realDelta = 0;
    // Scaled time moves by at most a third of a second per frame before scaling. After a 2 s stall
    // at timeScale 1, timeD gains 0.333 and unscaledD gains 2, which also keeps the number of
    // fixed steps below bounded.
    double scaledDelta = std::min(realDelta, 1.0 / 3.0) * double(time.timeScale);
    time.unscaledD += realDelta;
    time.timeD += scaledDelta;
    time.unscaledTime = float(time.unscaledD);
    time.unscaledDeltaTime = float(realDelta);
    time.time = float(time.timeD);
    time.deltaTime = float(scaledDelta);
    ++time.frameCount;

    if (frameProbe) frameProbe("input", nullptr);
    input.beginFrame();
    for (bool focused : input.focusChanges()) applicationFocus(focused);
    // Gets real time, so asynchronous loading goes on while timeScale is 0.
    scenes_.advanceAsync(float(realDelta));
    if (frameProbe) frameProbe("starts", nullptr);
    runPendingStarts();

    fixedAccumulator_ += scaledDelta;
    const double fixed = double(Time::fixedDeltaTime);
    // What is left over carries into the next frame: 0.05 s at 0.02 s a step gives two steps and
    // leaves 0.01. The margin keeps rounding from losing a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        time.inFixedStep = true;
        time.fixedTime += Time::fixedDeltaTime;
        time.deltaTime = Time::fixedDeltaTime;
        if (frameProbe) frameProbe("onPhysicsStep", nullptr);
        // The count is fixed before the loop, so components that come alive during a step wait for
        // the next one. Those that leave turn into holes and are skipped.
        size_t n = stepping_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = stepping_[i];
            if (c && c->started_) callGuarded(*c, "onPhysicsStep", [&] { c->onPhysicsStep(); });
        }
        runSystems("fixedStep", &System::fixedStep);
        time.inFixedStep = false;
        // Scripts read the fixed step as deltaTime during the steps; the rest of the frame needs
        // the frame's own value back.
        time.deltaTime = float(scaledDelta);
    }

    if (frameProbe) frameProbe("pointer", nullptr);
    pointer_.route();
    if (frameProbe) frameProbe("starts", nullptr);
    runPendingStarts();

    runSystems("networkCompletions", &System::networkCompletions);

    if (frameProbe) frameProbe("onUpdate", nullptr);
    size_t n = updating_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updating_[i];
        // A component that came alive after the last round of starts is passed over until its
        // onStart has run.
        if (c && c->started_) callGuarded(*c, "onUpdate", [&] { c->onUpdate(); });
    }

    runSystems("afterUpdate", &System::afterUpdate);
    runSystems("animate", &System::animate);
    runSystems("render", &System::render);
    runSystems("endOfFrame", &System::endOfFrame);

    if (frameProbe) frameProbe("destroys", nullptr);
    runDeferredDestroys();
    if (scenes_.hasPendingChange()) {
        scenes_.applyPendingChange();
        // Destroys asked for during the scene change are carried out now instead of a frame later.
        runDeferredDestroys();
    }

    // Close the holes that components leaving the live lists made.
    if (liveHoles_) {
        // Done at the very end, when none of the frame's loops is walking these lists and the
        // indices may change.
        liveHoles_ = false;
        closeHoles(live_, &Component::liveIndex_);
        closeHoles(updating_, &Component::updateIndex_);
        closeHoles(stepping_, &Component::stepIndex_);
    }
}

}  // namespace host
