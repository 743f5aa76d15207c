#pragma once
// The engine instance: objects, scenes, time, input, log, random, the class
// registry, systems and services. Scripts reach it through host::engine().
//
// One frame runs, in this order:
//   1. input                        (the platform fed it before the frame),
//                                   then scripts' onApplicationFocus for each
//                                   focus change fed with it
//   2. pending starts
//   3. fixed steps, as many as the scaled time asks for (0.02 s each):
//        scripts' onPhysicsStep, then systems' fixedStep (physics and contacts)
//   4. pointer routing              (PointerRouter.h: the UI, then colliders;
//                                   down/drag/up/click, buttons, scroll views)
//   5. pending starts               (objects that appeared in 3 and 4)
//   5a. systems' networkCompletions (network completions: finished web
//       requests and pings call back here, analytics senders advance)
//   6. scripts' onUpdate
//   7. systems' afterUpdate         (routines and delayed calls that are due)
//   8. systems' animate             (tweens, animations, particles, audio)
//   9. systems' render
//  10. systems' endOfFrame          (contact exits, then routines waiting for
//                                   the end of the frame)
//  11. deferred destroys, then a pending scene change
// Within each phase the systems run in the order of their slots (System.h):
// UI, physics, network, routines, tweens, animation, audio, render, whatever order they
// were added in. Scripts are updated in the order they became live.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Object.h"
#include "host/core/PointerRouter.h"
#include "host/core/Random.h"
#include "host/core/Reflection.h"
#include "host/core/Scene.h"
#include "host/core/SceneManager.h"
#include "host/core/System.h"
#include "host/core/Time.h"

namespace host {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine scripts talk to. The most recently made engine is current.
    static Engine* current();
    void makeCurrent();

    Log log;
    Random random;
    Time time;
    Input input;
    ClassRegistry& registry() { return registry_; }
    SceneManager& scenes() { return scenes_; }

    PointerRouter& pointer() { return pointer_; }

    // --- systems and services ---
    // Keeps the systems in slot order (after those of the same slot).
    template <class S>
    S* addSystem(std::unique_ptr<S> system) {
        S* raw = system.get();
        insertSystem(std::move(system));
        return raw;
    }
    template <class S>
    S* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
    // Services are owned elsewhere (the app or a test) and looked up by type.
    template <class S>
    void provide(S* service) {
        services_[std::type_index(typeid(S))] = service;
    }
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }
    // A service the engine owns (state of the game's libraries that lives
    // as long as the engine): provided as S until drop<S>() or the engine goes,
    // after the scenes.
    template <class S>
    S* own(std::unique_ptr<S> service) {
        S* raw = service.get();
        owned_[std::type_index(typeid(S))] = std::shared_ptr<void>(std::move(service));
        provide<S>(raw);
        return raw;
    }
    template <class S>
    void drop() {
        auto it = owned_.find(std::type_index(typeid(S)));
        if (it == owned_.end()) return;
        std::shared_ptr<void> gone = std::move(it->second);
        owned_.erase(it);
        provide<S>(nullptr);
    }

    // --- scenes ---
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    void dontDestroyOnLoad(Object* o);

    // --- objects ---
    // A new object under `parent`, or a root of the active scene.
    Object* createObject(std::string name, Object* parent = nullptr);
    // Copies `original` with its subtree, components and field values;
    // references into the copied tree point at the copies. The copy is named
    // after the original with "(Clone)" appended.
    Object* instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false);
    Object* instantiate(const Object& original, Vec3 position, Object* parent = nullptr);
    // A copy that belongs to no scene yet (no lifecycle runs); adopt() takes it in.
    std::unique_ptr<Object> copyDetached(const Object& original);
    // Deferred to the end of the frame (or `delay` seconds of scaled time later).
    void destroy(Object* o, float delay = 0);
    void destroy(Component* c);
    // Takes a root (object built outside any scene) into a live scene.
    Object* adopt(std::unique_ptr<Object> o, Object* parent = nullptr, Scene* scene = nullptr);

    // Lookups among active objects of live scenes, in hierarchy order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActive([&](Object& o) {
            if (!found) found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    // Kept from one call to the next while the hierarchy is unchanged
    // (components added or deleted count as changes).
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        OfType& cached = ofType_[std::type_index(typeid(T))];
        const Index& idx = index();
        if (!cached.list || cached.at != idx.at) {
            auto list = std::make_shared<std::vector<T*>>();
            for (Object* o : idx.active)
                for (auto* c : o->getAll<T>()) list->push_back(c);
            cached.list = list;
            cached.at = idx.at;
        }
        return *std::static_pointer_cast<std::vector<T*>>(cached.list);
    }
    // Visits active objects depth first; stop by returning false.
    void forEachActive(const std::function<bool(Object&)>& visit) const;
    // The object at "Root/Child" in the active or the persistent scene.
    Object* findPath(std::string_view path) const;

    // --- messages ---
    // Runs the method `name` on every component of `o` whose class has it.
    // Returns how many ran; none is logged as a warning.
    int sendMessage(Object& o, std::string_view name, const CallArg& arg = {});
    void applicationFocus(bool focused);
    // Heard after the components, on every focus change (the app's services).
    std::function<void(bool focused)> onApplicationFocus;

    // --- the frame ---
    void frame(double realDelta);
    // Called at the start of each phase of the frame with its name ("input",
    // "fixedStep", "pointer", ...), and before each system call of a phase with
    // the phase and the system's slot; for tests that check the order.
    std::function<void(std::string_view phase, const System* system)> frameProbe;
    const std::vector<Component*>& liveComponents() const { return live_; }
    // Changes whenever a component comes alive or goes (added, removed,
    // enabled, disabled, its object switched on or off): what is worked out
    // from who is live holds while it stays the same.
    std::uint64_t liveVersion() const { return liveVersion_; }
    // The live components that are a T, in the order of liveComponents(). The
    // list is made again only after a component came alive or went, so the
    // systems that look at one kind each frame do not test every component.
    // A component going while the list is walked leaves a stale entry: walk a
    // copy when what is called may destroy others.
    template <class T>
    const std::vector<T*>& liveOf() {
        KindList& k = kinds_[std::type_index(typeid(T))];
        if (!k.list) k.list = std::make_shared<std::vector<T*>>();
        auto& list = *static_cast<std::vector<T*>*>(k.list.get());
        if (k.version != liveVersion_ || !k.built) {
            list.clear();
            for (Component* c : live_)
                if (auto* t = dynamic_cast<T*>(c)) list.push_back(t);
            k.version = liveVersion_;
            k.built = true;
        }
        return list;
    }

    // Called by Object and Component.
    void activateTree(Object& o);
    void deactivateTree(Object& o);
    void componentEnabledChanged(Component& c);
    void destroyNow(Object* o);

