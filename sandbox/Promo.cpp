/*
 * Draws the apps' pictures pixel by pixel, encodes them as PNG or GIF into strings and serves them
 * over HTTP beside a JSON list that links to them. The settings in PromoApps decide which apps are
 * listed and how a body is spoilt on its way out. The routes keep references to the settings and
 * the mutex, so both must outlive the server. Handlers call hostile before they lock, because that
 * callback may take the same mutex.
 */
#include "sandbox/Promo.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gif_lib.h>
#include <httplib.h>

#include "sandbox/Png.h"

namespace sandbox {

namespace {

// bg fills the tile and fg the round body in drawIcon; id is what the store page looks up.
struct App {
    const char* title;
    const char* id;
    unsigned char bg[3], fg[3];
};
// Made-up apps of a made-up maker, in the game's warm picture-book colours.
const App kApps[] = {
    {"Teddy Picnic", "org.pretendplay.teddypicnic", {0xff, 0xc9, 0xa8}, {0xc9, 0x8b, 0x5a}},      // peach, wood
    {"Garden Friends", "org.pretendplay.gardenfriends", {0x8f, 0xe3, 0xc0}, {0x5f, 0xbf, 0x6a}},  // mint, leaf
    {"Bath Time Ducks", "org.pretendplay.bathducks", {0x7c, 0xc7, 0xf2}, {0xff, 0xd3, 0x5c}},     // sky, sunflower
    {"Star Bakery", "org.pretendplay.starbakery", {0xf7, 0xa8, 0xc8}, {0xff, 0x7b, 0x6b}},        // rose, coral
    {"Sleepy Owls", "org.pretendplay.sleepyowls", {0xb9, 0xa4, 0xf0}, {0xff, 0xf4, 0xe0}},        // lavender, cream
};
constexpr int kAppCount = int(sizeof kApps / sizeof kApps[0]);

// A rounded tile in the app's colour with a round friend on it, its eyes
// `blink` (0 open .. 1 shut), bobbing by `bob` pixels.
std::vector<unsigned char> drawIcon(int index, int side, double blink, double bob) {
    // The index wraps, so 5 draws app 0 again; it must not be negative.
    const App& a = kApps[index % kAppCount];
    std::vector<unsigned char> px(size_t(side) * side * 3);
    double r = side * 0.18, c = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &px[(size_t(y) * side + x) * 3];
            // outside the rounded corners: cream
            double dx = std::max({r - x, 0.0, x - (side - 1 - r)}), dy = std::max({r - y, 0.0, y - (side - 1 - r)});
            // dx and dy measure how far the pixel lies outside the inner rectangle and are 0
            // within it, so only corners can fail. With side 128, r is 23.04: pixel (0, 0) gives
            // 1061.7 against 530.8 and stays cream, while (64, 0) just passes.
            bool inTile = dx * dx + dy * dy <= r * r;
            const unsigned char* col = inTile ? a.bg : (const unsigned char[]){0xff, 0xf4, 0xe0};
            // The body sits 5% below the middle; y grows downwards, so a positive bob lowers it
            // further.
            double fx = x - c, fy = y - (c + side * 0.05 + bob);
            double body = std::hypot(fx, fy) / (side * 0.3);
            if (inTile && body < 1) col = a.fg;
            for (int e : {-1, 1}) {
                double ex = fx - e * side * 0.11, ey = fy + side * 0.06;
                // The eye's half height shrinks to 1 pixel when shut. The added 1 leaves a thin
                // line and keeps the division below from being by zero.
                double h = side * 0.045 * (1 - blink) + 1;
                if (inTile && std::pow(ex / (side * 0.045), 2) + std::pow(ey / h, 2) < 1)
                    col = (const unsigned char[]){0x4a, 0x3b, 0x52};
            }
            // The mouth is the lower half of a thin ring whose centre lies 10% of the side below
            // the body's.
            double mx = fx, my = fy - side * 0.1;
            if (inTile && body < 1 && std::abs(std::hypot(mx, my) - side * 0.08) < side * 0.015 && my > 0)
                col = (const unsigned char[]){0x4a, 0x3b, 0x52};
            p[0] = col[0], p[1] = col[1], p[2] = col[2];
        }
    return px;
}

// The library counts a return value other than `length` as a failed write. UserData is the string
// given to EGifOpen.
int gifWrite(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// Garbage keeps the body's length and depends only on the seed, so the same request fails the same
// way each time. Other modes, "bomb" among them, leave the body as it is.
std::string cut(std::string body, const std::string& broken, size_t garbageSeed) {
    if (broken == "truncate") body.resize(body.size() / 2);
    if (broken == "garbage") {
        std::mt19937 random{unsigned(garbageSeed)};
        for (auto& b : body) b = char(random());
    }
    return body;
}

}  // namespace

std::string promoIconPng(int index, int side) {
    auto px = drawIcon(index, side, 0, 0);
    return rgbPng(side, side, std::string(px.begin(), px.end()));
}

std::string promoGif(int index, int side, int frames, int delayCs) {
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, gifWrite, &err);
    if (!gif) return {};
    // The loop and delay extensions below belong to the newer GIF version, so it is chosen before
    // the header is written.
    EGifSetGifVersion(gif, true);
    // One palette of 256 colours: a 6x7x6 cube.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // Index = red * 42 + green * 6 + blue, with 6, 7 and 6 levels. Entry 100 is red 2, green 2,
    // blue 4, which gives (102, 84, 204).
    for (int i = 0; i < 252; ++i)
        map->Colors[i] = {GifByteType(i / 42 * 51), GifByteType(i / 6 % 7 * 42), GifByteType(i % 6 * 51)};
    // The cube fills 252 entries; the rest are white because the table's size must be a power of
    // two.
    for (int i = 252; i < 256; ++i) map->Colors[i] = {255, 255, 255};
    EGifPutScreenDesc(gif, side, side, 8, 0, map);
    // The last two bytes are the repeat count, where zero means repeat for ever.
    unsigned char loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    std::vector<GifByteType> line(static_cast<size_t>(side));
    for (int f = 0; f < frames; ++f) {
        // t stops short of 1, so the last frame leads into the first without a doubled picture.
        // With 8 frames and side 160, frame 2 bobs by 6.4 pixels.
        double t = double(f) / frames;
        auto px = drawIcon(index, side, f == frames - 1 ? 1.0 : 0.0, std::sin(t * 6.2832) * side * 0.04);
        // The delay is in hundredths of a second and applies to the image that follows, so this
        // block is written before each frame.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delayCs, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const unsigned char* p = &px[(size_t(y) * side + x) * 3];
                // Rounds each channel to its nearest level and must match the palette's layout
                // above. Peach (255, 201, 168) becomes levels 5, 5, 3, so entry 243, which is
                // (255, 210, 153).
                line[size_t(x)] =
                    GifByteType((p[0] * 5 + 127) / 255 * 42 + (p[1] * 6 + 127) / 255 * 6 + (p[2] * 5 + 127) / 255);
            }
            EGifPutLine(gif, line.data(), side);
        }
    }
    // Closing writes the end of the file, so `out` is complete only after this. The library made
    // its own copy of the palette, which is why ours is freed separately.
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

