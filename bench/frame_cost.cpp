// Frame cost of a scene of N objects, each with one script that updates, and
// the time to read a scene file of 1,000 objects.
#include <benchmark/benchmark.h>

#include <fstream>

#include "host/testing/World.h"

namespace {

class Spinner : public host::Script {
public:
    float speed = 1;
    void onUpdate() override { object().localRotationZ += speed * engine().time.deltaTime; }
    // The name given here matches the "speed" key that the scene file below writes for each
    // Spinner.
    static void describe(host::ClassInfo<Spinner>& c) { c.field("speed", &Spinner::speed); }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    host::testing::World w;
    w.registerClass<Spinner>("Spinner");
    w.engine.log.enabled = false;
    for (int i = 0; i < state.range(0); ++i) {
        std::string name = "O";  // appended: GCC 12 -O3 warns on "O" + std::to_string(i) (-Wrestrict)
        name += std::to_string(i);
        w.create(name)->add<Spinner>();
    }
    w.step(2);
    for (auto _ : state) w.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    host::testing::World w;
    w.registerClass<Spinner>("Spinner");
    w.engine.log.enabled = false;
    std::string file = w.dataDir.path() + "/big.scene.json";
    {
        // The stream lives in its own block, so the file is flushed and closed before the first
        // load reads it. Objects fill a grid 40 wide: number 85 gets position 5, 2, 0 and speed 1.
        std::ofstream out(file);
        out << "{\"objects\": [";
        for (int i = 0; i < 1000; ++i)
            out << (i ? "," : "") << "{\"name\": \"O" << i << "\", \"position\": [" << i % 40 << ", " << i / 40
                << ", 0], \"components\": [{\"type\": \"Spinner\", \"speed\": " << (i % 7) << "}]}";
        out << "]}";
    }
    for (auto _ : state) {
        std::string error;
        if (!w.loadSceneFile(file, &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
