#pragma once
// Every call from the host into a script (lifecycle moments, contacts, pointer
// moments, routines, delayed calls, event calls, tween completions, drawing)
// goes through callGuarded: a script that throws ends that one call, the
// failure is logged as an error and the frame goes on.
//
// The message is "Class.moment: what" ("Class.moment: unknown failure" for a
// throw of something that is not a std::exception); without a component it is
// "moment: what".
#include <exception>
#include <string_view>

namespace host {

class Component;

// Logs the exception `error` thrown by `moment` of `component` (may be null).
void reportFailure(const Component* component, std::string_view moment, std::exception_ptr error);

template <class Fn>
void callGuarded(const Component* component, std::string_view moment, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        reportFailure(component, moment, std::current_exception());
    }
}

template <class Fn>
void callGuarded(const Component& component, std::string_view moment, Fn&& fn) {
    callGuarded(&component, moment, std::forward<Fn>(fn));
}

}  // namespace host
