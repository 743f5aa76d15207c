#pragma once
// A loaded scene: its root objects and the templates it carries for copying.
#include <memory>
#include <string>
#include <vector>

#include "host/core/Object.h"

namespace host {

class Engine;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    std::string file;
    // The prefab roots its objects refer to or are made from, nested ones too
    // (their pictures are decoded ahead while the scene waits at its gate).
    // The content loader owns them.
    std::vector<const Object*> referencedPrefabs;

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Templates live outside the hierarchy: never active, found only by path.
    const std::vector<std::unique_ptr<Object>>& templates() const { return templates_; }

    // Adds a root object (ownership moves to the scene).
    Object* addRoot(std::unique_ptr<Object> o);
    Object* addTemplate(std::unique_ptr<Object> o);
    Object* findRoot(std::string_view name) const;
    Object* findTemplate(std::string_view name) const;
    // "Root/Child" from the scene's roots.
    Object* findPath(std::string_view path) const;

    bool isLive() const { return live_; }
    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    friend class Object;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> templates_;
    bool live_ = false;
    Engine* engine_ = nullptr;
};

}  // namespace host
