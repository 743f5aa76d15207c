/*
 * Builds the running game around one engine: it works out the content, data and cache folders,
 * creates the services the scripts ask the engine for, registers the classes and systems, and
 * loads the first scene of the build list. The constructor settles the folders and the random
 * seed, bootServices makes the trace, preferences, platform services and network, and boot adds
 * the content and the scene, calling bootServices itself if no caller has. After that each frame
 * steps the engine and then the work that depends on its new time. Services are owned by Game and
 * handed to the engine as plain pointers, so the order in which they are made and torn down
 * matters. Most of them report what they do through traceEvent, and headless runs replace several
 * with recording doubles.
 */
#include "app/Game.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include <SDL.h>

#include "ads/AdNetworks.h"
#include "ads/Register.h"
#include "characters/Register.h"
#include "effects/Register.h"
#include "host/analytics/AnalyticsSystem.h"
#include "host/modules/Boot.h"
#include "host/modules/Modules.h"
#include "host/platform/desktop/DesktopServices.h"
#include "host/render/RenderSystem.h"
#include "host/services/SqlitePrefStore.h"
#ifdef __EMSCRIPTEN__
#include "host/platform/web/FetchWebClient.h"
#include "host/platform/web/WebServices.h"
#endif
#include "promo/Register.h"
#include "rewards/Register.h"
#include "rooms/Register.h"
#include "shell/Register.h"

