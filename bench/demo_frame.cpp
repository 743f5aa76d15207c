// Headless frame cost of the host demo scene, without and with drawing the
// picture offscreen each frame.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "host/render/RenderSystem.h"
#include "host/testing/World.h"

namespace {

// The folder is declared before the game because the game's options need its path; members are
// destroyed in reverse, so the folder also outlives the game.
struct Demo {
    host::testing::TempDir data;
    app::Game game;
    explicit Demo() : game(options(data.path())) {
        std::string error;
        if (!game.bootServices(error) || !game.boot(error)) throw std::runtime_error(error);
        game.engine().log.enabled = false;
        // Half a second of game time runs before any measuring, which keeps the first frames after
        // boot out of the figures.
        for (int i = 0; i < 30; ++i) game.frame(1.0 / 60.0);
    }
    static app::Options options(const std::string& dir) {
        app::Options o;
        o.headless = true;
        o.echoLog = false;
        o.dataDir = dir;
        o.contentDir = std::string(PP_SOURCE_DIR) + "/tests/fixtures/demo";
        return o;
    }
};

void BM_DemoFrame(benchmark::State& state) {
    Demo demo;
    for (auto _ : state) demo.game.frame(1.0 / 60.0);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameDrawn(benchmark::State& state) {
    Demo demo;
    auto* render = demo.game.engine().system<host::RenderSystem>();
    if (!render) {
        state.SkipWithError("no render system");
        return;
    }
    // Each iteration is a frame plus its picture, so the cost of drawing is this result less that
    // of BM_DemoFrame.
    for (auto _ : state) {
        demo.game.frame(1.0 / 60.0);
        // DoNotOptimize counts the picture as used, so the compiler cannot drop it.
        benchmark::DoNotOptimize(render->captureScreen());
    }
}
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
