#pragma once
// The services sandbox: every remote party of the game on 127.0.0.1, so the
// game, its tests and a curious parent can see every request it makes.
//   GET  /                      a page listing what each collector received, newest first
//   GET  /remote-settings       the remote settings document
//   POST /collect/SERVICE       an analytics collector (gameanalytics, appmetrica, engine);
//                               answers {"accepted": [ids]}; an id it already has is
//                               acknowledged again but not stored twice
//   GET  /api/received          what the collectors received, as JSON
//   GET  /ads/NETWORK           an ad network's answer to a load: a fill or {"fill": false}
//                               (per network: "fill" rate 0..1, "creative", "bannerCreative"
//                               (for format=banner), "length", "skippable", "choice"
//                               watch|skip|close, "fail": true answers 500, "startDelay" seconds)
//   GET  /ads/NETWORK/start     the start-up answer {"delay": startDelay}
//   GET  /ads/NETWORK/click     counts a click on a creative
//   POST /ads/NETWORK/_control  merges those settings for the network
//   GET  /ads/creative/NAME.png a creative picture in the house palette (NAME ending in
//                               "-banner": a banner strip's)
//   GET  /promo/...             the promotion descriptor and its files, when configured
//   GET  /promo/apps/...        made-up apps to promote, their icons and GIFs (sandbox/Promo.h)
//   GET  /more-games, /privacy-policy   small pages for the menu's links
//   GET  /redirect/N            N redirects before the remote settings; /redirect/file to a file:// address
//   POST /_control/remote       replaces the remote settings document (a JSON object)
//   POST /_control/misbehave    {"path": PREFIX or "*", "mode": MODE, "seconds": S, "status": N}
//                               makes the endpoints under PREFIX misbehave; mode "" heals them
// Misbehaviour modes: "delay" (answer after S seconds), "stall" (never answer,
// or after S seconds), "reset" (drop the connection halfway through the body),
// "huge" (a 100 MB body), "garbage" (random bytes with status 200), "error"
// (HTTP status N, 503 by default).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/Promo.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

struct Misbehaviour {
    std::string mode;
    double seconds = 0;
    int status = 503;
};

class Sandbox {
public:
    // `config`: {"remote": {...}, "misbehave": {PREFIX: {...}}, "promotion": {...}, "promoApps": {...}}
    explicit Sandbox(nlohmann::json config = nlohmann::json::object());
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Serves on 127.0.0.1:port (0: a free port) in a thread of its own; the port, or -1.
    int start(int port = 0);
    void stop();
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void setRemote(nlohmann::json document);
    // Merges an ad network's settings (see /ads/NETWORK above).
    void setAdNetwork(const std::string& network, const nlohmann::json& settings);
    nlohmann::json adNetwork(const std::string& network) const;
    // The load queries each network received, oldest first.
    std::vector<std::string> adQueries(const std::string& network) const;
    // The click queries each network received, oldest first; its start-ups.
    std::vector<std::string> adClicks(const std::string& network) const;
    int adStarts(const std::string& network) const;
    void misbehave(const std::string& pathPrefix, Misbehaviour m);
    // {"gameanalytics": [event...], ...} in the order received (oldest first).
    nlohmann::json received() const;
    int requestsTo(const std::string& pathPrefix) const;

private:
    void routes();
    void adRoutes(const std::function<bool(const httplib::Request&, httplib::Response&)>& hostile);
    Misbehaviour misbehaviourFor(const std::string& path) const;
    std::string page() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = -1;
    mutable std::mutex mutex_;
    nlohmann::json remote_ = nlohmann::json::object();
    nlohmann::json promotion_;
    PromoApps promoApps_;
    std::map<std::string, Misbehaviour> misbehave_;
    std::map<std::string, std::vector<nlohmann::json>> received_;
    std::map<std::string, int> seen_;                            // event id -> count of deliveries
    std::vector<std::string> paths_;                             // every request's path
    std::map<std::string, nlohmann::json> ads_;                  // network -> settings
    std::map<std::string, int> adLoads_;                         // network -> loads answered
    std::map<std::string, std::vector<std::string>> adQueries_;  // network -> load queries
    std::map<std::string, std::vector<std::string>> adClicks_;   // network -> click queries
    std::map<std::string, int> adStarts_;                        // network -> start-ups answered
};

}  // namespace sandbox