namespace app {

namespace fs = std::filesystem;

// Picks the first location that can be named: with XDG_DATA_HOME=/x it is /x/pretendplay,
// otherwise a folder under HOME. A variable that is set but empty counts as unset, since it would
// give a path at the root of the disk. With neither, the relative result depends on the folder the
// program was started in.
std::string defaultDataDir() {
#ifdef __EMSCRIPTEN__
    return host::web::kDataDir;  // the page keeps it in the browser's storage
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pretendplay";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pretendplay";
    return "pretendplay-data";
}

std::string defaultCacheDir(const std::string& dataDir, bool dataDirGiven) {
    // A data folder named on the command line (tests, a second installation)
    // keeps its caches with it, so it stays one self-contained installation.
    if (dataDirGiven) return (fs::path(dataDir) / "cache").string();
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/pretendplay";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/pretendplay";
    // Without either variable the caches go under whatever data folder was chosen, so the fallback
    // pretendplay-data gives pretendplay-data/cache.
    return (fs::path(dataDir) / "cache").string();
}

// Passed to moveCachesOut as the rule for what leaves the data folder. The rfind call with
// position 0 is a test for "starts with": NativeAds_7 matches and keeps its name, while
// old_NativeAds_7 does not and falls through. The two names below must match whole.
std::string cacheNameOf(const std::string& name) {
    // The remote settings and the promotion caches of every earlier version.
    for (const char* prefix : {"remote_settings.json", "Vudo730_", "MoreAppIcon_", "NativeAds_", "SelfCrossPromo_",
                               "StaticAds_", "NativeGifAds_"})
        if (name.rfind(prefix, 0) == 0) return name;
    if (name == "Tallowin") return "pictures";  // pictures made for sharing
    if (name == "cache") return "shared";       // the ad test panel's shared picture
    return "";
}

std::vector<std::string> contentSearchOrder() {
    std::vector<std::string> dirs;
    // SDL hands over a string the caller has to free, or null when it cannot tell the program's
    // folder, in which case the list starts with the environment's entry or stays empty.
    if (char* base = SDL_GetBasePath()) {
        // Normalizing works on the text alone, without looking at the disk: a program in /usr/bin/
        // gives /usr/share/games/pretendplay.
        dirs.push_back((fs::path(base) / ".." / "share" / "games" / "pretendplay").lexically_normal().string());
        SDL_free(base);
    }
    if (const char* env = std::getenv("PP_CONTENT_DIR"); env && *env) dirs.push_back(env);
    return dirs;
}

std::string defaultContentDir() {
#ifdef __EMSCRIPTEN__
    return host::web::kContentDir;  // the page's content package
#endif
    auto dirs = contentSearchOrder();
    for (const auto& dir : dirs) {
        // With an error code, a folder that is missing or cannot be read counts as having no
        // build.json; the overload without one could throw here.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / "build.json", ec)) return dir;
    }
    // Nothing matched, so the first candidate is returned unchecked. The caller gets a path in
    // every case and must be ready for reads from it to fail.
    return dirs.empty() ? std::string("content") : dirs.front();
}

void registerGameScripts(host::ClassRegistry& registry) {
    game::shell::register_scripts(registry);
    game::characters::register_scripts(registry);
    game::rooms::register_scripts(registry);
    game::effects::register_scripts(registry);
    game::rewards::register_scripts(registry);
    game::ads::register_scripts(registry);
    game::promo::register_scripts(registry);
}

Game::Game(Options options) : options_(std::move(options)) {
    if (options_.contentDir.empty()) options_.contentDir = defaultContentDir();
    // Must be noted before the default is filled in. Afterwards dataDir is never empty, so every
    // run would look as if it had named its folder, and the caches would land inside the data
    // folder instead of the user's cache folder.
    bool dataDirGiven = !options_.dataDir.empty();
    if (!dataDirGiven) options_.dataDir = defaultDataDir();
    if (options_.cacheDir.empty()) options_.cacheDir = defaultCacheDir(options_.dataDir, dataDirGiven);
    engine_.makeCurrent();
    // The seed is set in both modes, but only a headless run marks the generator as repeatable.
    engine_.random.seed(options_.seed);
    engine_.random.repeatable = options_.headless;
}

// The body runs while all members still exist. Afterwards members go in reverse order of
// declaration, so the services, declared after engine_, are destroyed before it; the pointers
// cleared below would otherwise dangle while the engine is torn down. A destructor has no way to
// return an error, so a failed save is only printed.
Game::~Game() {
    if (pictureSizes_) {
        std::string error;
        if (!pictureSizes_->save(options_.pictureSizes, error))
            std::cerr << "pretendplay: --picture-sizes: " << error << "\n";
    }
    game::adnet::reset(engine_);  // the ad clients go before the web client they use
    // Scripts that go with the engine find no network services left.
    engine_.provide<host::Analytics>(nullptr);
    engine_.provide<host::WebClient>(nullptr);
    engine_.provide<host::RemoteSettings>(nullptr);
    engine_.provide<host::Pinger>(nullptr);
    engine_.provide<host::Recorder>(nullptr);
}

// The common way into the trace: each event is stamped with the engine's unscaled time and frame
// number at the moment it is reported.
void Game::traceEvent(nlohmann::json event) {
    trace_.write(std::move(event), engine_.time.unscaledD, engine_.time.frameCount);
}

// A file is replaced by writing FILE.tmp and renaming it over FILE; a game
// killed in between leaves the .tmp beside the intact FILE. Nothing else writes
// here, so at start such leftovers go.
void Game::removeAbandonedWrites(const std::string& folder) {
    std::error_code ec;
    // Walks with error codes throughout, so a missing folder simply ends the loop. A file that
    // cannot be removed does not stop the walk, because a successful increment clears ec before
    // the condition reads it.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Only the last extension counts: save.json.tmp goes and save.json stays. A file named
        // just .tmp has no extension by the library's rules and stays too.
        if (it->is_regular_file(ec) && it->path().extension() == ".tmp") fs::remove(it->path(), ec);
    }
}

