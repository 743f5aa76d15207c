#pragma once
// Scene loading by name or build index: plain (the new scene replaces the
// active one at the end of the frame) or asynchronous (progress rises to 0.9,
// then the activation gate decides when the scene replaces the active one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Engine;
class Scene;

// Builds a scene's objects from content. Fills `into` or returns an error text
// that names the file, the object path and the field.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool read(const std::string& sceneName, Scene& into, std::string& error) = 0;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void setBuildList(std::vector<std::string> names) { build_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return build_; }
    void setSource(SceneSource* source) { source_ = source; }
    int indexOf(std::string_view name) const;  // -1 when not in the build list
    std::string nameOf(int index) const;
    int sceneCountInBuild() const { return int(build_.size()); }

    // Plain loads take effect at the end of the frame. False (with a logged
    // error) when the scene is not in the build list.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Loads at once, outside the frame (start-up and tests).
    bool loadSceneNow(std::string_view name);

    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Unloading a scene that is still loading, or not loaded, changes nothing.
    void unloadSceneAsync(std::string_view name);
    void unloadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const;
    int activeSceneIndex() const;
    int lastLoadedIndex() const { return lastLoadedIndex_; }
    const std::string& lastError() const { return lastError_; }
    int loadCount() const { return loadCount_; }

    // How long an asynchronous load takes to reach 0.9, in real seconds.
    float asyncLoadSeconds = 0.3f;

    // The scenes read by asynchronous loads that are not active yet.
    std::vector<const Scene*> pendingScenes() const;

    // Called by the engine.
    void advanceAsync(float realDelta);
    bool hasPendingChange() const;
    void applyPendingChange();

    std::function<void(const Scene&)> onLoaded;  // after a scene became active

private:
    struct Pending {
        std::string name;
        std::unique_ptr<Scene> scene;  // read already (async) or to be read (plain)
        std::shared_ptr<AsyncOperation> op;
        float elapsed = 0;
    };
    bool activate(const std::string& name, std::unique_ptr<Scene> prepared);
    std::unique_ptr<Scene> readScene(const std::string& name, std::string& error);
    void fail(const std::string& message);

    Engine& engine_;
    std::vector<std::string> build_;
    SceneSource* source_ = nullptr;
    std::unique_ptr<Pending> plain_;
    std::vector<std::unique_ptr<Pending>> async_;
    int lastLoadedIndex_ = -1;
    int loadCount_ = 0;
    std::string lastError_;
};

}  // namespace host
