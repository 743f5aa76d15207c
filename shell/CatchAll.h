#pragma once
// The catch-all used by most operations of the shell and the ad layer: a
// failure ends the operation at the failing step and is reported to
// GeneralScript.SendExceptionEmail with the failure's message and the name of
// the function ("function not set" unless the caller names it).
#include <exception>
#include <stdexcept>
#include <string>

#include "host/core/Ref.h"

namespace game {

void reportFailure(const std::string& message, const std::string& function);

template <class Body>
void catchAll(Body&& body, const char* function = "function not set") {
    try {
        body();
    } catch (const std::exception& e) {
        reportFailure(e.what(), function);
    } catch (...) {
        reportFailure("unknown failure", function);
    }
}

// The target of a reference, or a failure that a catch-all reports (the way a
// missing scene reference ends an operation).
template <class T>
T& need(const host::Ref<T>& ref, const char* what) {
    T* t = ref.get();
    if (!t) throw std::runtime_error(std::string("Object reference not set: ") + what);
    return *t;
}

template <class T>
T& need(T* ptr, const char* what) {
    if (!ptr) throw std::runtime_error(std::string("Object reference not set: ") + what);
    return *ptr;
}

}  // namespace game
