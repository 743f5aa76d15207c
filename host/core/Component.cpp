/*
 * Resolves a component's engine through its owner and tells that engine about enabled changes.
 */
#include "host/core/Component.h"

#include "host/core/Engine.h"
#include "host/core/Object.h"

namespace host {

// Lookups of components by type are cached against the hierarchy's changes.
Component::~Component() { noteHierarchyChange(); }

Engine& Component::engine() const {
    if (owner_)
        if (Engine* e = owner_->engine()) return *e;
    // With no owner, or an owner without an engine, a current engine must exist.
    return *Engine::current();
}

void Component::setEnabled(bool value) {
    if (!canBeDisabled() || enabled_ == value) return;
    enabled_ = value;
    // Under an inactive object only the flag changes.
    if (owner_ && owner_->activeInHierarchy()) engine().componentEnabledChanged(*this);
}

// The fallback is static because callers receive a reference.
const std::string& Component::className() const {
    static const std::string unnamed = "Component";
    return desc_ ? desc_->name : unnamed;
}

}  // namespace host
