/*
 * Keeps a promotion's list of apps and their pictures on disk and renews them from the web.
 * refresh downloads the descriptor, prepare decides whether it replaces the copy, and replace
 * fetches the icons one by one into ".new" files. Storing the pending descriptor is the commit
 * point: before it the old copy stands, after it finishReplacement moves the icons into place, and
 * the constructor completes that step if a run ended in between. Icons are numbered by list
 * position, so list and icons must change together. The process-wide maps have no lock, so calls
 * and web callbacks must share one thread.
 */
#include "promo/Descriptor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/core/Assets.h"
#include "host/core/DurableFile.h"
#include "host/core/Log.h"
#include "host/net/Network.h"
#include "host/net/Web.h"
#include "host/render/ImageCodec.h"
#include "host/services/Application.h"
#include "promo/GifDecoder.h"

namespace fs = std::filesystem;

namespace game::promo {

std::string AppItem::Print() const {
    // Absent fields print as empty text.
    return "Title: " + AppTitle.value_or("") + ", icon url: " + IconUrl.value_or("") + ", id: " + Id.value_or("");
}

std::string CrossPromoDescriptor::Print() const {
    return "Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount);
}

// The error starts with a colon because callers append it to their own message. One malformed
// entry rejects the whole list, so a caller gets either a complete descriptor or none.
std::optional<CrossPromoDescriptor> parseResponse(const std::string& text, const std::string& skipId,
                                                  std::string& error) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxDescriptorBytes) {
        error = ": " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxDescriptorBytes);
        return std::nullopt;
    }
    // The false turns exceptions off; a syntax error shows as a discarded document instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = ": not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = ": not an object";
        return std::nullopt;
    }
    CrossPromoDescriptor d;
    // A missing or non-numeric version reads as 0.
    if (auto v = doc.find(KEY_VERSION); v != doc.end() && v->is_number_integer()) {
        auto n = v->get<long long>();
        // Clamped rather than wrapped: 3000000000 becomes 2147483647, so a huge version still
        // compares as high.
        d.Version = n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : int(n);
    }
    auto list = doc.find(std::string(KEY_APPLIST) + KEY_ANDROID);
    if (list == doc.end() || !list->is_array()) {
        error = ": no array under " + std::string(KEY_APPLIST) + KEY_ANDROID;
        return std::nullopt;
    }
    // Cleanup elsewhere visits the positions below kMaxApps, so a longer list would leave icons
    // that it never reaches.
    if (list->size() > kMaxApps) {
        error = ": " + std::to_string(list->size()) + " apps, more than " + std::to_string(kMaxApps);
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        if (!e.is_object()) {
            error = ": entry " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        AppItem item;
        // Pairs each JSON key with the field it fills. A missing or null key leaves the field
        // without a value; a value of another type rejects the document.
        for (auto [key, field] : {std::pair{"AppTitle", &item.AppTitle},
                                  {"IconUrl", &item.IconUrl},
                                  {"Id", &item.Id},
                                  {"GifUrl", &item.GifUrl}}) {
            auto m = e.find(key);
            if (m == e.end() || m->is_null()) continue;
            if (!m->is_string()) {
                error = ": entry " + std::to_string(i) + " has a " + key + " that is not text";
                return std::nullopt;
            }
            *field = m->get<std::string>();
        }
        // Positions count the kept entries only: when the second of three is skipped, the third
        // becomes item 1 and its icon gets number 1.
        if (!skipId.empty() && item.Id == skipId) continue;
        d.Items.push_back(std::move(item));
    }
    // The count is taken from the kept items and not from the document, so loops up to AppsCount
    // can index Items.
    d.AppsCount = int(d.Items.size());
    return d;
}

// Only a higher version wins over a loaded copy: 6 replaces 5, another 5 does not. Without a
// loaded copy anything does.
bool replacesCache(const std::optional<CrossPromoDescriptor>& current, const CrossPromoDescriptor& downloaded) {
    return !current || downloaded.Version > current->Version;
}

