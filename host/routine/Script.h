#pragma once
// The base of game scripts: a component with routines, delayed calls by
// method name and named messages.
#include <string>
#include <string_view>

#include "host/core/Engine.h"
#include "host/routine/Routine.h"
#include "host/routine/Scheduler.h"

namespace host {

class Script : public Component {
public:
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineHandle& handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Runs the described method `method` after `delay` seconds of scaled time.
    void invoke(std::string method, float delay);
    void invokeRepeating(std::string method, float delay, float rate);
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method = {}) const;

    // Runs `method` on every script of this object that has it.
    int sendMessage(std::string_view method, const CallArg& arg = {});

    Scheduler& scheduler() const;

    bool isScript() const final { return true; }
};

}  // namespace host