// The order matters: the trace opens first and the log sink follows, so messages from the later
// steps are recorded. The folders are created, old caches moved and leftovers swept before the
// preference store opens its files in the data folder.
bool Game::bootServices(std::string& error) {
    if (!options_.traceFile.empty() && !trace_.open(options_.traceFile)) {
        error = "cannot write the trace file " + options_.traceFile;
        return false;
    }
    engine_.log.addSink([this](host::LogLevel level, const std::string& text) {
        // Debug lines are dropped before both outputs; echoLog only decides about stderr, so the
        // trace gets the other levels even when echoing is off.
        if (level == host::LogLevel::Debug) return;
        if (options_.echoLog) std::cerr << "[" << host::toString(level) << "] " << text << "\n";
        traceEvent({{"event", "log"}, {"level", host::toString(level)}, {"text", text}});
    });
    std::error_code ec;
    fs::create_directories(options_.dataDir, ec);
    fs::create_directories(options_.cacheDir, ec);
    host::moveCachesOut(options_.dataDir, options_.cacheDir, cacheNameOf, engine_.log);
    removeAbandonedWrites(options_.dataDir);
    removeAbandonedWrites(options_.cacheDir);
    prefs_ = std::make_unique<host::SqlitePrefStore>(options_.dataDir, engine_.log);
    prefs_->addWriteListener([this](const std::string& key, const char* type, const std::string& value) {
        traceEvent({{"event", "pref"}, {"key", key}, {"type", type}, {"value", value}});
    });
    engine_.provide<host::PrefStore>(prefs_.get());
#ifdef __EMSCRIPTEN__
    // Each write goes to the browser's storage soon after, so a closed tab keeps it.
    prefs_->addWriteListener([](const std::string&, const char*, const std::string&) { host::web::persistData(); });
    if (std::string problem = host::web::storageProblem(); !problem.empty())
        engine_.log.warning("The browser keeps nothing between visits (" + problem +
                            "): progress lasts until the page closes");
#endif

    // Headless runs open nothing outside the game; they only record the request.
    if (options_.headless)
        app_ = std::make_unique<host::RecordingApplication>();
    else
        app_ = std::make_unique<host::DesktopApplication>();
    app_->addUrlListener([this](const std::string& url) { traceEvent({{"event", "url"}, {"url", url}}); });
    engine_.provide<host::Application>(app_.get());
    // The second call runs only if the first succeeds, so error keeps the message of the step that
    // failed.
    return bootPlatformServices(error) && startNetwork(error);
}

// The clock, toasts, share sheet and notifications: the desktop's own in the
// window, recording doubles headless; every call goes to the trace either way.
bool Game::bootPlatformServices(std::string& error) {
    if (options_.clock.empty()) {
        clock_ = std::make_unique<host::SystemClock>();
    } else {
        host::LocalTime start;
        if (!host::parseLocalTime(options_.clock, start)) {
            error = "--clock: '" + options_.clock + "' is not a date and time like 2024-03-03T10:05:07";
            return false;
        }
        // Time comes from the engine's unscaled time instead of the computer's clock, so a run
        // with the same start and the same frames sees the same times.
        clock_ = std::make_unique<host::SteppingClock>(start, [this] { return engine_.time.unscaledD; });
    }
    engine_.provide<host::Clock>(clock_.get());

    if (options_.headless) {
        toasts_ = std::make_unique<host::RecordingToasts>();
        share_ = std::make_unique<host::RecordingShareSheet>();
        notifications_ = std::make_unique<host::RecordingNotifications>();
    } else {
        toasts_ = std::make_unique<host::DesktopToasts>(engine_);
        // The share sheet is given the toasts, so they have to be made first.
        share_ = std::make_unique<host::DesktopShareSheet>(engine_, toasts_.get());
        auto desktop = std::make_unique<host::DesktopNotifications>(options_.dataDir);
        // Uses the same clock_ that frame passes to deliverDue. If the two came from different
        // clocks, a run with --clock would schedule notifications on one time and deliver them on
        // another.
        desktop->now = [this] { return clock_->epochSeconds(); };
        notifications_ = std::move(desktop);
    }
    toasts_->addListener([this](const std::string& text, float seconds) {
        traceEvent({{"event", "toast"}, {"text", text}, {"seconds", seconds}});
    });
    share_->addListener([this](const host::ShareRequest& r) {
        traceEvent({{"event", "share"}, {"text", r.text}, {"subject", r.subject}, {"files", r.files}});
    });
    notifications_->addListener({[this](bool cancel) {
                                     traceEvent({{"event", "notifications-init"}, {"cancelPending", cancel}});
                                 },
                                 [this](const host::LocalNotification& n) {
                                     traceEvent({{"event", "notification"},
                                                 {"title", n.title},
                                                 {"text", n.text},
                                                 {"delay", n.delaySeconds},
                                                 {"smallIcon", n.smallIcon},
                                                 {"largeIcon", n.largeIcon},
                                                 {"data", n.data}});
                                 }});
    dataFolder_.path = options_.dataDir;
    dataFolder_.cache = options_.cacheDir;
    engine_.provide<host::DataFolder>(&dataFolder_);
    engine_.provide<host::Toasts>(toasts_.get());
    engine_.provide<host::ShareSheet>(share_.get());
    engine_.provide<host::Notifications>(notifications_.get());
    return true;
}