std::string storePageUrl(const std::string& base, const std::string& id) {
    if (base.empty()) return {};
    // A base that already has a query gets its id as a further parameter: "page?x=1" becomes
    // "page?x=1&id=".
    std::string out = base + (base.find('?') == std::string::npos ? "?id=" : "&id=");
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, because std::isalnum must not get a negative value and the shift below has to give
    // an index from 0 to 15. A space, byte 0x20, becomes "%20".
    for (unsigned char c : id) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ownId() {
    host::Application* app = host::application();
    // Without an application the id is empty, which parseResponse takes as nothing to skip.
    return app ? app->identifier : std::string();
}

bool networkReachable() { return host::internetReachability() != host::NetworkReachability::NotReachable; }

// Reads width and height from the header alone, so callers can refuse a picture by its size before
// decoding it. None means neither a PNG nor a JPEG whose frame header was found.
std::optional<std::pair<int, int>> pictureSize(const std::string& b) {
    // Goes through unsigned char, since a plain char of 0x80 or more may be negative and would
    // spoil the shifts.
    auto u = [&](size_t i) { return unsigned(static_cast<unsigned char>(b[i])); };
    // The signature takes 8 bytes and the chunk length 4, so the name IHDR is at 12, the width at
    // 16 and the height at 20; hence at least 24 bytes.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t i) { return (u(i) << 24) | (u(i + 1) << 16) | (u(i + 2) << 8) | u(i + 3); };
        // Sides this large are reported as the largest int, as a plain conversion could turn
        // negative and slip under a caller's limit.
        if (be32(16) > 1u << 30 || be32(20) > 1u << 30) return std::pair{INT32_MAX, INT32_MAX};
        return std::pair{int(be32(16)), int(be32(20))};
    }
    if (b.size() >= 4 && u(0) == 0xFF && u(1) == 0xD8) {
        // Walk the segments to the first start-of-frame marker.
        size_t i = 2;
        // The frame header is read up to offset 8 from the marker, and this bound keeps those
        // reads inside the data.
        while (i + 9 < b.size()) {
            if (u(i) != 0xFF) return std::nullopt;
            unsigned marker = u(i + 1);
            size_t len = (u(i + 2) << 8) | u(i + 3);
            // Markers C4, C8 and CC lie within the start-of-frame range but do not start a frame,
            // so they are stepped over like other segments.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            // Height is stored before width, so the pair is swapped here: bytes 01 E0 02 80 from
            // offset 5 give 640 x 480.
            if (sof) return std::pair{int((u(i + 7) << 8) | u(i + 8)), int((u(i + 5) << 8) | u(i + 6))};
            // The length counts its own two bytes, so a smaller one is malformed. The step below
            // adds 2 for the marker itself.
            if (len < 2) return std::nullopt;
            i += 2 + len;
        }
    }
    return std::nullopt;
}

