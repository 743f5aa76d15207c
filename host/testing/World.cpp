/*
 * Boots an engine for tests and drives it by hand. Pointer input and scene choices are set between
 * frames, step() feeds the held fingers to the engine and runs the frames, and the log sink
 * collects lines for logged() to search. Scenes come from a folder through a source that the World
 * owns and the engine points to.
 */
#include "host/testing/World.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host/modules/Boot.h"

namespace host::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "pp-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl then holds the real path.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string contentDir() {
    if (const char* env = std::getenv("PP_CONTENT_DIR")) return env;
    return std::string(PP_SOURCE_DIR) + "/content";
}

std::string fixturePath(std::string_view relative) {
    return std::string(PP_SOURCE_DIR) + "/tests/fixtures/" + std::string(relative);
}

namespace {
// Reads scenes from files named after them in one folder.
class FolderSource : public SceneSource {
public:
    FolderSource(ContentLoader& loader, std::string dir) : loader_(loader), dir_(std::move(dir)) {}
    bool read(const std::string& name, Scene& into, std::string& error) override {
        return loader_.readFile(dir_ + "/" + name + ".scene.json", into, error);
    }

private:
    ContentLoader& loader_;
    std::string dir_;
};
}  // namespace

World::World(std::string content) : assets(std::move(content)), loader(engine, assets) {
    bootEngine(engine, {.prefs = &prefs, .assets = &assets, .scenes = &loader});
    // The lookup needs the booted engine.
    scheduler = engine.system<Scheduler>();
    engine.log.addSink([this](LogLevel level, const std::string& text) { logs.push_back({level, text}); });
}

World::~World() = default;

void World::step(int n) {
    for (int i = 0; i < n; ++i) {
        // Held fingers are passed in again before each frame, so a press lasts until release().
        engine.input.setFingers(fingers_);
        engine.frame(kFrame);
    }
}

void World::advance(double seconds) {
    // The small allowance absorbs rounding: thirty frames of 1/60 s may add up to just under 0.5,
    // and without it a 31st would run.
    double end = engine.time.unscaledD + seconds - 1e-9;
    while (engine.time.unscaledD < end) step();
}

bool World::loadFixtureScenes(const std::string& dir, std::vector<std::string> names, std::string* error) {
    fixtureSource_ = std::make_unique<FolderSource>(loader, dir);
    engine.scenes().setSource(fixtureSource_.get());
    // Copied before names is moved into the build list.
    std::string first = names.empty() ? std::string() : names.front();
    engine.scenes().setBuildList(std::move(names));
    bool ok = engine.scenes().loadSceneNow(first);
    if (!ok && error) *error = engine.scenes().lastError();
    return ok;
}

bool World::loadSceneFile(const std::string& file, std::string* error) {
    fs::path p(file);
    std::string name = p.filename().string();
    // The folder source adds the suffix again, so "level1.scene.json" becomes "level1" here.
    if (auto dot = name.find(".scene.json"); dot != std::string::npos) name = name.substr(0, dot);
    return loadFixtureScenes(p.parent_path().string(), {name}, error);
}

bool World::logged(std::string_view text) const { return countLogged(text) > 0; }

// Counts matching lines, not occurrences within a line.
int World::countLogged(std::string_view text) const {
    int n = 0;
    for (auto& l : logs)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void World::press(Vec2 screen, int finger) {
    // A finger already down moves instead of being added twice.
    for (auto& f : fingers_)
        if (f.first == finger) {
            f.second = screen;
            return;
        }
    fingers_.emplace_back(finger, screen);
}

void World::release(int finger) {
    std::erase_if(fingers_, [finger](auto& f) { return f.first == finger; });
}

}  // namespace host::testing
