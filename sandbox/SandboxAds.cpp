// The sandbox's four ad networks: each answers a start-up with its delay and a
// load with a fill or no fill as its settings say, so the game's ad clients
// can be played against every case (start-up delay, fill rate, creative,
// banner creative, length, skippable, the viewer's choice, failure), and
// counts the clicks on its creatives.
#include <httplib.h>

#include <cmath>
#include <cstdint>

#include "sandbox/Png.h"
#include "sandbox/Sandbox.h"

namespace sandbox {

namespace {

const char* const kNetworks[] = {"admob", "applovin", "ironsource", "zelto"};

// A network nobody has configured answers with these settings, and a configured one starts from
// them. The two picture paths are built to hit the creative route below: "admob" gives
// /ads/creative/admob-banner.png, and creativePng draws a strip because of the "-banner" ending.
nlohmann::json defaults(const std::string& network) {
    return {{"fill", 1.0},
            {"creative", "/ads/creative/" + network + ".png"},
            {"bannerCreative", "/ads/creative/" + network + "-banner.png"},
            {"length", 15.0},
            {"skippable", true},
            {"choice", "watch"},
            {"fail", false},
            {"startDelay", 0.0}};
}

struct Rgb {
    uint8_t r, g, b;
};
// The house palette.
constexpr Rgb kCream{0xff, 0xf4, 0xe0}, kSky{0x7c, 0xc7, 0xf2}, kMint{0x8f, 0xe3, 0xc0}, kLeaf{0x5f, 0xbf, 0x6a},
    kSun{0xff, 0xd3, 0x5c}, kInk{0x4a, 0x3b, 0x52}, kCoral{0xff, 0x7b, 0x6b}, kLavender{0xb9, 0xa4, 0xf0},
    kRose{0xf7, 0xa8, 0xc8}, kPeach{0xff, 0xc9, 0xa8};

// A small picture-book scene in the house palette: sky, a sun, rolling hills
// and a toy block in the network's own colour, each with a soft dark outline.
// A banner (wide) puts the sun and the block side by side.
std::string creativePng(const std::string& name) {
    // The length test keeps the subtraction from wrapping on short names. "admob-banner" has 12
    // characters, so the comparison starts at 5 and matches.
    bool banner = name.size() > 7 && name.compare(name.size() - 7, 7, "-banner") == 0;
    const int w = banner ? 728 : 640, h = banner ? 90 : 360;
    // FNV-1a over the name, relying on unsigned wraparound. The same name therefore yields the
    // same picture on every run, while the hash includes "-banner", so a strip picks its accent
    // independently of the full picture.
    uint32_t seed = 2166136261u;
    for (char c : name) seed = (seed ^ uint8_t(c)) * 16777619u;
    const Rgb accents[] = {kCoral, kLavender, kRose, kPeach};
    Rgb accent = accents[seed % 4];
    const float outline = banner ? 3.0f : 6.0f;
    float sunX = banner ? w * 0.12f : w * 0.78f, sunY = banner ? h * 0.5f : h * 0.28f,
          sunR = banner ? h * 0.3f : h * 0.14f;
    float blockX0 = banner ? w * 0.70f : w * 0.22f, blockX1 = banner ? w * 0.86f : w * 0.42f;
    float blockY0 = banner ? h * 0.22f : h * 0.42f, blockY1 = banner ? h * 0.82f : h * 0.78f;
    // Three bytes a pixel, rows from the top: 640 x 360 needs 691200 bytes. The size_t cast makes
    // the whole product size_t arithmetic.
    std::string rgb(size_t(w) * h * 3, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The hill line makes one and a half waves across the width, shifted by the seed. With
            // h = 360 it swings about 29 rows either side of row 252. Since y grows downwards, y >
            // hill is ground.
            float hill = h * (banner ? 0.72f : 0.70f) + std::sin(x * 6.2832f / w * 1.5f + float(seed % 7)) * h * 0.08f;
            Rgb c = y < h / 2 ? kSky
                              : Rgb{uint8_t((kSky.r + kCream.r) / 2), uint8_t((kSky.g + kCream.g) / 2),
                                    uint8_t((kSky.b + kCream.b) / 2)};
            // From here each layer paints over the one before, so the order of these tests is the
            // depth order: ground, hill outline, sun, block.
            if (y > hill) c = y > hill + h * 0.12f ? kLeaf : kMint;
            if (std::fabs(y - hill) < outline * 0.6f) c = kInk;
            float d = std::hypot(x - sunX, y - sunY);
            if (d < sunR + outline) c = d < sunR ? kSun : kInk;
            bool inBlock = x >= blockX0 && x <= blockX1 && y >= blockY0 && y <= blockY1;
            bool inEdge =
                x >= blockX0 - outline && x <= blockX1 + outline && y >= blockY0 - outline && y <= blockY1 + outline;
            // The edge box is the block grown by the outline on all sides, so a pixel in it but
            // outside the block is outline.
            if (inEdge) c = inBlock ? accent : kInk;
            // The band is the top quarter of the block: in the full picture the block starts at
            // 151.2 and is 129.6 high, so rows 152 to 183 turn cream.
            if (inBlock && y < blockY0 + (blockY1 - blockY0) * 0.25f) c = kCream;  // the one shading band
            rgb[(size_t(y) * w + x) * 3 + 0] = char(c.r);
            rgb[(size_t(y) * w + x) * 3 + 1] = char(c.g);
            rgb[(size_t(y) * w + x) * 3 + 2] = char(c.b);
        }
    return rgbPng(w, h, rgb);
}

// The routes accept any lowercase word as a network, so this exact comparison is what turns other
// words into a 404.
bool knownNetwork(const std::string& network) {
    for (const char* n : kNetworks)
        if (network == n) return true;
    return false;
}

}  // namespace

// Merges top-level keys only: a given key replaces the old value whole and the rest stay. Anything
// but an object is ignored.
void Sandbox::setAdNetwork(const std::string& network, const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    std::lock_guard lock(mutex_);
    nlohmann::json& n = ads_[network];
    // A new map entry is null. Filling it with the defaults first means that {"fill": 0.5} alone
    // still leaves a creative, length and choice in place.
    if (n.is_null()) n = defaults(network);
    for (auto& [k, v] : settings.items()) n[k] = v;
}

// Returns a copy, so callers can read it without the lock. Asking about an unconfigured network
// adds no entry.
nlohmann::json Sandbox::adNetwork(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(network);
    return it == ads_.end() ? defaults(network) : it->second;
}

std::vector<std::string> Sandbox::adClicks(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = adClicks_.find(network);
    return it == adClicks_.end() ? std::vector<std::string>{} : it->second;
}

int Sandbox::adStarts(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = adStarts_.find(network);
    return it == adStarts_.end() ? 0 : it->second;
}

std::vector<std::string> Sandbox::adQueries(const std::string& network) const {
    std::lock_guard lock(mutex_);
    auto it = adQueries_.find(network);
    return it == adQueries_.end() ? std::vector<std::string>{} : it->second;
}

// A true result from hostile means the request is already dealt with, so a handler must return at
// once and count nothing. The handlers capture it by value because they outlive this call and its
// reference parameter.
void Sandbox::adRoutes(const std::function<bool(const httplib::Request&, httplib::Response&)>& hostile) {
    auto& s = *server_;
    s.Get(R"(/ads/creative/([A-Za-z0-9_-]+)\.png)", [hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        res.set_content(creativePng(req.matches[1]), "image/png");
    });
    s.Post(R"(/ads/([a-z]+)/_control)", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, a malformed body parses to a discarded value, which is not an
        // object, so it gets the same 400 as valid JSON such as [1].
        auto m = nlohmann::json::parse(req.body, nullptr, false);
        if (!m.is_object()) {
            res.status = 400;
            return;
        }
        // Both calls take mutex_ themselves, and std::mutex is not recursive, so this handler must
        // not hold it here. The reply shows the settings after the merge.
        setAdNetwork(req.matches[1], m);
        res.set_content(adNetwork(req.matches[1]).dump(), "application/json");
    });
    s.Get(R"(/ads/([a-z]+)/start)", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string network = req.matches[1];
        if (!knownNetwork(network)) {
            res.status = 404;
            return;
        }
        // Read before the block below locks, since adNetwork locks the same mutex.
        nlohmann::json n = adNetwork(network);
        {
            std::lock_guard lock(mutex_);
            ++adStarts_[network];
        }
        // A missing or non-numeric startDelay counts as no delay. The wait is only reported in the
        // answer; this handler does not sleep.
        double delay = n.contains("startDelay") && n["startDelay"].is_number() ? n["startDelay"].get<double>() : 0.0;
        res.set_content(nlohmann::json{{"delay", delay}}.dump(), "application/json");
    });
    s.Get(R"(/ads/([a-z]+)/click)", [this](const httplib::Request& req, httplib::Response& res) {
        std::string network = req.matches[1];
        if (!knownNetwork(network)) {
            res.status = 404;
            return;
        }
        std::lock_guard lock(mutex_);
        std::string q;
        // The query is rebuilt from the parsed parameters, which httplib keeps sorted by name in
        // decoded form, so ?b=2&a=1 is recorded as a=1&b=2.
        for (auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
        adClicks_[network].push_back(q);
        res.set_content("{}", "application/json");
    });
    s.Get(R"(/ads/([a-z]+))", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string network = req.matches[1];
        if (!knownNetwork(network)) {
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
            // The post-increment gives the number of earlier loads, 0 for the first. Counting
            // under the lock gives concurrent loads different numbers, and doing it before the
            // failure test means failed loads also advance the fill pattern.
            count = adLoads_[network]++;
        }
        if (n.value("fail", false)) {
            res.status = 500;
            res.set_content("{\"error\": \"ad server failure\"}", "application/json");
            return;
        }
        // A fill rate r fills r of the loads, spread evenly (rate 0.5: every second one).
        double rate = n.contains("fill") && n["fill"].is_number() ? n["fill"].get<double>() : 1.0;
        // Fills when the running total of owed fills passes a whole number. At rate 0.25, counts 0
        // to 2 stay below 1 and get nothing; count 3 reaches floor(1.0) > floor(0.75) and fills.
        // Rate 1 fills every load, rate 0 none.
        bool fill = std::floor((count + 1) * rate) > std::floor(count * rate);
        if (!fill) return res.set_content("{\"fill\": false}", "application/json");
        // The format changes only which picture is offered; banner and full loads share one count
        // and one fill rate.
        bool banner = req.has_param("format") && req.get_param_value("format") == "banner";
        nlohmann::json answer = {{"fill", true},
                                 {"creative", n.value(banner ? "bannerCreative" : "creative", "")},
                                 {"length", n.value("length", 15.0)},
                                 {"skippable", n.value("skippable", true)},
                                 {"choice", n.value("choice", "watch")}};
        res.set_content(answer.dump(), "application/json");
    });
}

}  // namespace sandbox