// Returns the whole file, or none when it is missing, too large or cannot be opened. An empty file
// gives an empty text, not none.
std::optional<std::string> readFile(const std::string& file, size_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const CacheNames& moreAppsNames() {
    // Each cache has its own descriptor name and icon prefix, so several can share a folder
    // without overwriting each other's lists and icons.
    static const CacheNames n{"Vudo730_MoreApps.json",          "MoreAppIcon_", ".png", "MoreAppsPage: ",
                              "MoreAppsPage: Json parse error", false,          false,  true};
    return n;
}
const CacheNames& nativeAdsNames() {
    static const CacheNames n{
        "Vudo730_NativeAds.json", "NativeAds_", ".png", "NativeAds: ", "NativeAds: Json parse error", true, false};
    return n;
}
const CacheNames& selfCrossPromoNames() {
    static const CacheNames n{"Vudo730_SelfCrossPromo.json",
                              "SelfCrossPromo_",
                              ".png",
                              "SelfCrossPromo: ",
                              "SelfCrossPromo: Json parse error",
                              true,
                              false};
    return n;
}
const CacheNames& gifNames() {
    static const CacheNames n{
        "Vudo730_GifData.json", "StaticAds_", ".jpg", "NativeAds: ", "Gif Ads: Json parse error", true, true};
    return n;
}

namespace {
// The caches (by descriptor file) with a replacement under way in this
// process: their staged files are not a killed launch's leftovers.
std::map<std::string, int>& replacing() {
    // Keyed by the descriptor's path, so separate PromoCache objects on the same files share one
    // count.
    static std::map<std::string, int> m;
    return m;
}
// Replacements of the same cache waiting for the one under way: the icon
// files beside the cache have one name each, so one replacement runs at a time.
std::map<std::string, std::vector<std::function<void()>>>& waiting() {
    static std::map<std::string, std::vector<std::function<void()>>> m;
    return m;
}
}  // namespace

// Opening a cache also tidies what an earlier run left: half-written files go, a committed
// replacement is finished and an uncommitted one is dropped. Without an existing folder nothing is
// touched.
PromoCache::PromoCache(std::string folder, const CacheNames& names, std::string ownId, host::Log& log)
    : folder_(std::move(folder)), names_(names), ownId_(std::move(ownId)), log_(log) {
    std::error_code ec;
    if (folder_.empty() || !fs::is_directory(folder_, ec)) return;
    // The temporary and staged files belong to the replacement in progress, and removing them
    // would make it fail.
    if (replacing()[settingsFilePath()] > 0) return;
    // Files a kill cut short while being written are never part of the cache.
    for (const auto& f : {settingsFilePath(), pendingPath()}) fs::remove(f + ".tmp", ec);
    // No list is loaded yet, so every possible position is tried; removing an absent file does no
    // harm.
    for (int i = 0; i < int(kMaxApps); ++i)
        for (const char* ext : {".tmp", ".new.tmp"}) fs::remove(imagePath(i) + ext, ec);
    // The pending descriptor is written only after the icons are staged, so its presence means the
    // replacement can be completed without the network.
    if (fs::exists(pendingPath(), ec)) {
        finishReplacement();
        return;
    }
    // Staged icons without a pending descriptor come from a replacement that was never committed.
    for (int i = 0; i < int(kMaxApps); ++i) fs::remove(imagePath(i) + ".new", ec);
}

std::string PromoCache::settingsFilePath() const { return (fs::path(folder_) / names_.descriptor).string(); }
bool PromoCache::configFileExists() const { return fs::exists(settingsFilePath()); }
// Position 2 of the more-apps cache is "MoreAppIcon_2.png".
std::string PromoCache::imagePath(int index) const {
    return (fs::path(folder_) / (names_.iconPrefix + std::to_string(index) + names_.iconExt)).string();
}
bool PromoCache::imageExists(int index) const { return fs::exists(imagePath(index)); }
std::string PromoCache::gifPath(int index) const {
    return (fs::path(folder_) / ("NativeGifAds_" + std::to_string(index) + ".gif")).string();
}

bool PromoCache::loadConfig() {
    // Cleared first, so a failed load leaves no list rather than the previous one. A missing file
    // fails silently; one that does not parse is logged.
    current_.reset();
    auto text = readFile(settingsFilePath(), kMaxDescriptorBytes);
    if (!text) return false;
    std::string error;
    current_ = parseResponse(*text, names_.skipsOwnApp ? ownId_ : std::string(), error);
    if (!current_) log_.error(names_.parseError + error);
    return current_.has_value();
}

// Decides whether a download is taken and whether its icons must all be fetched anew. The
// comparison uses the list in memory, so call loadConfig first: without it any valid download
// counts as newer.
std::optional<PromoCache::Replacement> PromoCache::prepare(const std::string& text, bool firstTimeAlways) {
    std::string error;
    auto parsed = parseResponse(text, names_.skipsOwnApp ? ownId_ : std::string(), error);
    if (!parsed) {
        // A broken document from the network is the server's fault, not the game's: a warning.
        log_.warning(names_.logPrefix + "Error parsing downloaded descriptor file" + error);
        return std::nullopt;
    }
    bool force = false;
    if (configFileExists() && !firstTimeAlways) {
        if (!replacesCache(current_, *parsed)) {
            if (logOn) log_.info(names_.logPrefix + "Downloaded version is not new.");
            return std::nullopt;
        }
        // A newer list may put other apps at the same positions, so no existing icon can be kept
        // on trust.
        force = true;
    } else {
        if (logOn) log_.info(names_.logPrefix + "First time file load");
        // Icons are stored by position: over a cache that lists other apps
        // (or in another order), a missing-only pass would keep the icons of
        // the apps that were there.
        auto sameApps = [&] {
            if (!current_ || current_->AppsCount != parsed->AppsCount) return false;
            for (size_t i = 0; i < parsed->Items.size(); ++i)
                if (current_->Items[i].Id != parsed->Items[i].Id ||
                    current_->Items[i].IconUrl != parsed->Items[i].IconUrl)
                    return false;
            return true;
        };
        // With A, B cached and B, A downloaded the counts agree but the ids at position 0 differ,
        // so all icons are fetched. With no descriptor on disk, icons already there are kept.
        force = configFileExists() && !sameApps();
    }
    // The raw text goes along because it is stored as received and parsed again when the cache is
    // opened.
    return Replacement{text, std::move(*parsed), force, {}};
}

// Stages the icons, commits the descriptor and reports true once the new copy is in place. The
// steps share one plan, which records the staged positions and the failures.
void PromoCache::replace(host::WebClient& web, Replacement r, std::function<void(bool)> doneOuter) {
    auto plan = std::make_shared<Replacement>(std::move(r));
    std::string key = settingsFilePath();
    // Keeps this cache alive through the requests when a shared_ptr owns it; otherwise the result
    // is null and the owner must outlast them.
    auto self = weak_from_this().lock();
    if (replacing()[key] > 0) {
        // Another copy is replacing this cache: once it is done, the same
        // download is already in place, or this one runs.
        waiting()[key].push_back([this, self, &web, plan, doneOuter, key] {
            if (readFile(key, kMaxDescriptorBytes) == plan->text) {
                current_ = plan->descriptor;
                doneOuter(true);
            } else {
                replace(web, *plan, doneOuter);
            }
        });
        return;
    }
    ++replacing()[key];
    auto done = [key, doneOuter](bool ok) {
        // Released before the callbacks run, so that one of them can start the next replacement at
        // once.
        --replacing()[key];
        doneOuter(ok);
        // The queue is moved out and erased before its entries run. If the first starts a new
        // replacement, the others queue up again under the same key, and a later erase would lose
        // them.
        auto next = std::move(waiting()[key]);
        waiting().erase(key);
        for (auto& f : next) f();
    };
    // Each step is kept alive by the request it waits for, never by itself.
    auto step = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> weakStep = step;
    *step = [this, self, &web, plan, done, weakStep](int i) {
        auto thisStep = weakStep.lock();
        // The chain has been released already, so there is nothing to go on with.
        if (!thisStep) return;
        const auto& items = plan->descriptor.Items;
        // Without force only the missing icons are fetched (a first load).
        while (i < plan->descriptor.AppsCount && !plan->force && imageExists(i)) ++i;
        // All positions have been handled; what follows checks the staged files and commits them.
        if (i >= plan->descriptor.AppsCount) {
            // A newer copy whose pictures fail is not taken over a good one:
            // the whole cached copy stays, and the next start tries again.
            if (plan->force && plan->failed > 0 && holdsGoodCopy()) {
                for (int j : plan->staged) {
                    std::error_code ec;
                    fs::remove(imagePath(j) + ".new", ec);
                }
                log_.warning(names_.logPrefix + "Replacement given up: " + std::to_string(plan->failed) +
                             " of its pictures could not be had; the last good copy stays");
                done(false);
                return;
            }
            // Another copy opening the cache meanwhile (a new scene) drops
            // staged files it takes for a killed launch's leftovers; without
            // all of them this replacement would mix, so it waits for the
            // next launch.
            for (int k : plan->staged)
                if (!fs::exists(imagePath(k) + ".new")) {
                    for (int j : plan->staged) {
                        std::error_code ec;
                        fs::remove(imagePath(j) + ".new", ec);
                    }
                    // Most often another copy fetched the same download and
                    // moved it in first: then this one is in place too.
                    if (readFile(settingsFilePath(), kMaxDescriptorBytes) == plan->text) {
                        current_ = std::move(plan->descriptor);
                        done(true);
                        return;
                    }
                    log_.warning(names_.logPrefix + "Replacement given up: its icons were removed meanwhile");
                    done(false);
                    return;
                }
            std::string error;
            // The commit point. A run that ends before this write keeps the old copy; one that
            // ends after it has the move completed when the cache is next opened.
            if (!host::writeFileDurably(pendingPath(), plan->text, error)) {
                log_.error(names_.logPrefix + "Could not store the descriptor: " + error);
                done(false);
                return;
            }
            finishReplacement();
            current_ = std::move(plan->descriptor);
            done(true);
            return;
        }
        // Written beside the icon in use, which stays untouched until the commit.
        std::string staged = imagePath(i) + ".new";
        auto next = [this, self, i, staged, plan, step = thisStep](bool ok) {
            if (!ok) {
                log_.error(names_.logPrefix + "Failded to load image");
                // An entry that names no icon is not a failure: it loses its picture but does not
                // make the replacement give up.
                if (plan->descriptor.Items[size_t(i)].IconUrl) ++plan->failed;
                // An icon that could not be had must not stay as the picture
                // of the app that now has its place: an empty file drops it.
                std::string error;
                // finishReplacement reads a file of zero length as an order to delete the icon.
                // Without force the position had no icon to begin with, so no marker is needed.
                if (plan->force && host::writeFileDurably(staged, "", error)) plan->staged.push_back(i);
            } else {
                plan->staged.push_back(i);
            }
            // For an entry without an address this runs straight away, nested in the current step;
            // the depth is bounded by the limit on apps.
            if (*step) (*step)(i + 1);
        };
        const auto& url = items[size_t(i)].IconUrl;
        if (!url) {
            next(false);
            return;
        }
        fetchIcon(web, *url, staged, next);
    };
    (*step)(0);
}

// Falls back on the file because loadConfig may not have been called, and a good copy on disk must
// be protected all the same.
bool PromoCache::holdsGoodCopy() const {
    if (current_) return true;
    auto text = readFile(settingsFilePath(), kMaxDescriptorBytes);
    std::string error;
    return text && parseResponse(*text, names_.skipsOwnApp ? ownId_ : std::string(), error).has_value();
}

// Can be repeated after an interruption: positions already moved have no staged file left and are
// passed over, while the pending descriptor stays until the end and causes the retry.
void PromoCache::finishReplacement() {
    auto text = readFile(pendingPath(), kMaxDescriptorBytes);
    std::string error;
    auto parsed = text ? parseResponse(*text, names_.skipsOwnApp ? ownId_ : std::string(), error) : std::nullopt;
    std::error_code ec;
    if (!parsed) {
        // An unusable pending descriptor is dropped and the stored one stays in force.
        fs::remove(pendingPath(), ec);
        return;
    }
    // Covers all possible positions, as the old list may have been longer. Going from five apps to
    // three, 0 to 2 take their staged icons and the icons at 3 and 4 are removed.
    for (int i = 0; i < int(kMaxApps); ++i) {
        std::string staged = imagePath(i) + ".new";
        if (fs::exists(staged, ec)) {
            if (i >= parsed->AppsCount || fs::file_size(staged, ec) == 0) {
                fs::remove(imagePath(i), ec);
                fs::remove(staged, ec);
            } else {
                fs::rename(staged, imagePath(i), ec);
            }
        } else if (i >= parsed->AppsCount) {
            fs::remove(imagePath(i), ec);  // icons of entries that no longer exist
        }
        // The animated pictures are fetched again for the new list.
        if (names_.jpegIcons) fs::remove(gifPath(i), ec);
    }
    // Must come last: once the pending name is gone, no later start would finish moving the icons.
    fs::rename(pendingPath(), settingsFilePath(), ec);
    if (ec) log_.error(names_.logPrefix + "Could not store the descriptor: " + ec.message());
}

// Writes straight to the icon's final place, without staging, and needs a loaded list. A bad index
// or an entry without an address reports false at once.
void PromoCache::downloadImage(host::WebClient& web, int index, std::function<void(bool)> done) {
    if (!current_ || index < 0 || index >= current_->AppsCount || !current_->Items[size_t(index)].IconUrl) {
        done(false);
        return;
    }
    fetchIcon(web, *current_->Items[size_t(index)].IconUrl, imagePath(index), std::move(done));
}

void PromoCache::fetchIcon(host::WebClient& web, const std::string& url, const std::string& path,
                           std::function<void(bool)> done) {
    if (logOn) log_.info("Path is " + url);
    host::WebRequest r;
    r.url = url;
    r.maxBytes = kMaxIconBytes;
    // The callback takes copies of the settings and a pointer to the log instead of the cache, so
    // only the log has to outlive the request for its own sake.
    std::string prefix = names_.logPrefix;
    bool jpeg = names_.jpegIcons;
    host::Log* log = &log_;
    web.send(std::move(r), [path, prefix, jpeg, log, done = std::move(done)](const host::WebResponse& resp) {
        if (!resp.ok()) {
            log->warning(prefix + "Icon " + resp.url +
                         " not stored: " + (resp.error.empty() ? "HTTP " + std::to_string(resp.status) : resp.error));
            done(false);
            return;
        }
        // Only a PNG or JPEG of a sensible size that decodes replaces the file.
        std::string error;
        // The declared size is checked before decoding, so a small file that claims huge sides is
        // refused before memory is spent on its pixels.
        auto size = pictureSize(resp.body);
        if (!size || size->first <= 0 || size->second <= 0 || size->first > kMaxIconSide ||
            size->second > kMaxIconSide) {
            log->warning(prefix + "Icon " + resp.url + " not stored: " +
                         (size ? "a picture of " + std::to_string(size->first) + " x " + std::to_string(size->second)
                               : std::string("not a PNG or JPEG picture")));
            done(false);
            return;
        }
        auto bytes = std::span(reinterpret_cast<const unsigned char*>(resp.body.data()), resp.body.size());
        auto tex = host::decodeImage(bytes, error);
        if (!tex) {
            log->warning(prefix + "Icon " + resp.url + " not stored: not a picture (" + error + ")");
            done(false);
            return;
        }
        std::string out = resp.body;
        // Re-encoded so that the content matches the cache's JPEG files. Otherwise the bytes are
        // stored as received, even a JPEG under a .png name; pictureSize goes by content.
        if (jpeg) {
            auto j = host::encodeJpeg(*tex);
            out.assign(j.begin(), j.end());
        }
        if (!host::writeFileDurably(path, out, error)) {
            log->warning(prefix + "Icon not stored: " + error);
            done(false);
            return;
        }
        done(true);
    });
}

// Needs a loaded list and reports false at once for a bad index or an entry without a GIF address.
void PromoCache::downloadGif(host::WebClient& web, int index, std::function<void(bool)> done) {
    if (!current_ || index < 0 || index >= current_->AppsCount || !current_->Items[size_t(index)].GifUrl) {
        done(false);
        return;
    }
    host::WebRequest r;
    r.url = *current_->Items[size_t(index)].GifUrl;
    r.maxBytes = kMaxGifFileBytes;
    std::string path = gifPath(index);
    std::string prefix = names_.logPrefix;
    host::Log* log = &log_;
    web.send(std::move(r), [path, prefix, log, done = std::move(done)](const host::WebResponse& resp) {
        std::string error;
        if (!resp.ok()) {
            error = resp.error.empty() ? "HTTP " + std::to_string(resp.status) : resp.error;
        } else {
            // Decoded once here, within the limits the promotion plays with,
            // so only a GIF that will play replaces the file.
            auto bytes = std::span(reinterpret_cast<const unsigned char*>(resp.body.data()), resp.body.size());
            if (decodeGif(bytes, error, kGifPlayLimits)) host::writeFileDurably(path, resp.body, error);
        }
        // Success is judged by the error text alone, so the decoder and the file writer must fill
        // it when they fail.
        if (!error.empty()) {
            log->warning(prefix + "GIF " + resp.url + " not stored: " + error);
            done(false);
            return;
        }
        done(true);
    });
}

// Fetches the icons of the loaded list one at a time and reports how many are there at the end. Of
// four apps with two icons present, one fetched and one failed, done gets 3. With force the
// present ones are fetched again.
void PromoCache::downloadImages(host::WebClient& web, bool force, std::function<void(int)> done) {
    // Each step is kept alive by the request it waits for (a request dropped
    // unanswered releases the chain), never by itself.
    auto step = std::make_shared<std::function<void(int, int)>>();
    std::weak_ptr<std::function<void(int, int)>> weakStep = step;
    auto self = weak_from_this().lock();
    *step = [this, self, &web, force, done, weakStep](int i, int got) {
        auto thisStep = weakStep.lock();
        if (!thisStep) return;
        // Read at each step, since the list may have been replaced while a request was waiting.
        int count = current_ ? current_->AppsCount : 0;
        while (i < count && !force && imageExists(i)) {
            ++i;
            ++got;
        }
        if (i >= count) {
            done(got);
            return;
        }
        downloadImage(web, i, [this, self, i, got, next = thisStep](bool ok) {
            // One failed icon is logged and the chain goes on with the next.
            if (!ok) log_.error(names_.logPrefix + "Failded to load image");
            if (*next) (*next)(i + 1, got + (ok ? 1 : 0));
        });
    };
    (*step)(0, 0);
}

// Runs a whole update: download, decision, replacement. False covers a failed request, a rejected
// document and a version that is not newer, so callers cannot take it as a fault.
void PromoCache::refresh(host::WebClient& web, const std::string& url, std::function<void(bool)> done,
                         bool firstTimeAlways) {
    host::WebRequest r;
    r.url = url;
    r.maxBytes = kMaxDescriptorBytes;
    auto self = weak_from_this().lock();
    web.send(std::move(r), [this, self, &web, done = std::move(done), firstTimeAlways](const host::WebResponse& resp) {
        if (!resp.ok()) {
            // The more-apps page reports a failed descriptor request as an
            // error; the other promotions only note it. A device without a
            // network is expected, not a fault: a warning.
            const bool offline =
                resp.error == "offline" ||
                (host::Engine::current() && host::internetReachability() == host::NetworkReachability::NotReachable);
            // A background refresh gives a warning whatever the cause; otherwise the cache's own
            // setting chooses between error and info, with an offline device softening the error.
            auto level = backgroundRefresh || (offline && names_.wwwErrorIsError) ? host::LogLevel::Warning
                         : names_.wwwErrorIsError                                 ? host::LogLevel::Error
                                                                                  : host::LogLevel::Info;
            log_.write(level, names_.logPrefix + "WWW error: " +
                                  (resp.error.empty() ? "HTTP " + std::to_string(resp.status) : resp.error));
            done(false);
            return;
        }
        if (logOn) log_.info(names_.logPrefix + "Descriptor downloaded");
        auto plan = prepare(resp.body, firstTimeAlways);
        if (!plan) {
            done(false);
            return;
        }
        replace(web, std::move(*plan), done);
    });
}

// Applies the same byte and side limits as the download, since the file may have changed on disk.
// Null means missing, too large or not a picture, which includes an empty file.
std::shared_ptr<host::Texture> loadCachedPicture(const std::string& file) {
    auto bytes = readFile(file, kMaxIconBytes);
    if (!bytes) return nullptr;
    auto size = pictureSize(*bytes);
    if (!size || size->first > kMaxIconSide || size->second > kMaxIconSide) return nullptr;
    std::string error;
    auto tex =
        host::decodeImage(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), error);
    if (tex) tex->path = file;
    return tex;
}

}  // namespace game::promo
