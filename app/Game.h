#pragma once
// The game: the engine with every host module, service and script folder,
// booted into the first scene of the build list.
#include <memory>
#include <string>
#include <vector>

#include "app/Recorder.h"
#include "app/Trace.h"
#include "host/analytics/Analytics.h"
#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Engine.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/render/PictureSizes.h"
#include "host/routine/Scheduler.h"
#include "host/services/Application.h"
#include "host/services/Clock.h"
#include "host/services/DataFolder.h"
#include "host/services/Notifications.h"
#include "host/services/PrefStore.h"
#include "host/services/ShareSheet.h"
#include "host/services/Toasts.h"

namespace app {

struct Options {
    bool headless = false;
    bool fullscreen = false;  // --fullscreen: the window starts full screen
    std::string contentDir;   // default: defaultContentDir()
    std::string dataDir;      // default: $XDG_DATA_HOME/pretendplay or ~/.local/share/pretendplay
    std::string cacheDir;     // default: defaultCacheDir()
    std::string traceFile;
    std::string startScene;  // --scene: loaded after the first frame of the start scene
    uint32_t seed = 1;
    bool echoLog = true;       // log lines to stderr
    std::string clock;         // --clock: the local date and time the run starts at; empty: the computer's
    std::string services;      // --services: one base address for every remote party
    std::string pictureSizes;  // --picture-sizes: where the drawn size of each picture is recorded
};

std::string defaultDataDir();
// The cache folder: $XDG_CACHE_HOME/pretendplay or ~/.cache/pretendplay, or
// DATA/cache for a data folder given on the command line.
std::string defaultCacheDir(const std::string& dataDir, bool dataDirGiven);
// The name in the cache folder of an entry an earlier version kept in the data
// folder ("" for the entries that are data).
std::string cacheNameOf(const std::string& name);
// Every script folder's register_scripts().
void registerGameScripts(host::ClassRegistry& registry);
// Where the game looks for its content, in order: beside the program
// (<program folder>/../share/games/pretendplay: installed, or in the build
// folder a link to the source's content), then $PP_CONTENT_DIR. The first that
// has a build.json wins.
std::vector<std::string> contentSearchOrder();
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
    void record(Recorder* recorder) { inputRecorder_ = recorder; }

    host::Engine& engine() { return engine_; }
    host::PrefStore& prefs() { return *prefs_; }
    host::Application& application() { return *app_; }
    host::ShareSheet& shareSheet() { return *share_; }
    host::Notifications& notifications() { return *notifications_; }
    host::Toasts& toasts() { return *toasts_; }
    const Options& options() const { return options_; }
    Trace& trace() { return trace_; }
    host::WebClient& web() { return *web_; }
    host::ServicesConfig& services() { return services_; }
    host::RemoteSettings& remote() { return *remote_; }
    host::Analytics& analytics() { return *analytics_; }
    host::Recorder& recorder() { return recorder_; }
    // The simulated network of scenarios: `set network` and `set ping` switch to these.
    void setNetworkOnline(bool online);
    host::ScriptedPinger& scriptedPing();
    void traceEvent(nlohmann::json event);

private:
    static void removeAbandonedWrites(const std::string& folder);
    Options options_;
    host::Engine engine_;
    std::unique_ptr<host::AssetCatalog> assets_;
    std::unique_ptr<host::ContentLoader> loader_;
    std::unique_ptr<host::PrefStore> prefs_;
    std::unique_ptr<host::Application> app_;
    std::unique_ptr<host::Clock> clock_;
    std::unique_ptr<host::Toasts> toasts_;
    std::unique_ptr<host::ShareSheet> share_;
    std::unique_ptr<host::Notifications> notifications_;
    double nextNotificationCheck_ = 0;
    host::DataFolder dataFolder_;
    Trace trace_;

    bool bootPlatformServices(std::string& error);
    bool startNetwork(std::string& error);
    host::ServicesConfig services_;
    std::unique_ptr<host::WebClient> web_;
    std::unique_ptr<host::WebRemoteSettings> remote_;
    bool remoteAsked_ = false;  // the remote settings were asked for after consent came
    std::unique_ptr<host::Reachability> reachability_;
    host::FixedReachability fixedReachability_;
    std::unique_ptr<host::Pinger> pinger_;
    std::unique_ptr<host::ScriptedPinger> scriptedPinger_;
    host::Recorder recorder_;
    std::unique_ptr<host::Analytics> analytics_;
    Recorder* inputRecorder_ = nullptr;
    // With --picture-sizes: the largest size each picture was drawn at, written when the game ends.
    std::unique_ptr<host::PictureSizes> pictureSizes_;
};

}  // namespace app