// The default side is the largest a GIF's 16-bit size fields can hold; composed, one such screen
// has over four thousand million pixels.
std::string bombGif(int side, int frames) {
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, gifWrite, &err);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(2, nullptr);
    EGifPutScreenDesc(gif, side, side, 1, 0, map);
    // Frames of 1 x 1 pixel on the huge screen: tiny file, huge when composed.
    GifByteType px = 1;
    for (int f = 0; f < frames; ++f) {
        EGifPutImageDesc(gif, 0, 0, 1, 1, false, nullptr);
        EGifPutLine(gif, &px, 1);
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

void PromoApps::configure(const nlohmann::json& j) {
    if (!j.is_object()) return;
    version = j.value("version", version);
    // At most the whole table, so no app is listed twice; shift stays within it too.
    count = std::clamp(j.value("count", count), 0, kAppCount);
    shift = std::clamp(j.value("shift", shift), 0, kAppCount - 1);
    broken = j.value("broken", broken);
    if (auto m = j.find("missing"); m != j.end() && m->is_array()) {
        // A given list replaces the old one as a whole, and an empty one brings all pictures back.
        missing.clear();
        for (const auto& i : *m)
            if (i.is_number_integer()) missing.push_back(i.get<int>());
    }
}

std::string PromoApps::descriptor(const std::string& base) const {
    nlohmann::json list = nlohmann::json::array();
    for (int n = 0; n < count; ++n) {
        // With count 3 and shift 4 the list is apps 4, 0, 1. The links carry the table index, so
        // an app keeps its picture in any order.
        int i = (n + shift) % kAppCount;
        list.push_back({{"AppTitle", kApps[i].title},
                        {"IconUrl", base + "/promo/apps/icon/" + std::to_string(i) + ".png"},
                        {"GifUrl", base + "/promo/apps/gif/" + std::to_string(i) + ".gif"},
                        {"Id", kApps[i].id}});
    }
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}}
        .dump(2);
}