// The network half of the host: every address from the content's services
// settings (or --services), web requests, remote settings from their cache,
// reachability, ping, the analytics clients.
bool Game::startNetwork(std::string& error) {
    if (!services_.load(options_.contentDir + "/services.json", error)) return false;
    // The redirection has to come after the load, since it changes the addresses just read, and
    // before web_ gets its list of allowed addresses below; otherwise the list would hold the old
    // ones.
    if (!options_.services.empty() && !services_.pointAt(options_.services, error)) return false;
    engine_.provide<host::ServicesConfig>(&services_);

#ifdef __EMSCRIPTEN__
    web_ = std::make_unique<host::FetchWebClient>();
#else
    web_ = std::make_unique<host::CurlWebClient>();
#endif
    web_->onTrace = [this](const nlohmann::json& e) { traceEvent(e); };
    web_->onWarning = [this](const std::string& w) { engine_.log.warning(w); };
    web_->allowOnly(services_.fetchedAddresses());
    engine_.provide<host::WebClient>(web_.get());

    // Both this and analytics_ are given the web client, and both are declared after web_ in the
    // class, so they are destroyed before it. Keep that order when moving members.
    remote_ =
        std::make_unique<host::WebRemoteSettings>(*web_, services_.remoteSettings, options_.cacheDir, engine_.log);
    engine_.provide<host::RemoteSettings>(remote_.get());

    // Headless runs simulate a device that is online; the window asks the system.
    if (!options_.headless) reachability_ = std::make_unique<host::SystemReachability>();
    // reachability_ stays null in a headless run, which makes the fixed state the one in use.
    engine_.provide<host::Reachability>(reachability_ ? reachability_.get() : &fixedReachability_);
    pinger_ = std::make_unique<host::SocketPinger>(services_.pingPort);
    engine_.provide<host::Pinger>(pinger_.get());
    recorder_.onRecord = [this](const nlohmann::json& e) { traceEvent(e); };
    engine_.provide<host::Recorder>(&recorder_);

    analytics_ = std::make_unique<host::Analytics>(options_.dataDir, engine_.log, web_.get(), services_.analytics);
    analytics_->onTrack = [this](const std::string& service, const nlohmann::json& e) {
        traceEvent(
            {{"event", "analytics"}, {"service", service}, {"name", e.value("name", "")}, {"id", e.value("id", "")}});
    };
    if (options_.headless) {
        // Headless runs repeat exactly: the events' ids come from the seed too.
        auto ids = std::make_shared<std::mt19937_64>(engine_.random.derive("analytics ids"));
        analytics_->queue().idSource = [ids] { return (*ids)(); };
    }
    engine_.provide<host::Analytics>(analytics_.get());
    return true;
}

// Replaces the provided reachability, even the system's own in a window, and switches the web
// client along with it, so scripts that ask about the network and requests that use it agree.
// Needs startNetwork to have run, as web_ is null before.
void Game::setNetworkOnline(bool online) {
    fixedReachability_.state =
        online ? host::NetworkReachability::ReachableViaLocalAreaNetwork : host::NetworkReachability::NotReachable;
    engine_.provide<host::Reachability>(&fixedReachability_);
    web_->setOffline(!online);
}

// Made on first use and kept, so answers set up by an earlier call stay with the same object. Each
// call provides it again in place of the socket pinger.
host::ScriptedPinger& Game::scriptedPing() {
    if (!scriptedPinger_) scriptedPinger_ = std::make_unique<host::ScriptedPinger>();
    engine_.provide<host::Pinger>(scriptedPinger_.get());
    return *scriptedPinger_;
}

