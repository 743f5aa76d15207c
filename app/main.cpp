// pretendplay: the game in a window, or headless with a scenario script.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Scenario.h"
#include "app/Window.h"
#include "host/platform/headless/Screenshot.h"
#include "kit/ParentalGate.h"
#ifdef __EMSCRIPTEN__
#include "host/platform/web/WebServices.h"
#endif

namespace {

using Args = app::CommandLine;

// Runs the scenario after the start scene's first frames; 0 when every expectation held.
int runScenario(Args& a, app::Scenario& scenario, app::Game& game) {
    scenario.screenshot = [&game](const std::string& file, std::string& err) {
        return host::captureScreenshot(game.engine(), file, err);
    };
    if (!a.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(a.screenshots, ec);
        scenario.screenshotDir = a.screenshots;
    }
    int status = scenario.run(game);
    if (status == 0) std::cout << a.script << ": " << scenario.expectationsHeld() << " expectations held\n";
    return status;
}

// Reads the scenario, when there is one; false with the message printed.
bool loadScenario(const Args& a, app::Scenario& scenario) {
    std::string error;
    // A scripted or headless run asks the grown-ups' gate the same questions each time.
    if (a.options.headless || !a.script.empty()) game::gate::seedQuestions(a.options.seed);
    if (a.script.empty() || scenario.load(a.script, error)) return true;
    std::cerr << error << "\n";
    return false;
}

// Boots the game with the scenario's settings in before the start scene runs
// its first frame; false with the message printed.
bool bootGame(app::Game& game, app::Scenario& scenario, app::Recorder* recorder = nullptr) {
    std::string error;
    if (game.bootServices(error) && scenario.applySettings(game, error) &&
        (!recorder || (recorder->startingPrefs(game.prefs()), true)) && game.boot(error))
        return true;
    std::cerr << "pretendplay: " << error << "\n";
    return false;
}

int runHeadless(Args& a) {
    app::Scenario scenario;
    if (!loadScenario(a, scenario)) return 2;
    app::Game game(a.options);
    if (!bootGame(game, scenario)) return 2;
    std::string error;
    game.frame(1.0 / 60.0);
    if (!game.enterStartScene(error)) {
        std::cerr << "pretendplay: --scene: " << error << "\n";
        return 2;
    }
    if (!a.options.startScene.empty()) game.frame(1.0 / 60.0);
    int status = a.script.empty() ? 0 : runScenario(a, scenario, game);
    double seconds = a.seconds >= 0 ? a.seconds : (a.script.empty() ? 5.0 : 0.0);
    if (status == 0)
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i) game.frame(1.0 / 60.0);
    return status;
}

// The options a replay of a recording needs to start where the session did.
std::string replayOptions(const Args& a) {
    std::string o;
    auto add = [&](const char* name, const std::string& value) {
        if (!value.empty()) o += std::string(o.empty() ? "" : " ") + name + " \"" + value + "\"";
    };
    add("--content", a.options.contentDir);
    add("--scene", a.options.startScene);
    add("--seed", std::to_string(a.options.seed));
    return o;
}

int runWindow(Args& a) {
    if (!app::Window::displayAvailable()) {
        std::cerr << app::Window::kNoDisplay << "\n";
        return 1;
    }
    app::Scenario scenario;
    if (!loadScenario(a, scenario)) return 2;
    std::string error;
    app::Recorder recorder;
    if (!a.record.empty() && !recorder.open(a.record, replayOptions(a), error)) {
        std::cerr << "pretendplay: " << error << "\n";
        return 2;
    }
    app::Game game(a.options);
    if (!bootGame(game, scenario, a.record.empty() ? nullptr : &recorder)) return 2;
    // Declared after the game, so it closes before the game's renderer goes.
    app::Window window;
    if (!window.open(game, error)) {
        std::cerr << "pretendplay: " << error << "\n";
        return 2;
    }
    window.fixedSteps = !a.record.empty();
    window.frame();
    if (!game.enterStartScene(error)) {
        std::cerr << "pretendplay: --scene: " << error << "\n";
        return 2;
    }
    // As headless: the start scene asked for runs one frame before the session.
    if (!a.options.startScene.empty()) window.frame();
    if (!a.record.empty()) game.record(&recorder);
    if (!a.script.empty()) {
        // The same simulated frames as headless, drawn in the window as they run.
        scenario.beforeFrame = [&window] { window.pumpEvents(); };
        scenario.afterFrame = [&window] { window.present(); };
        return runScenario(a, scenario, game);
    }
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame, this stack kept.
    host::web::runFrames([&window] { return window.frame(); });
#endif
    return window.run(a.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    // What the game writes (preferences, caches, the analytics queue, pictures)
    // is the player's own: folders 0700 and files 0600 whatever umask it
    // started with.
    ::umask(::umask(0) | 077);
    Args args;
    int status = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), args, std::cout, std::cerr);
    if (status >= 0) return status;
    if (!args.record.empty() && args.options.headless) {
        std::cerr << "pretendplay: --record records a session in the window; replay it with --headless --script\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // A scripted run in the page (?script=) ends here: the page reads its result.
    status = args.options.headless ? runHeadless(args) : runWindow(args);
    host::web::reportExit(status);
    return status;
#endif
    if (!args.options.headless) return runWindow(args);
    return runHeadless(args);
}
