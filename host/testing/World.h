#pragma once
// A small world for tests: an engine booted as the game boots it (Boot.h), with
// the routine scheduler, an in-memory preference store, a captured log and a
// fresh temporary data folder. Tests add the systems they need; those run in
// the frame's order whatever order they are added in. Frames advance at 60 per
// second, so every run is exactly repeatable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Camera.h"
#include "host/core/Engine.h"
#include "host/routine/Scheduler.h"
#include "host/routine/Script.h"
#include "host/services/PrefStore.h"

namespace host::testing {

struct LogLine {
    LogLevel level;
    std::string text;
};

// A temporary folder removed when it goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The content folder of the repository (or PP_CONTENT_DIR).
std::string contentDir();
// A fixture file under tests/fixtures.
std::string fixturePath(std::string_view relative);

class World {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit World(std::string content = contentDir());
    ~World();

    Engine engine;
    Scheduler* scheduler = nullptr;
    MemoryPrefStore prefs;
    TempDir dataDir;
    AssetCatalog assets;
    ContentLoader loader;
    std::vector<LogLine> logs;

    template <class T>
    void registerClass(std::string name) {
        engine.registry().add<T>(std::move(name));
    }

    // Runs `n` frames of 1/60 s.
    void step(int n = 1);
    // Runs frames until `seconds` of simulated time have passed.
    void advance(double seconds);

    // Makes the scenes named in `names` the build list, read from the files
    // `dir/NAME.scene.json`, and loads the first.
    bool loadFixtureScenes(const std::string& dir, std::vector<std::string> names, std::string* error = nullptr);
    // Reads one scene file into a new active scene.
    bool loadSceneFile(const std::string& file, std::string* error = nullptr);

    bool logged(std::string_view text) const;
    int countLogged(std::string_view text) const;

    // Pointer input in screen pixels (origin bottom left); held until release().
    void press(Vec2 screen, int finger = 0);
    void release(int finger = 0);
    void pressBack() { engine.input.pressBack(); }

    Object* create(std::string name, Object* parent = nullptr) { return engine.createObject(std::move(name), parent); }

private:
    std::vector<std::pair<int, Vec2>> fingers_;
    std::unique_ptr<SceneSource> fixtureSource_;
};

}  // namespace host::testing
