/*
 * Runs coroutines and delayed calls by the engine's clock. A co_await leaves a Wait in the
 * routine's promise and suspends; a Task keeps a stack of coroutine handles, the started routine
 * at the bottom and the innermost nested one on top, and run() resumes the top one until it has to
 * wait. Once a frame's updates are done, afterUpdate() resumes what is due and then makes the
 * delayed calls, while endOfFrame() serves only end-of-frame waits. Stopping a task that is
 * executing only marks it, as its frames cannot be destroyed under it; sweep() removes finished
 * tasks after each pass.
 */
#include "host/routine/Scheduler.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/core/Guard.h"

namespace host {

// ---------------------------------------------------------------- waits ---

namespace {
// The frame noted here is what makes even a wait of zero seconds last until a later frame, since
// due() compares it with the current one.
Wait beginWait(Wait::Kind kind) {
    Wait w;
    w.kind = kind;
    w.frame = engine().time.frameCount;
    return w;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = beginWait(Wait::Kind::Seconds);
    // An absolute deadline on the scaled clock: at timeD 12.5, Seconds(0.5f) gives 13.0.
    wait.until = engine().time.timeD + double(s.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = beginWait(Wait::Kind::RealSeconds);
    wait.until = engine().time.unscaledD + double(s.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = beginWait(Wait::Kind::NextFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = beginWait(Wait::Kind::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = beginWait(Wait::Kind::Until);
    // Moved into the promise because the Until object is a temporary of the co_await expression,
    // while the condition is tested in later frames.
    wait.pred = std::move(u.pred);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = beginWait(Wait::Kind::Child);
    // The frame's ownership passes from the Routine to this promise, so the Routine's destructor
    // frees nothing. run() then moves the handle onto the task's stack.
    child = nested.release();
    return {};
}

// ------------------------------------------------------------- routines ---

Scheduler::~Scheduler() {
    // Innermost frame first, since a nested routine may hold references into the frame of the one
    // that awaits it.
    for (auto& t : tasks_)
        for (auto it = t->stack.rbegin(); it != t->stack.rend(); ++it) it->destroy();
}

bool Scheduler::due(const Wait& w) const {
    const Time& time = engine_.time;
    // Absorbs rounding in the clock: a deadline of 13.0 is met at 12.99999995 instead of one frame
    // later.
    constexpr double eps = 1e-7;
    switch (w.kind) {
        case Wait::Kind::None: return true;
        case Wait::Kind::Seconds: return time.frameCount > w.frame && time.timeD + eps >= w.until;
        case Wait::Kind::RealSeconds: return time.frameCount > w.frame && time.unscaledD + eps >= w.until;
        case Wait::Kind::NextFrame: return time.frameCount > w.frame;
        case Wait::Kind::Until: return time.frameCount > w.frame && (!w.pred || w.pred());
        // Met only inside endOfFrame(), so afterUpdate() leaves these waits alone.
        case Wait::Kind::EndOfFrame: return inEndOfFrame_ && w.endOfFramePass < endOfFramePass_;
        // The parent of a nested routine is not polled: run() resumes it when the child's frame is
        // popped.
        case Wait::Kind::Child: return false;
    }
    return false;
}

// Resumes the top routine over and over until it waits, fails or is stopped. A nested routine is
// pushed and run in the same call, and its end resumes the parent, so a chain that never waits
// completes within one call.
void Scheduler::run(Task& t) {
    // While this is set, finish() only marks the task. A routine that stops itself would otherwise
    // destroy the frame it is executing in.
    t.running = true;
    while (!t.finished && !t.stack.empty()) {
        Routine::Handle h = t.stack.back();
        h.resume();
        if (t.finished) break;  // stopped from inside
        auto& p = h.promise();
        if (h.done()) {
            // An exception ends the whole task: it is reported and not passed on to the awaiting
            // parent. The frame stays on the stack because the error lives in its promise;
            // finish() below destroys it.
            if (p.error) {
                reportFailure(t.owner.get(), "routine", p.error);
                t.finished = true;
                break;
            }
            h.destroy();
            t.stack.pop_back();
            continue;  // the parent resumes at once
        }
        if (p.wait.kind == Wait::Kind::Child) {
            Routine::Handle c = std::exchange(p.child, {});
            if (c) {
                t.stack.push_back(c);
                continue;  // a nested routine runs at once up to its first wait
            }
        }
        if (p.wait.kind == Wait::Kind::EndOfFrame) p.wait.endOfFramePass = endOfFramePass_ + (inEndOfFrame_ ? 1 : 0);
        break;
    }
    // Must be cleared before finish(), which would otherwise return without destroying the frames.
    t.running = false;
    if (t.stack.empty()) t.finished = true;
    if (t.finished) finish(t);
}

// May be called twice for one task: first from inside the routine, to mark it, then after it
// suspends, to free the frames. The emptied stack makes a further call harmless.
void Scheduler::finish(Task& t) {
    t.finished = true;
    if (t.running) return;  // destroyed once the routine has suspended
    for (auto it = t.stack.rbegin(); it != t.stack.rend(); ++it) it->destroy();
    t.stack.clear();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string name) {
    // From here the handle belongs to this function, so the refusal below has to destroy it
    // itself.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.gameObject() || !owner.object().activeInHierarchy()) {
        engine_.log.error("Coroutine couldn't be started because the game object '" +
                          (owner.gameObject() ? owner.object().name : std::string("?")) + "' is inactive!");
        h.destroy();
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner.reset(&owner);
    // The owner reference can become empty when the component goes; the plain address stays and
    // serves to match tasks to a component.
    task->ownerKey = &owner;
    task->name = std::move(name);
    task->stack.push_back(h);
    Task& t = *task;
    // Stored before the first run, so the routine can already be found and stopped by name from
    // its own first stretch. Tasks are held by pointer, so t stays valid if that stretch starts
    // others and the vector grows.
    tasks_.push_back(std::move(task));
    uint64_t id = t.id;
    run(t);
    // A routine that ends before its first wait yields an empty handle. Its task is still in the
    // list until the next sweep(), so reading t is valid.
    return t.finished ? RoutineHandle{} : RoutineHandle{id};
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id() && !t->finished) finish(*t);
}

// Ends every routine of this owner started under that name. Nested routines have no name here;
// they end with the task that awaits them.
void Scheduler::stop(const Component& owner, std::string_view name) {
    for (auto& t : tasks_)
        if (t->ownerKey == &owner && t->name == name && !t->finished) finish(*t);
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t->ownerKey == &owner && !t->finished) finish(*t);
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    for (auto& t : tasks_)
        if (t->id == handle.id()) return !t->finished;
    return false;
}

int Scheduler::runningCount(const Component& owner) const {
    int n = 0;
    for (auto& t : tasks_)
        if (t->ownerKey == &owner && !t->finished) ++n;
    return n;
}

// Erasing shifts the indexes, so this runs only after the loops over tasks and calls have ended.
// Elsewhere entries are just marked.
void Scheduler::sweep() {
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
        if (!t->finished || t->running) return false;
        for (auto it = t->stack.rbegin(); it != t->stack.rend(); ++it) it->destroy();
        t->stack.clear();
        return true;
    });
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled || !i.target; });
}