private:
    friend class SceneManager;
    void insertSystem(std::unique_ptr<System> system);
    void runSystems(const char* phase, void (System::*call)());
    void setLive(Component& c, bool live);
    void runPendingStarts();
    void runDeferredDestroys();
    void replaceActiveScene(std::unique_ptr<Scene> next);
    void teardown(Scene& scene);
    void detachAndDelete(Object* o);
    void callOnDestroy(Object& o);
    std::unique_ptr<Object> cloneDetached(const Object& src, CopyMap& map,
                                          std::vector<std::pair<const Component*, Component*>>& pairs);

    ClassRegistry registry_;
    SceneManager scenes_;
    PointerRouter pointer_{*this};
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> owned_;

    std::vector<Component*> live_;  // may hold nullptr holes until compacted
    // The live components whose class has its own onUpdate / onPhysicsStep,
    // in the order of live_ (with holes like it): the frame calls those moments
    // on these alone.
    std::vector<Component*> updating_;
    std::vector<Component*> stepping_;
    bool liveHoles_ = false;         // some component left the lists this frame
    std::uint64_t liveVersion_ = 0;  // counts the changes of who is live
    struct KindList {
        std::uint64_t version = 0;
        bool built = false;
        std::shared_ptr<void> list;
    };
    std::unordered_map<std::type_index, KindList> kinds_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    struct Timed {
        Ref<Object> object;
        double at;
    };
    std::vector<Timed> timedDestroys_;
    double fixedAccumulator_ = 0;
    bool tearingDown_ = false;

    // Every active object of the live scenes in hierarchy order, and those
    // of each tag, as of hierarchyChanges() == indexedAt_ (rebuilt on the
    // first lookup after a change).
    struct Index {
        std::uint64_t at = ~std::uint64_t(0);
        std::vector<Object*> active;
        std::unordered_map<std::string_view, std::vector<Object*>> byTag;  // views into the objects' tags
    };
    const Index& index() const;
    mutable Index index_;
    struct OfType {
        std::uint64_t at = 0;
        std::shared_ptr<void> list;  // std::vector<T*>
    };
    mutable std::unordered_map<std::type_index, OfType> ofType_;
};

// The current engine, for scripts.
inline Engine& engine() { return *Engine::current(); }

}  // namespace host
