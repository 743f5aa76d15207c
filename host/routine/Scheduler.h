#pragma once
// Runs the routines and delayed calls of scripts. A routine ends when its
// owner's object is deactivated or destroyed; disabling only the script does
// not stop it. Delayed calls run a method by name and end with their target.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/System.h"
#include "host/routine/Routine.h"

namespace host {

class Engine;
class Component;

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

class Scheduler : public System {
public:
    explicit Scheduler(Engine& engine) : System(SystemSlot::Routines), engine_(engine) {}
    ~Scheduler() override;

    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    void stop(RoutineHandle handle);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    int runningCount(const Component& owner) const;

    void invoke(Component& target, std::string method, float delay, float repeatRate = -1);
    void cancelInvoke(const Component& target, std::string_view method);  // empty: all of the target's
    bool isInvoking(const Component& target, std::string_view method) const;

    // System phases.
    void afterUpdate() override;
    void endOfFrame() override;
    void objectDeactivated(Component& c) override { stopAll(c); }
    void componentDestroyed(Component& c) override;

private:
    struct Task {
        uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string name;
        std::vector<Routine::Handle> stack;  // innermost routine last
        bool running = false;
        bool finished = false;
    };
    struct Invocation {
        Ref<Component> target;
        const Component* targetKey = nullptr;
        std::string method;
        double due = 0;
        double repeat = -1;
        long frame = 0;
        bool cancelled = false;
    };

    bool due(const Wait& w) const;
    void run(Task& t);  // resumes the innermost routine until it waits again or all end
    void finish(Task& t);
    void sweep();
    void runInvocations();

    Engine& engine_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Invocation> invocations_;
    uint64_t nextId_ = 1;
    long endOfFramePass_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace host
