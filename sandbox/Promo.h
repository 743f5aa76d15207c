#pragma once
// The sandbox's made-up apps for the cross-promotion: a descriptor, an icon
// and an animated GIF per app, all drawn here, and ways to serve them broken.
//   GET  /promo/descriptor.json        the same, unless the config names a document of its own
//   GET  /promo/apps/descriptor.json   {"Version": N, "AppsList-Android": [...], "AppsList-iOS": []}
//   GET  /promo/apps/icon/I.png        icon of app I
//   GET  /promo/apps/gif/I.gif         animated picture of app I
//   GET  /store/apps/details?id=ID     a small store page of the app
//   POST /_control/promo               {"version": N, "count": K, "broken": MODE}
// Broken modes: "" (sound), "truncate" (the first half of every body, status
// 200), "garbage" (random bytes, status 200), "bomb" (pictures claim
// 65535 x 65535 pixels and thousands of frames).
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

struct PromoApps {
    int version = 1;
    int count = 3;
    int shift = 0;  // the list starts at this app (a newer list in another order)
    std::string broken;
    std::vector<int> missing;  // apps whose pictures are not there (404)

    // From the config's "promoApps" object (missing members keep their value).
    void configure(const nlohmann::json& j);
    std::string descriptor(const std::string& base) const;
    // The descriptor as served: broken in the configured way.
    std::string served(const std::string& base) const;
    std::string icon(int index) const;
    std::string gif(int index) const;
};

using Hostile = std::function<bool(const httplib::Request&, httplib::Response&)>;
void addPromoRoutes(httplib::Server& server, PromoApps& apps, std::mutex& mutex, Hostile hostile);

// The made-up apps' pictures, also for tests: an icon (PNG) and an animated
// GIF of `frames` frames, `side` pixels square.
std::string promoIconPng(int index, int side = 128);
std::string promoGif(int index, int side = 160, int frames = 8, int delayCs = 12);
// A GIF whose header claims `side` x `side` pixels and `frames` frames of it.
std::string bombGif(int side = 65535, int frames = 2000);

}  // namespace sandbox
