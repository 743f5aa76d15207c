// The longest frame of a headless run of the game whose remote parties all
// stall (the services sandbox accepts every connection and never answers),
// beside the same run offline. Frames are paced in real time (60 per second)
// so that requests, time-outs and retries happen as they would in play; every
// 10 s the run changes room (level analytics) and asks for an interstitial
// (a ping and the placement policy).
//   bench_network_frames [--seconds 60] [--unpaced]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "app/Game.h"
#include "host/testing/World.h"
#include "sandbox/Sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double longestMs = 0, longestPlainMs = 0, meanMs = 0, p99Ms = 0;
    long requests = 0;
};

Figures run(const char* mode, double seconds, bool paced) {
    sandbox::Sandbox box;
    box.start(0);
    if (std::strcmp(mode, "stalling") == 0) box.misbehave("*", {"stall", 0, 0});
    host::testing::TempDir data;
    app::Options o;
    o.headless = true;
    o.echoLog = false;
    o.dataDir = data.path();
    o.services = box.base();
    app::Game game(o);
    std::string error;
    long requests = 0;
    if (!game.bootServices(error)) throw std::runtime_error(error);
    game.prefs().setInt("PrivacyPolicy", 1);
    if (std::strcmp(mode, "offline") == 0) game.setNetworkOnline(false);
    if (!game.boot(error)) throw std::runtime_error(error);
    game.web().onTrace = [&](const nlohmann::json& e) { requests += e.value("event", "") == "request"; };

    const char* rooms[] = {"4.Kitchen", "7.Bathroom", "8.Bedroom"};
    std::vector<double> ms;
    std::vector<bool> loads;  // frames that change room (a scene load runs at their end)
    const long frames = long(seconds * 60);
    auto next = Clock::now();
    for (long f = 0; f < frames; ++f) {
        if (f > 0 && f % 600 == 0) {
            game.engine().scenes().loadScene(rooms[(f / 600) % 3]);
            if (auto* ads = game::AssignAdIds_QZ::instance.get()) ads->CallInterstitialAd(game::Adspref::Menu);
        }
        auto t = Clock::now();
        game.frame(1.0 / 60.0);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        loads.push_back(f < 3 || f % 600 <= 1);
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    Figures fig;
    fig.requests = requests;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // The first frames load the splash: their cost is the same in both runs.
    fig.longestMs = *std::max_element(ms.begin() + 2, ms.end());
    for (size_t i = 0; i < ms.size(); ++i)
        if (!loads[i]) fig.longestPlainMs = std::max(fig.longestPlainMs, ms[i]);
    fig.p99Ms = sorted[size_t(double(sorted.size()) * 0.99)];
    for (double v : ms) fig.meanMs += v;
    fig.meanMs /= double(ms.size());
    return fig;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    bool paced = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--unpaced") == 0)
            paced = false;
        else {
            std::fprintf(stderr, "usage: bench_network_frames [--seconds 60] [--unpaced]\n");
            return 2;
        }
    }
    std::printf("%-10s %12s %24s %10s %10s %10s\n", "services", "longest ms", "longest without loads ms", "p99 ms",
                "mean ms", "requests");
    for (const char* mode : {"offline", "stalling"}) {
        Figures f = run(mode, seconds, paced);
        std::printf("%-10s %12.2f %24.2f %10.2f %10.3f %10ld\n", mode, f.longestMs, f.longestPlainMs, f.p99Ms, f.meanMs,
                    f.requests);
        std::fflush(stdout);
    }
}
