#include "host/core/Guard.h"

#include <string>

#include "host/core/Component.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"

namespace host {

void reportFailure(const Component* component, std::string_view moment, std::exception_ptr error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown failure";
    }
    std::string text;
    if (component) text = component->className() + ".";
    text += moment;
    text += ": ";
    text += what;
    // The component's own engine when it has one (a test may run several).
    Engine* e = component && component->gameObject() ? component->gameObject()->engine() : Engine::current();
    if (e) e->log.error(text);
}

}  // namespace host
