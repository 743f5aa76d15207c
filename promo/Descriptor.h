#pragma once
// The promotion descriptor: a small JSON document listing the maker's other
// apps (title, icon address, store id) with a revision number, and its cache
// in the persistent data folder. The cache holds the last good document byte
// for byte as downloaded, plus one icon file per entry; every file is written
// whole to a temporary file and renamed over the old one, so a crash or a
// full disk leaves the old or the new copy, never a mix.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class Log;
struct Texture;
class WebClient;
}  // namespace host

namespace game::promo {

inline constexpr const char* KEY_VERSION = "Version";
inline constexpr const char* KEY_APPLIST = "AppsList";
inline constexpr const char* KEY_IOS = "-iOS";
inline constexpr const char* KEY_ANDROID = "-Android";

// Downloads larger than these are refused as a whole.
inline constexpr size_t kMaxDescriptorBytes = 256u << 10;
inline constexpr size_t kMaxIconBytes = 4u << 20;
inline constexpr size_t kMaxApps = 64;

struct AppItem {
    std::optional<std::string> AppTitle, IconUrl, Id;
    // An animated picture of the app for the picture promotion (optional).
    std::optional<std::string> GifUrl;
    std::string Print() const;  // "Title: ..., icon url: ..., id: ..."
};

struct CrossPromoDescriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItem> Items;
    std::string Print() const;  // "Version: ..., AppsCount: ..."
};
using MoreAppsDescriptor = CrossPromoDescriptor;

// Parses a descriptor. `skipId`: an app id to leave out (the running app's);
// empty keeps every entry. Nothing, with `error`, for text that is not JSON,
// not an object, has no array under "AppsList-Android", an entry that is not
// an object, a member of the wrong type, too many apps or too many bytes.
std::optional<CrossPromoDescriptor> parseResponse(const std::string& json, const std::string& skipId,
                                                  std::string& error);

// A downloaded descriptor replaces the cached one only when it is newer: when
// there is no cached descriptor (none, or it does not parse) or its version
// is higher. An equal or lower version keeps the cache.
bool replacesCache(const std::optional<CrossPromoDescriptor>& current, const CrossPromoDescriptor& downloaded);

// The store's app-details page of `id` under `base` (".../store/apps/details"):
// BASE?id=ID with the id percent-encoded. Empty when `base` is empty.
std::string storePageUrl(const std::string& base, const std::string& id);

// The running app's own store id (empty without an application service): the
// app that the promotions never show.
std::string ownId();
// Whether the device reports any network.
bool networkReachable();

// The size a PNG or JPEG file claims in its header; nothing for other bytes.
// Icons are checked with it before any pixel is allocated.
std::optional<std::pair<int, int>> pictureSize(const std::string& bytes);
inline constexpr int kMaxIconSide = 2048;

std::optional<std::string> readFile(const std::string& file, size_t maxBytes);

// A cached picture file decoded, after its size and header are checked; none
// for a missing, oversized or damaged file.
std::shared_ptr<host::Texture> loadCachedPicture(const std::string& file);

// The cache file names of one promotion: the descriptor file and the icon
// file of entry i (prefix + i + extension).
struct CacheNames {
    std::string descriptor;        // e.g. "Vudo730_MoreApps.json"
    std::string iconPrefix;        // e.g. "MoreAppIcon_"
    std::string iconExt;           // ".png"
    std::string logPrefix;         // "MoreAppsPage: "
    std::string parseError;        // "MoreAppsPage: Json parse error"
    bool skipsOwnApp = true;       // the parser leaves out the running app
    bool jpegIcons = false;        // icons re-encoded as JPEG (the GIF promotion's still pictures)
    bool wwwErrorIsError = false;  // a failed descriptor request is logged as an error (else a plain line)
};
const CacheNames& moreAppsNames();
const CacheNames& nativeAdsNames();
const CacheNames& selfCrossPromoNames();
const CacheNames& gifNames();

