#include "app/Game.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ads/Register.h"
#include "characters/Register.h"
#include "effects/Register.h"
#include "host/modules/Boot.h"
#include "host/modules/Modules.h"
#include "host/render/RenderSystem.h"
#include "host/services/SqlitePrefStore.h"
#include "promo/Register.h"
#include "rewards/Register.h"
#include "rooms/Register.h"
#include "shell/Register.h"

namespace app {

namespace fs = std::filesystem;

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pretendplay";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pretendplay";
    return "pretendplay-data";
}

std::string defaultContentDir() {
    if (const char* env = std::getenv("PP_CONTENT_DIR"); env && *env) return env;
    return std::string(PP_SOURCE_DIR) + "/content";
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
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    engine_.makeCurrent();
    engine_.random.seed(options_.seed);
}

Game::~Game() = default;

void Game::traceEvent(nlohmann::json event) {
    trace_.write(std::move(event), engine_.time.unscaledD, engine_.time.frameCount);
}

bool Game::bootServices(std::string& error) {
    if (!options_.traceFile.empty() && !trace_.open(options_.traceFile)) {
        error = "cannot write the trace file " + options_.traceFile;
        return false;
    }
    engine_.log.addSink([this](host::LogLevel level, const std::string& text) {
        if (options_.echoLog) std::cerr << "[" << host::toString(level) << "] " << text << "\n";
        traceEvent({{"event", "log"}, {"level", host::toString(level)}, {"text", text}});
    });
    std::error_code ec;
    fs::create_directories(options_.dataDir, ec);
    prefs_ = std::make_unique<host::SqlitePrefStore>(options_.dataDir, engine_.log);
    prefs_->addWriteListener([this](const std::string& key, const char* type, const std::string& value) {
        traceEvent({{"event", "pref"}, {"key", key}, {"type", type}, {"value", value}});
    });
    engine_.provide<host::PrefStore>(prefs_.get());

    // Headless runs open nothing outside the game; they only record the request.
    if (options_.headless)
        app_ = std::make_unique<host::RecordingApplication>();
    else
        app_ = std::make_unique<host::DesktopApplication>();
    app_->addUrlListener([this](const std::string& url) { traceEvent({{"event", "url"}, {"url", url}}); });
    engine_.provide<host::Application>(app_.get());
    return true;
}

bool Game::boot(std::string& error) {
    if (!prefs_ && !bootServices(error)) return false;

    assets_ = std::make_unique<host::AssetCatalog>(options_.contentDir);
    loader_ = std::make_unique<host::ContentLoader>(engine_, *assets_);
    host::bootEngine(engine_, {.prefs = prefs_.get(), .assets = assets_.get(), .scenes = loader_.get()});

    auto& registry = engine_.registry();
    host::registerHostClasses(registry);
    registerGameScripts(registry);

    host::addHostSystems(engine_, {.realAudio = !options_.headless});
    engine_.addSystem(std::make_unique<host::RenderSystem>(engine_));

    host::registerHostAssets(*assets_);
    engine_.scenes().onLoaded = [this](const host::Scene& s) {
        traceEvent({{"event", "scene"}, {"name", s.name}, {"index", s.buildIndex}});
    };
    if (!host::readBuildList(engine_, *loader_, error)) return false;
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

void Game::frame(double seconds) { engine_.frame(seconds); }

}  // namespace app
