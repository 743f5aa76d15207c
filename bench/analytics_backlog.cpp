// The cost on the main thread of draining an analytics backlog: N events
// queued before consent (three services, interleaved), then sent in batches
// to the services sandbox on loopback. Each frame is one completion point
// (the analytics senders' poll and the web client's completions); its time is
// measured until the queue is empty, and the median, p99 and longest frame
// are printed. Run it by hand; no test times it.
//   bench_analytics_backlog [--events 100000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/analytics/Analytics.h"
#include "host/net/Network.h"
#include "host/net/Web.h"
#include "host/testing/World.h"
#include "sandbox/Sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    int events = 100000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
            events = std::max(1, std::atoi(argv[++i]));
        } else {
            std::printf("usage: bench_analytics_backlog [--events N]\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    sandbox::Sandbox box;
    if (box.start(0) <= 0) return 1;
    host::testing::World world;
    host::testing::TempDir dir;
    host::CurlWebClient web;
    host::FixedReachability reach;
    world.engine.provide<host::Reachability>(&reach);
    std::map<std::string, std::string> urls;
    const char* services[] = {"gameanalytics", "appmetrica", "engine"};
    for (const char* s : services) urls[s] = box.base() + "/collect/" + s;
    host::Analytics analytics(dir.path(), world.engine.log, &web, urls);
    analytics.flags = [] { return host::ConsentFlags{false, true}; };

    auto filled = Clock::now();
    for (int i = 0; i < events; ++i) analytics.track(services[i % 3], {{"name", "level"}, {"value", i}});
    std::printf("queued %d events in %.0f ms\n", events, ms(Clock::now() - filled));

    analytics.start();
    std::vector<double> frames, busy;  // every frame; those that sent or took in a batch
    double now = 0;
    auto left = [&] {
        int n = 0;
        for (const char* s : services) n += analytics.queue().count(s);
        return n;
    };
    auto end = Clock::now() + std::chrono::minutes(10);
    for (int frame = 0; Clock::now() < end; ++frame) {
        size_t before = web.inFlight();
        auto t = Clock::now();
        analytics.poll(now);
        size_t sent = web.inFlight();
        web.deliverCompletions();
        frames.push_back(ms(Clock::now() - t));
        if (sent != before || web.inFlight() != sent) busy.push_back(frames.back());
        now += 1.0 / 60;
        // Wall-clock pacing would make the run take minutes; the transfers
        // only need a moment of real time between completion points.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (frame % 600 == 0 && web.inFlight() == 0 && left() == 0) break;
    }
    auto report = [](const char* what, std::vector<double>& v) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        auto at = [&](double q) { return v[size_t(q * double(v.size() - 1))]; };
        std::printf("%s: %zu frames, median %.3f ms, p99 %.3f ms, longest %.3f ms\n", what, v.size(), at(0.5), at(0.99),
                    v.back());
    };
    report("every frame", frames);
    report("frames that sent or took in a batch", busy);
    std::printf("%d events left\n", left());
    return 0;
}