// One promotion's cache in a data folder: reads the cached descriptor, applies
// the version rule to a download, and fetches the icons.
// Owned by a shared pointer, a cache stays alive until its requests in
// flight have answered, even when its owner is gone.
class PromoCache : public std::enable_shared_from_this<PromoCache> {
public:
    // Opening a cache finishes a replacement that a killed launch left
    // pending, and removes the partial downloads of one that never got there.
    PromoCache(std::string folder, const CacheNames& names, std::string ownId, host::Log& log);

    std::string settingsFilePath() const;
    bool configFileExists() const;
    // The cache holds a descriptor that reads (loaded, or on disk).
    bool holdsGoodCopy() const;
    std::string imagePath(int index) const;
    bool imageExists(int index) const;
    // The animated picture of entry i ("NativeGifAds_" + i + ".gif"), kept
    // only by the picture promotion.
    std::string gifPath(int index) const;

    // Reads and parses the cached descriptor into `current`. False when there
    // is none or it does not parse (then `current` is empty).
    bool loadConfig();
    const std::optional<CrossPromoDescriptor>& current() const { return current_; }

    // The update step for a downloaded text: parses it and applies the
    // version rule. Nothing when the cache stays as it was (not parsed, not
    // newer; one line logged for a parse error). In `firstTimeAlways` mode (the
    // splash copy of the more-apps page) a download replaces the cache without
    // a version check.
    struct Replacement {
        std::string text;
        CrossPromoDescriptor descriptor;
        bool force = false;       // every icon fetched afresh (a newer descriptor over a cache)
        std::vector<int> staged;  // the icons put beside the cache so far
        int failed = 0;           // icons whose address answered no good picture
    };
    std::optional<Replacement> prepare(const std::string& text, bool firstTimeAlways = false);
    // Puts a replacement in place as one step: its icons are fetched beside
    // the cache first ("ICON.new"), then the descriptor is written as
    // "DESCRIPTOR.pending", and only then are the icons moved in, the surplus
    // ones removed and the descriptor renamed over the old one. A launch
    // killed at any moment leaves the old cache whole, or a pending
    // replacement that the next PromoCache finishes. `done(true)` once in place.
    void replace(host::WebClient& web, Replacement r, std::function<void(bool)> done);

    // Fetches icon `index` and writes it (whole) to its file. `done(true)` once
    // written; `done(false)` on any failure, leaving the old file.
    void downloadImage(host::WebClient& web, int index, std::function<void(bool)> done);
    // Downloads the icons (all when `force`, else the missing ones) one after
    // another; `done(got)` with the number of icons now present.
    void downloadImages(host::WebClient& web, bool force, std::function<void(int)> done);
    // Fetches the animated picture of entry `index` (its GifUrl) and stores it
    // whole once it decodes within the playing limits; `done(false)` when the
    // entry has none, or on any failure (one line, the old file stays).
    void downloadGif(host::WebClient& web, int index, std::function<void(bool)> done);

    // The whole flow: download the descriptor from `url`, update, fetch icons.
    // `done(changed)` when it ends; every failure logs one line.
    void refresh(host::WebClient& web, const std::string& url, std::function<void(bool)> done,
                 bool firstTimeAlways = false);

    bool logOn = false;
    // A refresh nobody waits for (the splash copies): a failed descriptor
    // request is only a warning there, whatever the promotion's own rule.
    bool backgroundRefresh = false;

private:
    std::string pendingPath() const { return settingsFilePath() + ".pending"; }
    // Moves a pending replacement in: icons, surplus icons, then the
    // descriptor; every step can be run again after a kill.
    void finishReplacement();
    void fetchIcon(host::WebClient& web, const std::string& url, const std::string& path,
                   std::function<void(bool)> done);
    std::string folder_;
    const CacheNames& names_;
    std::string ownId_;
    host::Log& log_;
    std::optional<CrossPromoDescriptor> current_;
};

}  // namespace game::promo