void Scheduler::afterUpdate() {
    // Routines started during the loop lie beyond n; start() has already run them to their first
    // wait. Indexing is needed because adding them may reallocate the vector.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.stack.empty()) continue;
        if (!t.owner) {
            finish(t);
            continue;
        }
        // The condition lives in the routine's frame, and evaluating it may end
        // the routine (it deactivates the owner or stops the routine by name):
        // marked as running, the frame is freed only once the condition returns.
        t.running = true;
        bool met = false;
        try {
            met = due(t.stack.back().promise().wait);
        } catch (...) {
            reportFailure(t.owner.get(), "routine", std::current_exception());
            // A condition that throws ends its routine, just as an exception in the routine's body
            // does.
            t.finished = true;
        }
        t.running = false;
        if (t.finished)
            finish(t);
        else if (met)
            run(t);
    }
    // Delayed calls come after the routines, so they see what the routines changed in this frame.
    runInvocations();
    sweep();
}

void Scheduler::endOfFrame() {
    // Raised before the loop, so a wait begun since the previous pass holds a smaller number: one
    // that stored 7 is met in pass 8.
    ++endOfFramePass_;
    inEndOfFrame_ = true;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.stack.empty() || !t.owner) continue;
        const Wait& w = t.stack.back().promise().wait;
        // The kind is tested first so that timed waits and conditions are not evaluated here. w
        // points into the routine's frame and must not be used after run().
        if (w.kind == Wait::Kind::EndOfFrame && due(w)) run(t);
    }
    inEndOfFrame_ = false;
    sweep();
}