std::string PromoApps::served(const std::string& base) const { return cut(descriptor(base), broken, 1); }

std::string PromoApps::icon(int index) const { return promoIconPng(index); }
std::string PromoApps::gif(int index) const { return broken == "bomb" ? bombGif() : promoGif(index); }

void addPromoRoutes(httplib::Server& s, PromoApps& apps, std::mutex& mutex, Hostile hostile) {
    s.Get("/promo/apps/descriptor.json", [&apps, &mutex, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        // The addresses point back at this sandbox, as the client reached it.
        std::string base = "http://" + req.get_header_value("Host");
        std::lock_guard lock(mutex);
        res.set_content(apps.served(base), "application/json");
    });
    s.Get(R"(/promo/apps/(icon|gif)/(\d+)\.(png|gif))", [&apps, &mutex, hostile](const httplib::Request& req,
                                                                                 httplib::Response& res) {
        if (hostile(req, res)) return;
        int i = std::stoi(req.matches[2]);
        bool gif = req.matches[1] == "gif";
        // The settings are copied under the lock and the picture is drawn after it, so slow
        // drawing does not hold up other requests.
        PromoApps now;
        {
            std::lock_guard lock(mutex);
            now = apps;
        }
        if (i < 0 || i >= kAppCount || std::find(now.missing.begin(), now.missing.end(), i) != now.missing.end()) {
            res.status = 404;
            return;
        }
        // In "bomb" mode the icon address sends the GIF as well, still labelled as a PNG. The seed
        // starts at 2, as the descriptor uses 1.
        std::string body = gif ? now.gif(i) : now.broken == "bomb" ? bombGif() : now.icon(i);
        res.set_content(cut(body, now.broken, size_t(i) + 2), gif ? "image/gif" : "image/png");
    });
    s.Get("/store/apps/details", [hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string id = req.get_param_value("id"), title = "an app the sandbox does not know";
        for (const App& a : kApps)
            if (id == a.id) title = a.title;
        std::string safe;
        for (char c : title) safe += (c == '<' || c == '&') ? '?' : c;
        res.set_content(
            "<!doctype html><meta charset=utf-8><title>Store</title><body style='font-family:sans-serif;"
            "background:#fff4e0;padding:2em'><h1>" +
                safe + "</h1><p>The sandbox stands in for the store.</p>",
            "text/html; charset=utf-8");
    });
    s.Post("/_control/promo", [&apps, &mutex](const httplib::Request& req, httplib::Response& res) {
        // With exceptions off, bad JSON comes back as a value that is not an object, and ends in
        // the 400 below.
        auto j = nlohmann::json::parse(req.body, nullptr, false);
        if (!j.is_object()) {
            res.status = 400;
            return;
        }
        std::lock_guard lock(mutex);
        apps.configure(j);
        res.set_content("{\"ok\": true}", "application/json");
    });
}

}  // namespace sandbox
