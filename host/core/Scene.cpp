/*
 * Keeps a scene's roots and templates in two owning lists and finds them by name or path; returned
 * pointers stay good while a list grows, since only the unique_ptrs move.
 */
#include "host/core/Scene.h"

namespace host {

Object* Scene::addRoot(std::unique_ptr<Object> o) {
    o->scene_ = this;
    o->parent_ = nullptr;
    roots_.push_back(std::move(o));
    noteHierarchyChange();
    return roots_.back().get();
}

Object* Scene::addTemplate(std::unique_ptr<Object> o) {
    o->scene_ = nullptr;
    o->parent_ = nullptr;
    templates_.push_back(std::move(o));
    return templates_.back().get();
}

Object* Scene::findRoot(std::string_view n) const {
    for (auto& r : roots_)
        if (r->name == n) return r.get();
    return nullptr;
}

Object* Scene::findTemplate(std::string_view n) const {
    for (auto& r : templates_)
        if (r->name == n) return r.get();
    return nullptr;
}

Object* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    // For "A/B/C" the root is "A" and its own find gets "B/C"; without a slash substr takes the
    // whole text.
    Object* r = findRoot(path.substr(0, slash));
    if (!r || slash == std::string_view::npos) return r;
    return r->find(path.substr(slash + 1));
}

}  // namespace host
