#pragma once
// The game: the engine with every host module, service and script folder,
// booted into the first scene of the build list.
#include <memory>
#include <string>

#include "app/Recorder.h"
#include "app/Trace.h"
#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Engine.h"
#include "host/routine/Scheduler.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"

namespace app {

struct Options {
    bool headless = false;
    std::string contentDir;  // default: the content folder beside the program's sources
    std::string dataDir;     // default: $XDG_DATA_HOME/pretendplay or ~/.local/share/pretendplay
    std::string traceFile;
    std::string startScene;  // --scene: loaded after the first frame of the start scene
    uint32_t seed = 1;
    bool echoLog = true;     // log lines to stderr
};

std::string defaultDataDir();
// Every script folder's register_scripts().
void registerGameScripts(host::ClassRegistry& registry);
std::string defaultContentDir();

class Game {
public:
    explicit Game(Options options);
    ~Game();

    // Opens the trace and the preference store (before boot, so a scenario can
    // set preferences the first scene reads).
    bool bootServices(std::string& error);
    // Registers everything and loads the start scene. False with `error` set
    // when the content cannot be read.
    bool boot(std::string& error);
    // Loads `startScene` after the first frame, when one was asked for.
    bool enterStartScene(std::string& error);

    // One frame of `seconds` (1/60 headless).
    void frame(double seconds);
    // From now on the recorder hears every frame and focus change (none: stop).
    void record(Recorder* recorder) { recorder_ = recorder; }

    host::Engine& engine() { return engine_; }
    host::PrefStore& prefs() { return *prefs_; }
    host::Application& application() { return *app_; }
    const Options& options() const { return options_; }
    Trace& trace() { return trace_; }
    void traceEvent(nlohmann::json event);

private:
    Options options_;
    host::Engine engine_;
    std::unique_ptr<host::AssetCatalog> assets_;
    std::unique_ptr<host::ContentLoader> loader_;
    std::unique_ptr<host::PrefStore> prefs_;
    std::unique_ptr<host::Application> app_;
    Trace trace_;
    Recorder* recorder_ = nullptr;
};

}  // namespace app
