// The sandbox's four ad networks: each answers a load with a fill or no fill
// as its settings say, so the game's ad clients can be played against every
// case (fill rate, creative, length, skippable, the viewer's choice, failure).
#include <httplib.h>

#include <zlib.h>
#include <cmath>
#include <cstdint>

#include "sandbox/Sandbox.h"

namespace sandbox {

namespace {

const char* const kNetworks[] = {"admob", "applovin", "ironsource", "zelto"};

nlohmann::json defaults(const std::string& network) {
    return {{"fill", 1.0},       {"creative", "/ads/creative/" + network + ".png"},
            {"length", 15.0},    {"skippable", true},
            {"choice", "watch"}, {"fail", false}};
}

// A small picture card: a warm background with a darker band, as a PNG.
std::string creativePng(const std::string& name) {
    const int w = 160, h = 90;
    uint32_t seed = 2166136261u;
    for (char c : name) seed = (seed ^ uint8_t(c)) * 16777619u;
    uint8_t base[3] = {uint8_t(200 + seed % 50), uint8_t(150 + (seed >> 8) % 80), uint8_t(110 + (seed >> 16) % 90)};
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += char(0);
        for (int x = 0; x < w; ++x) {
            bool band = y > h / 3 && y < 2 * h / 3;
            for (int c = 0; c < 3; ++c) raw += char(band ? base[c] * 2 / 3 : base[c]);
        }
    }
    uLongf zlen = compressBound(raw.size());
    std::string z(zlen, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &zlen, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    z.resize(zlen);
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) {
        std::string td = type + data;
        uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(td.data()), td.size());
        return be32(uint32_t(data.size())) + td + be32(crc);
    };
    std::string ihdr = be32(w) + be32(h) + std::string{8, 2, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

}  // namespace

void Sandbox::setAdNetwork(const std::string& network, const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    std::lock_guard lock(mutex_);
    nlohmann::json& n = ads_[network];
    if (n.is_null()) n = defaults(network);
    for (auto& [k, v] : settings.items()) n[k] = v;
}

nlohmann::json Sandbox::adNetwork(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(network);
    return it == ads_.end() ? defaults(network) : it->second;
}

std::vector<std::string> Sandbox::adQueries(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = adQueries_.find(network);
    return it == adQueries_.end() ? std::vector<std::string>{} : it->second;
}

void Sandbox::adRoutes(const std::function<bool(const httplib::Request&, httplib::Response&)>& hostile) {
    auto& s = *server_;
    s.Get(R"(/ads/creative/([A-Za-z0-9_-]+)\.png)", [hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        res.set_content(creativePng(req.matches[1]), "image/png");
    });
    s.Post(R"(/ads/([a-z]+)/_control)", [this](const httplib::Request& req, httplib::Response& res) {
        auto m = nlohmann::json::parse(req.body, nullptr, false);
        if (!m.is_object()) {
            res.status = 400;
            return;
        }
        setAdNetwork(req.matches[1], m);
        res.set_content(adNetwork(req.matches[1]).dump(), "application/json");
    });
    s.Get(R"(/ads/([a-z]+))", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string network = req.matches[1];
        bool known = false;
        for (const char* n : kNetworks) known = known || network == n;
        if (!known) {
            res.status = 404;
            return;
        }
        nlohmann::json n = adNetwork(network);
        int count;
        {
            std::lock_guard lock(mutex_);
            std::string q;
            for (auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
            adQueries_[network].push_back(q);
            count = adLoads_[network]++;
        }
        if (n.value("fail", false)) {
            res.status = 500;
            res.set_content("{\"error\": \"ad server failure\"}", "application/json");
            return;
        }
        // A fill rate r fills r of the loads, spread evenly (rate 0.5: every second one).
        double rate = n.contains("fill") && n["fill"].is_number() ? n["fill"].get<double>() : 1.0;
        bool fill = std::floor((count + 1) * rate) > std::floor(count * rate);
        if (!fill) return res.set_content("{\"fill\": false}", "application/json");
        nlohmann::json answer = {{"fill", true},
                                 {"creative", n.value("creative", "")},
                                 {"length", n.value("length", 15.0)},
                                 {"skippable", n.value("skippable", true)},
                                 {"choice", n.value("choice", "watch")}};
        res.set_content(answer.dump(), "application/json");
    });
}

}  // namespace sandbox