bool Game::boot(std::string& error) {
    // A set prefs_ means the caller has already run bootServices, for example to store preferences
    // first; running it again would replace services the engine already points to.
    if (!prefs_ && !bootServices(error)) return false;

    assets_ = std::make_unique<host::AssetCatalog>(options_.contentDir);
    loader_ = std::make_unique<host::ContentLoader>(engine_, *assets_);
    host::bootEngine(engine_, {.prefs = prefs_.get(), .assets = assets_.get(), .scenes = loader_.get()});

    auto& registry = engine_.registry();
    host::registerHostClasses(registry);
    registerGameScripts(registry);

    // First, so web answers and pings are in before anything else of the frame looks.
    engine_.addSystem(std::make_unique<host::NetworkSystem>(engine_));
    engine_.addSystem(std::make_unique<host::AnalyticsSystem>(engine_));  // after it, in the same slot
    host::addHostSystems(engine_, {.realAudio = !options_.headless});
    engine_.addSystem(std::make_unique<host::RenderSystem>(engine_));

    host::registerHostAssets(*assets_);
    // Set before the first load below, so the start scene is traced and checkpointed like the
    // later ones.
    engine_.scenes().onLoaded = [this](const host::Scene& s) {
        traceEvent({{"event", "scene"}, {"name", s.name}, {"index", s.buildIndex}});
        prefs_->checkpoint();  // a natural pause: the store folds its log
    };
    engine_.onApplicationFocus = [this](bool focused) {
        if (!focused) prefs_->checkpoint();
        if (inputRecorder_) inputRecorder_->focus(focused);
    };
    if (!host::readBuildList(engine_, *loader_, error)) return false;
    // Nothing is asked of a remote party before consent: until the consent
    // panel is answered (now, or at an earlier start) the remote settings are
    // their cached copy.
    if (prefs_->getInt("PrivacyPolicy", 0) == 1) {
        remote_->fetch();
    } else {
        prefs_->addWriteListener([this](const std::string& key, const char*, const std::string& value) {
            // Writing the same consent again must not start another fetch, so remoteAsked_ lets
            // only the first matching write through.
            if (key != "PrivacyPolicy" || value != "1" || remoteAsked_) return;
            remoteAsked_ = true;
            remote_->fetch();
        });
    }
    // Checked first because the load below asks for the name of scene 0.
    if (engine_.scenes().sceneCountInBuild() == 0) {
        error = "the build list names no scene";
        return false;
    }
    if (!engine_.scenes().loadSceneNow(engine_.scenes().nameOf(0))) {
        error = engine_.scenes().lastError();
        return false;
    }
    return true;
}

bool Game::enterStartScene(std::string& error) {
    if (options_.startScene.empty()) return true;
    if (!engine_.scenes().loadScene(options_.startScene)) {
        error = engine_.scenes().lastError();
        return false;
    }
    return true;
}

// The engine goes first, so everything after it works with the new frame's time and state. The
// input recorder comes last and reads the input as the finished frame left it.
void Game::frame(double seconds) {
    engine_.frame(seconds);
    if (!options_.pictureSizes.empty()) {
        // Made on the first measured frame, so a game that ends before any frame has nothing to
        // save and the destructor writes no file.
        if (!pictureSizes_) pictureSizes_ = std::make_unique<host::PictureSizes>();
        if (auto* render = engine_.system<host::RenderSystem>()) pictureSizes_->measure(engine_, render->mainView());
    }
    // The casts give null for the recording doubles of a headless run, so only the desktop
    // versions need this work per frame.
    if (auto* t = dynamic_cast<host::DesktopToasts*>(toasts_.get())) t->update(engine_.time.unscaledD);
    if (auto* n = dynamic_cast<host::DesktopNotifications*>(notifications_.get());
        n && engine_.time.unscaledD >= nextNotificationCheck_) {
        // Limits the check to about once per second of engine time: one at 12.3 makes the next due
        // at the first frame from 13.3 on. Starting at 0, the first frame checks at once, which
        // brings up notifications already due.
        nextNotificationCheck_ = engine_.time.unscaledD + 1.0;
        n->deliverDue(clock_->epochSeconds());
    }
    if (inputRecorder_) inputRecorder_->afterFrame(engine_);
}

}  // namespace app
