#pragma once
// Reads scenes and prefabs from the content folder.
//
// content/build.json             {"scenes": ["Splash", "0.MainMenu", ...],   (order = build index)
//                                 "ignoreLayerCollisions": [[8, 0], ...]}  (optional: layer pairs
//                                 whose solid colliders pass through each other; the app hands
//                                 them to the physics)
// content/scenes/NAME.scene.json {"objects": [...], "templates": [...]}
// content/prefabs/PATH.prefab.json  one object
//
// An object:  {"name": "Play", "tag": "Untagged", "layer": 5, "active": true,
//              "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] | s,
//              "rect": [w, h], "pivot": [px, py],
//              "components": [{"type": "Image", "enabled": true, "sprite": "art/ui/play.png"}],
//              "children": [...]}
// or a prefab instance: {"prefab": "characters/BabyBoy1", "name": ..., "position": ...,
//              "set": {"Class.field": value, "Child/Path:Class.field": value}, "children": [...]}
// References are paths: "Root/Child" from the scene's objects (in a prefab,
// from the prefab's root, "." being the root itself), "template:Name/Child"
// for a template of the scene, "prefab:PATH" for a prefab's root.
// Files may hold // and /* */ comments. Any mistake fails the load with a
// message naming the file, the object path and the field.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/content/AssetCatalog.h"
#include "host/core/Object.h"
#include "host/core/Scene.h"
#include "host/core/SceneManager.h"

namespace host {

class Engine;
class Object;
class Scene;

class ContentLoader : public SceneSource {
public:
    ContentLoader(Engine& engine, AssetCatalog& assets);

    // Reads content/build.json into the engine's scene manager. False with `error` set.
    bool readBuildList(std::string& error);
    // The layer pairs the build list's "ignoreLayerCollisions" names.
    const std::vector<std::pair<int, int>>& ignoredLayerCollisions() const { return ignoredLayerCollisions_; }

    bool read(const std::string& sceneName, Scene& into, std::string& error) override;
    // Reads a scene from any file (fixtures in tests).
    bool readFile(const std::string& file, Scene& into, std::string& error);

    // The root of a prefab (built once, never active). Throws ContentError.
    Object* prefab(const std::string& path);

    std::string sceneFile(const std::string& sceneName) const;

private:
    friend class ReadPass;
    Engine& engine_;
    AssetCatalog& assets_;
    // The prefab roots of `paths` and of every prefab they refer to, each once.
    std::vector<const Object*> prefabsReachedFrom(const std::vector<std::string>& paths) const;

    std::map<std::string, std::unique_ptr<Object>> prefabs_;
    // The prefabs each prefab refers to.
    std::map<std::string, std::vector<std::string>> prefabsUsed_;
    std::vector<std::string> loadingPrefabs_;      // to report cycles
    std::map<std::string, size_t> prefabObjects_;  // how many objects each read prefab holds
    std::vector<std::pair<int, int>> ignoredLayerCollisions_;
};

// Turns a JSON parse failure into "line L, column C: ..." for `text`.
std::string describeParseError(const std::string& text, const nlohmann::json::parse_error& e);
// Parses a content file's text (comments allowed). False with `error` on a
// syntax error ("line L, column C: ..."), a number beyond a double's range or
// values nested too deep to walk.
bool parseContentJson(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace host
