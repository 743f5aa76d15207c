/*
 * Forwards a script's routine and delayed-call requests to the engine's scheduler, with the script
 * itself as owner or target, and hands named messages to the engine. No state is kept here.
 */
#include "host/routine/Script.h"

#include <stdexcept>

namespace host {

Scheduler& Script::scheduler() const {
    Scheduler* s = engine().system<Scheduler>();
    if (!s) throw std::logic_error("the engine has no routine scheduler");
    return *s;
}

RoutineHandle Script::startRoutine(Routine routine, std::string name) {
    return scheduler().start(*this, std::move(routine), std::move(name));
}

// Clears the caller's handle, so a second stop does nothing. An empty handle returns before the
// scheduler is looked up and so cannot throw.
void Script::stopRoutine(RoutineHandle& handle) {
    if (handle) scheduler().stop(handle);
    handle = {};
}

void Script::stopRoutine(std::string_view name) { scheduler().stop(*this, name); }
void Script::stopAllRoutines() { scheduler().stopAll(*this); }

void Script::invoke(std::string method, float delay) { scheduler().invoke(*this, std::move(method), delay); }

void Script::invokeRepeating(std::string method, float delay, float rate) {
    scheduler().invoke(*this, std::move(method), delay, rate);
}

// An empty name cancels all of this script's delayed calls.
void Script::cancelInvoke(std::string_view method) { scheduler().cancelInvoke(*this, method); }
bool Script::isInvoking(std::string_view method) const { return scheduler().isInvoking(*this, method); }

int Script::sendMessage(std::string_view method, const CallArg& arg) {
    return engine().sendMessage(object(), method, arg);
}

}  // namespace host
