#pragma once
// Engine events: callbacks bound in content (target object, method name,
// optional argument) plus listeners added by code. Copies of an object keep
// its bound callbacks (redirected into the copy) but not code listeners.
#include <functional>
#include <string>
#include <vector>

#include "host/core/Reflection.h"

namespace host {

class Event {
public:
    struct Call {
        Ref<Object> target;
        std::string component;  // class name; empty: the first component with the method
        std::string method;
        CallArg arg;
        Ref<Object> objectArg;  // for ArgKind::Object
    };

    std::vector<Call> calls;

    int addListener(std::function<void()> fn);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    void invoke() const;
    // True when a bound call or listener would run `method` (for scenario lookups).
    bool calls_method(std::string_view cls, std::string_view method) const;

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

// Content form: [ {"target": "Path/To/Object", "method": "Name", "component": "Class", "arg": 3} ]
// {"component": "GameObject", "method": "SetActive", "arg": true} switches the target object itself.
template <>
struct Codec<Event> {
    static constexpr const char* kind = "event";
    static void read(const Value& v, Event& out, ReadContext& ctx);
    static Value write(const Event& e);
    static void copy(const Event& s, Event& d, const CopyMap& m);
};

}  // namespace host
