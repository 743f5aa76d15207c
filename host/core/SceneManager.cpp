/*
 * Turns load requests into a replacement of the engine's active scene. A plain request stores just
 * a name and is read when applyPendingChange runs, while an asynchronous one is read at once and
 * then waits in a queue as its progress climbs. The engine advances the queue, asks whether a
 * change is due and applies it; both routes, and the immediate load, end in activate. Failures go
 * through fail, which logs them and keeps the text until the next successful activation.
 */
#include "host/core/SceneManager.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/core/Scene.h"

namespace host {

SceneManager::~SceneManager() = default;

int SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return int(i);
    return -1;
}

std::string SceneManager::nameOf(int index) const {
    // An index out of range yields an empty name, which the callers taking an index treat as
    // failure.
    if (index < 0 || index >= int(build_.size())) return {};
    return build_[size_t(index)];
}

void SceneManager::fail(const std::string& message) {
    lastError_ = message;
    engine_.log.error(message);
}

std::unique_ptr<Scene> SceneManager::readScene(const std::string& name, std::string& error) {
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->buildIndex = indexOf(name);
    if (!source_) {
        error = "No scene source to read '" + name + "' from";
        return nullptr;
    }
    if (!source_->read(name, *scene, error)) return nullptr;
    return scene;
}

bool SceneManager::loadScene(std::string_view name) {
    if (indexOf(name) < 0) {
        fail("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // A second plain request before the change is applied replaces the first, so the last one
    // wins.
    plain_ = std::make_unique<Pending>();
    plain_->name = std::string(name);
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    std::string name = nameOf(buildIndex);
    if (name.empty()) {
        fail("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
             std::to_string(build_.size()) + " scenes");
        return false;
    }
    return loadScene(name);
}

bool SceneManager::loadSceneNow(std::string_view name) {
    if (indexOf(name) < 0) {
        fail("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    std::string error;
    auto scene = readScene(std::string(name), error);
    if (!scene) {
        fail(error);
        return false;
    }
    return activate(std::string(name), std::move(scene));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (indexOf(name) < 0) {
        // A failed operation comes back already done, with its error set and progress still 0, and
        // is never queued. Callers must check failed() as well as isDone().
        op->error_ = "Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list";
        op->done_ = true;
        fail(op->error_);
        return op;
    }
    std::string error;
    // The reading happens here, inside the call, so content errors show up immediately and
    // pendingScenes can offer the objects before activation. Only the progress is spread over
    // later frames.
    auto scene = readScene(std::string(name), error);
    if (!scene) {
        op->error_ = error;
        op->done_ = true;
        fail(error);
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->name = std::string(name);
    p->scene = std::move(scene);
    // The operation is shared: the caller watches progress and sets the gate, while the queue
    // entry keeps it alive even if the caller drops it.
    p->op = op;
    async_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    std::string name = nameOf(buildIndex);
    if (name.empty()) {
        auto op = std::make_shared<AsyncOperation>();
        op->error_ = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded";
        op->done_ = true;
        fail(op->error_);
        return op;
    }
    return loadSceneAsync(name);
}

void SceneManager::unloadSceneAsync(std::string_view name) {
    for (auto& p : async_)
        if (p->name == name) return;  // still loading: the load goes on untouched
    // Only one scene is ever loaded (plus the persistent set), and the active
    // scene cannot be unloaded; there is nothing else to unload.
    if (name != activeSceneName()) return;
    engine_.log.warning("Unloading the active scene '" + std::string(name) + "' is not supported");
}

void SceneManager::unloadSceneAsync(int buildIndex) { unloadSceneAsync(nameOf(buildIndex)); }

const std::string& SceneManager::activeSceneName() const { return engine_.activeScene()->name; }

int SceneManager::activeSceneIndex() const { return engine_.activeScene()->buildIndex; }

std::vector<const Scene*> SceneManager::pendingScenes() const {
    std::vector<const Scene*> out;
    for (auto& p : async_)
        if (p->scene) out.push_back(p->scene.get());
    return out;
}

void SceneManager::advanceAsync(float realDelta) {
    for (auto& p : async_) {
        p->elapsed += realDelta;
        // With 0.3 seconds to load and 0.15 elapsed, t is 0.5 and progress 0.45. A zero or
        // negative duration makes the load ready on the first advance.
        float t = asyncLoadSeconds > 0 ? p->elapsed / asyncLoadSeconds : 1.0f;
        // The cap is the same 0.9f constant that the readiness tests compare with, so a finished
        // wait passes them exactly. The last step to 1 belongs to applyPendingChange.
        p->op->progress_ = std::min(0.9f, 0.9f * t);
    }
}

bool SceneManager::hasPendingChange() const {
    if (plain_) return true;
    for (auto& p : async_)
        if (p->op->progress_ >= 0.9f && p->op->allowSceneActivation) return true;
    return false;
}

void SceneManager::applyPendingChange() {
    // A ready asynchronous load goes first; a plain load asked in the same frame follows it.
    for (size_t i = 0; i < async_.size(); ++i) {
        auto& p = async_[i];
        if (p->op->progress_ >= 0.9f && p->op->allowSceneActivation) {
            // Taken out of the queue before activation, because onLoaded may start another load
            // and change async_ while this entry is still in use.
            auto pending = std::move(async_[i]);
            async_.erase(async_.begin() + long(i));
            activate(pending->name, std::move(pending->scene));
            // Set after activate returns, so code run by onLoaded still sees this operation as
            // unfinished.
            pending->op->progress_ = 1.0f;
            pending->op->done_ = true;
            // At most one asynchronous load is activated per call; other ready ones wait for the
            // next.
            break;
        }
    }
    if (plain_) {
        // Moving the request out clears plain_, so a failed read is not retried and the active
        // scene stays.
        auto pending = std::move(plain_);
        std::string error;
        auto scene = readScene(pending->name, error);
        if (!scene) {
            fail(error);
            return;
        }
        activate(pending->name, std::move(scene));
    }
}

bool SceneManager::activate(const std::string& name, std::unique_ptr<Scene> prepared) {
    lastLoadedIndex_ = indexOf(name);
    ++loadCount_;
    lastError_.clear();
    // The counters are updated and the old error cleared before the swap, so onLoaded sees values
    // that match the new scene.
    engine_.replaceActiveScene(std::move(prepared));
    if (onLoaded) onLoaded(*engine_.activeScene());
    return true;
}

}  // namespace host
