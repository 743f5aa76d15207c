/*
 * Runs content calls and code listeners, and converts the content calls to and from their content
 * form. A content call stores only its target, names and argument, so the receiving component is
 * looked up while reading, to check the binding, and again on each invoke. Content calls run
 * before listeners, and script code runs under callGuarded so that a throw does not stop the ones
 * after it. SetActive on the object itself takes its own branch in both reading and invoking,
 * because it belongs to no component.
 */
#include "host/core/Event.h"

#include "host/core/Engine.h"
#include "host/core/Guard.h"
#include "host/core/Object.h"

namespace host {

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener. An id that is not in the list removes nothing.
int Event::addListener(std::function<void()> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void Event::removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

namespace {
// With a class name given, only the component that getByClassName picks is tested: if it lacks the
// method the result is null, even when another component has it. Without a name the first
// component in list order that has the method wins. Components without a class description are
// skipped.
Component* receiverOf(Object& target, const Event::Call& call) {
    if (!call.component.empty()) {
        Component* c = target.getByClassName(call.component);
        return c && c->classDesc() && c->classDesc()->findMethod(call.method) ? c : nullptr;
    }
    for (auto& c : target.components())
        if (c->classDesc() && c->classDesc()->findMethod(call.method)) return c.get();
    return nullptr;
}
}  // namespace

namespace {
// Content may bind an object's own SetActive(bool), as a button that opens a panel does.
bool isObjectCall(const Event::Call& call) { return call.component == "GameObject" && call.method == "SetActive"; }
}  // namespace

void Event::invoke() const {
    // Both lists are copied before anything runs, so a callback may change this event. A listener
    // removed during the invoke still runs this time, and one added waits for the next invoke.
    auto calls_copy = calls;
    auto listeners_copy = listeners_;
    for (auto& call : calls_copy) {
        Object* target = call.target.get();
        if (!target) continue;  // the target is gone: the call does nothing
        if (isObjectCall(call)) {
            // An argument that is not a boolean counts as false and switches the target off.
            target->setActive(call.arg.value.is_boolean() && call.arg.value.get<bool>());
            continue;
        }
        Component* c = receiverOf(*target, call);
        if (!c) {
            engine().log.warning("No method '" + call.method + "' on '" + target->path() + "'");
            continue;
        }
        // The object argument is taken from its Ref at call time and put into a copy of the
        // argument, so the stored call stays unchanged.
        CallArg arg = call.arg;
        arg.object = call.objectArg.get();
        callGuarded(*c, call.method, [&] { callMethod(*c, call.method, arg); });
    }
    for (auto& l : listeners_copy) {
        callGuarded(nullptr, "event listener", [&] { l.fn(); });
    }
}

// Searches the bound calls only. An empty cls matches on the method alone. Otherwise the class
// name written in the call is compared first, then the class of the component that would receive
// it: a call bound to "Base" also matches cls "Derived" when the receiver is a Derived.
bool Event::calls_method(std::string_view cls, std::string_view method) const {
    for (auto& call : calls) {
        if (call.method != method) continue;
        if (cls.empty() || call.component == cls) return true;
        if (Object* t = call.target.get())
            if (Component* c = receiverOf(*t, call))
                if (c->className() == cls) return true;
    }
    return false;
}

void Codec<Event>::read(const Value& v, Event& out, ReadContext& ctx) {
    if (!v.is_array()) throwWrongType("list of calls", v);
    // Reading replaces earlier calls but leaves code listeners alone. A throw further down leaves
    // the entries read so far in place.
    out.calls.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        const Value& c = v[i];
        // Appended in place: GCC 12 at -O3 warns (-Wrestrict, a false positive) on
        // "literal" + std::string&&, which inserts at the front of the temporary.
        std::string at = std::to_string(i);
        at.insert(0, 1, '[');
        at += "]: ";
        if (!c.is_object()) throw ContentError(at + "expected {\"target\", \"method\"}");
        // Unknown keys are refused so that a misspelt "args" fails here instead of silently losing
        // the argument.
        for (auto& [k, _] : c.items())
            if (k != "target" && k != "method" && k != "component" && k != "arg")
                throw ContentError(at + "unknown key '" + k + "'");
        if (!c.contains("target") || !c.contains("method") || !c["method"].is_string())
            throw ContentError(at + "a call needs \"target\" and \"method\"");
        Event::Call call;
        Object* target = readObjectRef(c["target"], ctx);
        if (!target) throw ContentError(at + "target is null");
        call.target.reset(target);
        call.method = c["method"].get<std::string>();
        if (c.contains("component")) call.component = c["component"].get<std::string>();
        // Must come before receiverOf, which searches components only and would not find the
        // object's own method.
        if (isObjectCall(call)) {
            if (!c.contains("arg") || !c["arg"].is_boolean())
                throw ContentError(at + "GameObject.SetActive needs a bool \"arg\"");
            call.arg.value = c["arg"];
            out.calls.push_back(std::move(call));
            continue;
        }
        Component* receiver = receiverOf(*target, call);
        if (!receiver)
            throw ContentError(at + "no component on '" + target->path() + "' has a method '" + call.method + "'");
        const MethodEntry* m = receiver->classDesc()->findMethod(call.method);
        // A missing "arg" is accepted whatever kind the method takes, and call.arg then keeps its
        // default.
        if (c.contains("arg")) {
            const Value& a = c["arg"];
            switch (m->arg) {
                case ArgKind::None: throw ContentError(at + "method '" + call.method + "' takes no argument");
                case ArgKind::Int:
                    // An int argument accepts 3 but not 3.0, while a float argument accepts both.
                    if (!a.is_number_integer()) throwWrongType("int argument", a);
                    break;
                case ArgKind::Float:
                    if (!a.is_number()) throwWrongType("float argument", a);
                    break;
                case ArgKind::String:
                    if (!a.is_string()) throwWrongType("string argument", a);
                    break;
                case ArgKind::Bool:
                    if (!a.is_boolean()) throwWrongType("bool argument", a);
                    break;
                case ArgKind::Object: call.objectArg.reset(readObjectRef(a, ctx)); break;
            }
            if (m->arg != ArgKind::Object) call.arg.value = a;
        }
        out.calls.push_back(std::move(call));
    }
}

Value Codec<Event>::write(const Event& e) {
    Value a = Value::array();
    for (auto& c : e.calls) {
        Value o = {{"target", writeObjectRef(c.target.get())}, {"method", c.method}};
        if (!c.component.empty()) o["component"] = c.component;
        // The object argument takes precedence over a plain value. With neither set the key is
        // left out, which read accepts.
        if (c.objectArg)
            o["arg"] = writeObjectRef(c.objectArg.get());
        else if (!c.arg.value.is_null())
            o["arg"] = c.arg.value;
        a.push_back(o);
    }
    return a;
}

void Codec<Event>::copy(const Event& s, Event& d, const CopyMap& m) {
    // Only the bound calls are taken over. The references still point at the source's objects
    // until the loop below remaps them.
    d.calls = s.calls;
    for (auto& c : d.calls) {
        c.target.reset(m.remap(c.target.get()));
        c.objectArg.reset(m.remap(c.objectArg.get()));
    }
}

}  // namespace host