// Matching is by address, and a later component may get the same one; ending everything here keeps
// it from picking up old routines and calls.
void Scheduler::componentDestroyed(Component& c) {
    stopAll(c);
    for (auto& i : invocations_)
        if (i.targetKey == &c) i.cancelled = true;
}

// -------------------------------------------------------- delayed calls ---

void Scheduler::invoke(Component& target, std::string method, float delay, float repeatRate) {
    Invocation i;
    i.target.reset(&target);
    i.targetKey = &target;
    i.method = std::move(method);
    // A negative delay counts as zero, and the frame noted below still holds the call back until a
    // later frame.
    i.due = engine_.time.timeD + double(std::max(0.0f, delay));
    i.repeat = repeatRate;
    i.frame = engine_.time.frameCount;
    invocations_.push_back(std::move(i));
}

// An empty name cancels all calls to the target. They are only marked, because this may run from
// inside a delayed call while runInvocations() holds indexes into the list.
void Scheduler::cancelInvoke(const Component& target, std::string_view method) {
    for (auto& i : invocations_)
        if (i.targetKey == &target && (method.empty() || i.method == method)) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view method) const {
    for (auto& i : invocations_)
        if (i.targetKey == &target && !i.cancelled && i.target && (method.empty() || i.method == method)) return true;
    return false;
}

void Scheduler::runInvocations() {
    const double now = engine_.time.timeD + 1e-7;
    // Earliest first; calls added while these run wait for a later frame.
    std::vector<size_t> ready;
    for (size_t k = 0; k < invocations_.size(); ++k) {
        auto& i = invocations_[k];
        if (!i.cancelled && i.target && engine_.time.frameCount > i.frame && now >= i.due) ready.push_back(k);
    }
    std::stable_sort(ready.begin(), ready.end(),
                     [&](size_t a, size_t b) { return invocations_[a].due < invocations_[b].due; });
    for (size_t k : ready) {
        // A copy, because the called method may add calls and reallocate the vector. The check
        // after it catches entries that an earlier call in this batch cancelled or whose target it
        // destroyed.
        Invocation copy = invocations_[k];
        if (copy.cancelled || !copy.target) continue;
        if (copy.repeat > 0) {
            // Advances from the planned time, not from now, so lateness does not add up: due at
            // 10.0 with a repeat of 0.5 and run at 10.1, it is next due at 10.5. After a long gap
            // it catches up by one call a frame. The entry is updated before the call, so a cancel
            // made inside the method holds.
            invocations_[k].due += copy.repeat;
            invocations_[k].frame = engine_.time.frameCount;
        } else {
            invocations_[k].cancelled = true;
        }
        Component* c = copy.target.get();
        callGuarded(*c, copy.method, [&] {
            if (!callMethod(*c, copy.method))
                engine_.log.error("Trying to Invoke method: " + c->className() + "." + copy.method +
                                  " couldn't be called.");
        });
    }
}

}  // namespace host
