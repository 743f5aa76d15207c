/*
 * Shows pictures of other apps on a promotion panel, changing the pick about every thirty seconds,
 * and fills the lists it picks from. A component with SplashLoadCrossPromotion set is the loader:
 * it reads the cached descriptor, refreshes it when network and address allow, then fetches
 * missing pictures and fills the static lists. One without the flag is the display: updateUI waits
 * for those lists, picks a picture and points the button at that app's store page. The two sides
 * meet in the statics, so a load has to clear isLoading when it ends, or a display without a list
 * keeps polling.
 */
#include "promo/GifCrossPromotionHandler_QZ.h"

#include <filesystem>

#include "ads/AssignAdIds_QZ.h"
#include "host/core/Assets.h"
#include "host/net/Network.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/render/ImageCodec.h"
#include "host/services/Application.h"
#include "host/services/DataFolder.h"
#include "host/ui/Button.h"
#include "host/ui/RawImage.h"
#include "promo/MoreAppsHandler.h"

namespace game {

// One element per descriptor entry, in descriptor order, whether or not its picture could be
// fetched.
std::vector<GifImagesList> GifCrossPromotionHandler_QZ::imagesList;
// Paths of the still pictures present on disk. Disengaged means no list exists, which ends a
// display routine; engaged but empty means a list is being refilled, which the routine sits
// through.
std::optional<std::vector<std::string>> GifCrossPromotionHandler_QZ::videoLinks;
// Runs parallel to videoLinks and holds the descriptor index of each picture. With three entries
// and no picture for entry 1, it is {0, 2}, so picture 1 belongs to app 2.
std::vector<int> GifCrossPromotionHandler_QZ::videoItems;
int GifCrossPromotionHandler_QZ::randomNumberOfApps = 0;
// Set once the first random pick has been made; while false, the next pick may be any picture,
// including index 0.
bool GifCrossPromotionHandler_QZ::IsFirstTime = false;
bool GifCrossPromotionHandler_QZ::isLoading = false;
bool GifCrossPromotionHandler_QZ::_updatesChecked = false;

namespace {
// The address held by the ads object wins over the one in the services configuration. An empty
// result means no address, and callers then work from the cache.
std::string descriptorUrl() {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    if (ads && !ads->gifAdsDropboxLink.empty()) return ads->gifAdsDropboxLink;
    auto* services = host::engine().service<host::ServicesConfig>();
    return services ? services->promotion : std::string();
}
}  // namespace

std::shared_ptr<host::Texture> GifCrossPromotionHandler_QZ::LoadJPG(const std::string& filePath) {
    return promo::loadCachedPicture(filePath);
}

void GifCrossPromotionHandler_QZ::PromoImageVisibility(bool visible) {
    if (PromoImage) PromoImage->setActive(visible);
    if (CrossBTN) CrossBTN->setActive(visible);
}

// False without an animated-image component as well as on a failed load, so the caller falls back
// to the still picture in both cases.
bool GifCrossPromotionHandler_QZ::LoadGifImage(const std::string& imagePath, const std::string& bundleId) {
    if (logOn) host::engine().log.info("Image Path " + imagePath);
    GifImage* gif = m_gifImage.get();
    return gif && gif->Load(imagePath, bundleId);
}

void GifCrossPromotionHandler_QZ::showPromo() {
    if (IsCrossPromo && MoreGames) MoreGames->setActive(false);
    PromoImageVisibility(true);
}

// Display copies start with the panel hidden, because no picture has been picked yet; the
// more-games button fills the gap for a cross promotion or when offline.
void GifCrossPromotionHandler_QZ::onCreate() {
    if (SplashLoadCrossPromotion) return;
    PromoImageVisibility(false);
    if ((IsCrossPromo || !promo::networkReachable()) && MoreGames) MoreGames->setActive(true);
}

void GifCrossPromotionHandler_QZ::onEnable() {
    random_.seed(host::engine().random.seedFor("GifPromotion/" + object().name));
    persistencePath = host::cacheDataPath();
    cache_ =
        std::make_shared<promo::PromoCache>(persistencePath, promo::gifNames(), promo::ownId(), host::engine().log);
    cache_->logOn = logOn;
    if (!SplashLoadCrossPromotion) {
        startRoutine(updateUI(), "updateUI");
        return;
    }
    // The pick and its first-time flag are static and outlive a scene object, so the loader resets
    // them before building a new list.
    randomNumberOfApps = 0;
    IsFirstTime = false;
    // Raised before any routine starts: a display that finds neither a list nor a load under way
    // gives up for good.
    isLoading = true;
    // Read before the update check, since both the offline path and the version comparison depend
    // on the cached descriptor.
    cache_->loadConfig();
    checkForUpdates();
}

void GifCrossPromotionHandler_QZ::onDisable() {
    if (SplashLoadCrossPromotion) {
        // Disengaging the list is the stop signal for display routines, which test it after each
        // wait.
        videoLinks.reset();
        videoItems.clear();
    }
}

void GifCrossPromotionHandler_QZ::checkForUpdates() {
    auto* web = host::engine().service<host::WebClient>();
    // Offline, or no address (as shipped): the cached list, if any.
    if (!promo::networkReachable() || !web || descriptorUrl().empty()) return goOnWithCache();
    startRoutine(DownloadJsonDescriptor());
}

// The common fallback when nothing can be downloaded. Without a cached descriptor there is nothing
// to load, so the load ends here and waiting displays are released.
void GifCrossPromotionHandler_QZ::goOnWithCache() {
    if (cache_ && cache_->current())
        startRoutine(LoadImages(false));
    else
        isLoading = false;
}

host::Routine GifCrossPromotionHandler_QZ::DownloadJsonDescriptor() {
    co_await host::RealSeconds(0.1f);
    auto* web = host::engine().service<host::WebClient>();
    // Tested again because the service or the address may have changed during the delay.
    if (!web || descriptorUrl().empty()) {
        goOnWithCache();
        co_return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto cache = cache_;
    // Any good download is taken and every picture fetched again; a failed or
    // broken one falls back to the cached list.
    cache_->refresh(
        *web, descriptorUrl(),
        [this, alive, cache](bool changed) {
            // The answer can come after this component is gone, so the flag is checked before any
            // member is touched. An unchanged or failed refresh still goes on to the pictures as
            // long as a cached descriptor exists.
            if (auto a = alive.lock(); !a || !*a) return;
            // After a newer descriptor refresh fetched the stills and dropped
            // the old animated pictures; the loader fetches the new ones.
            if (changed || cache_->current())
                startRoutine(LoadImages(false));
            else
                isLoading = false;
        },
        false);
}

void GifCrossPromotionHandler_QZ::AfterCheckInternet(bool, const host::Ping* ping) {
    // Only a completed ping from 0 to 69 leads to a download. A null ping, a negative time or
    // exactly 70 uses the cache; the bool argument plays no part.
    if (ping && ping->time() >= 0 && ping->time() < 70) {
        _updatesChecked = true;
        startRoutine(DownloadJsonDescriptor());
    } else {
        goOnWithCache();
    }
}

void GifCrossPromotionHandler_QZ::LoadGifImagesInList() { startRoutine(LoadImages(false)); }

void GifCrossPromotionHandler_QZ::StartUpdateGifFiles() {
    if (!cache_) return;
    cache_->loadConfig();
    checkForUpdates();
}

host::Routine GifCrossPromotionHandler_QZ::PlayMoreGamesVideo() {
    auto& log = host::engine().log;
    if (videoLinks && !videoLinks->empty()) {
        log.info("videoLinks count " + std::to_string(videoLinks->size()));
        // The bounds are inclusive, hence size minus one, and the list must not be empty. The
        // result goes into the shared index, so the rotation's next pick steps away from this
        // picture.
        randomNumberOfApps = std::uniform_int_distribution<int>(0, int(videoLinks->size()) - 1)(random_);
        log.info("Current App " + std::to_string(randomNumberOfApps));
        auto* raw = PromoImage ? PromoImage->get<host::RawImage>() : nullptr;
        if (raw) raw->texture = LoadJPG((*videoLinks)[size_t(randomNumberOfApps)]);
        showPromo();
        if (PlayBtn) {
            // Cleared first so that repeated calls don't stack several actions on one click.
            PlayBtn->onClick.removeAllListeners();
            PlayBtn->onClick.addListener(getBtnMoreGame());
        }
    }
    co_await host::NextFrame();
}

host::Routine GifCrossPromotionHandler_QZ::Loading(int addingInt) {
    host::engine().log.info("Loading " + std::to_string(addingInt));
    co_await host::NextFrame();
}

host::Routine GifCrossPromotionHandler_QZ::SimpleLoading(int) { co_await host::NextFrame(); }

void GifCrossPromotionHandler_QZ::ReadDataAndPapulateVideoLinks() { host::engine().log.error("Read data "); }

// The ads object and the application are looked up at click time, so the link in force at that
// moment is opened; with an empty link the click does nothing.
const std::function<void()>& GifCrossPromotionHandler_QZ::getBtnMoreGame() {
    static const std::function<void()> action = [] {
        AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
        host::Application* app = host::engine().service<host::Application>();
        if (ads && app && !ads->moreGames.empty()) app->openURL(ads->moreGames);
    };
    return action;
}

host::Routine GifCrossPromotionHandler_QZ::LoadImages(bool forceReplace) {
    imagesList.clear();
    videoItems.clear();
    // Cleared rather than reset: a running display then sees a count of zero and keeps turning,
    // whereas a disengaged list would end its routine.
    if (videoLinks) videoLinks->clear();
    if (!cache_->current()) {
        host::engine().log.error("NativeAds: desciptor is NULL");
        isLoading = false;
        co_return;
    }
    const auto& d = *cache_->current();
    auto* web = host::engine().service<host::WebClient>();
    for (int i = 0; i < d.AppsCount; ++i) {
        imagesList.emplace_back(d.Items[size_t(i)].Id.value_or(""), d.Items[size_t(i)].AppTitle.value_or(""));
        if ((forceReplace || !cache_->imageExists(i)) && web && promo::networkReachable()) {
            // Raised before the request, so an answer that arrives before the wait begins isn't
            // overwritten. Entries are fetched one at a time because they share this flag.
            waiting_ = true;
            std::weak_ptr<bool> alive = alive_;
            cache_->downloadImage(*web, i, [this, alive](bool) {
                if (auto a = alive.lock(); a && *a) waiting_ = false;
            });
            co_await host::Until([this] { return !waiting_; });
        }
        // The animated picture: fetched when missing (a newer descriptor
        // drops the old ones), and afresh when every picture is.
        const auto& item = d.Items[size_t(i)];
        // Deleting the old file makes the existence test below ask for a new one. The error code
        // overload keeps a failed removal from throwing.
        if (forceReplace) {
            std::error_code ec;
            std::filesystem::remove(cache_->gifPath(i), ec);
        }
        // The running app's own entry is skipped, as updateUI never plays it. An entry without an
        // id differs from any string and so passes this test.
        if (item.GifUrl && item.Id != promo::ownId() && !std::filesystem::exists(cache_->gifPath(i)) && web &&
            promo::networkReachable()) {
            waiting_ = true;
            std::weak_ptr<bool> alive = alive_;
            cache_->downloadGif(*web, i, [this, alive](bool) {
                if (auto a = alive.lock(); a && *a) waiting_ = false;
            });
            co_await host::Until([this] { return !waiting_; });
        }
        // A picture that is there (downloaded now or earlier) joins the rotation.
        if (cache_->imageExists(i)) {
            // Created with the first picture, which lets a waiting display start while later
            // entries are still downloading. If no entry has a picture, a fresh list stays
            // disengaged.
            if (!videoLinks) videoLinks.emplace();
            videoLinks->push_back(cache_->imagePath(i));
            videoItems.push_back(i);
        }
    }
    isLoading = false;
    host::engine().log.info("List size " + std::to_string(imagesList.size()));
}

host::Routine GifCrossPromotionHandler_QZ::updateUI() {
    // One frame first, so a loader enabled later in the same frame has started.
    co_await host::NextFrame();
    while (!videoLinks && isLoading) co_await host::RealSeconds(0.2f);
    if (!videoLinks) co_return;
    auto& log = host::engine().log;
    for (;;) {
        int count = int(videoLinks->size());
        log.info("Total Videos " + std::to_string(count));
        if (count > 0) {
            if (!IsFirstTime) {
                IsFirstTime = true;
                randomNumberOfApps = std::uniform_int_distribution<int>(0, count - 1)(random_);
            } else if (count > 1) {
                // Never the app already on show.
                log.info("Total in random " + std::to_string(count - 1));
                // Draws from one value fewer and shifts results at or above the current index up
                // by one. With four pictures and index 1 on show, draws 0, 1 and 2 become 0, 2 and
                // 3, all equally likely.
                int pick = std::uniform_int_distribution<int>(0, count - 2)(random_);
                randomNumberOfApps = pick >= randomNumberOfApps ? pick + 1 : pick;
                if (GameLogo) GameLogo->setActive(false);
                showPromo();
            }
        }
        log.info("Current Apps " + std::to_string(randomNumberOfApps));
        log.info("image list " + std::to_string(imagesList.size()));
        // The pick is a picture; the app shown and linked is the one it belongs to.
        int pick = randomNumberOfApps;
        // The range tests cover an empty list and an index left from a longer one: index 2 with a
        // single picture gives -1 instead of reading past the end.
        int app = pick >= 0 && pick < count && pick < int(videoItems.size()) ? videoItems[size_t(pick)] : -1;
        if (app >= 0 && app < int(imagesList.size())) {
            log.info("in if  ");
            id = imagesList[size_t(app)].bundleId;
            auto* raw = PromoImage ? PromoImage->get<host::RawImage>() : nullptr;
            bool mine = id == promo::ownId();
            // The animated picture when there is one that plays, else the still.
            bool playing =
                !mine && std::filesystem::exists(cache_->gifPath(app)) && LoadGifImage(cache_->gifPath(app), id);
            std::shared_ptr<host::Texture> tex;
            if (!playing) {
                if (m_gifImage) m_gifImage->Clear();
                // The running app's own entry gets no texture, which hides the panel below just as
                // an undecodable picture does.
                tex = mine ? nullptr : LoadJPG((*videoLinks)[size_t(pick)]);
                if (raw) raw->texture = tex;
            }
            if (tex || playing) {
                showPromo();
            } else {
                PromoImageVisibility(false);
                if (IsCrossPromo && MoreGames) MoreGames->setActive(true);
            }
            if (PlayBtn) {
                PlayBtn->onClick.removeAllListeners();
                // Copied into the listener because the id member changes on the next turn, while a
                // click must open the app shown when the listener was added.
                std::string shown = id;
                PlayBtn->onClick.addListener([shown] { MoreAppsHandler::openStorePage(shown); });
            }
        } else if (auto* raw = PromoImage ? PromoImage->get<host::RawImage>() : nullptr; raw && raw->texture) {
            log.info("else if");
            showPromo();
        } else {
            log.info("else");
            if (IsCrossPromo && MoreGames) MoreGames->setActive(true);
        }
        ++turns;
        if (host::Recorder* r = host::recorder())
            r->record({{"event", "promo"}, {"promotion", "GifPromotion"}, {"id", id}});
        co_await host::RealSeconds(30);
        // Has to follow the wait directly: the loader may have dropped the list meanwhile, and the
        // top of the loop dereferences it.
        if (!videoLinks) co_return;
    }
}

// Plain methods are bound directly, while the coroutines go through lambdas that hand their
// Routine to startRoutine on the target object.
void GifCrossPromotionHandler_QZ::describe(host::ClassInfo<GifCrossPromotionHandler_QZ>& c) {
    c.field("SplashLoadCrossPromotion", &GifCrossPromotionHandler_QZ::SplashLoadCrossPromotion)
        .field("IsCrossPromo", &GifCrossPromotionHandler_QZ::IsCrossPromo)
        .field("logOn", &GifCrossPromotionHandler_QZ::logOn)
        .field("PromoImage", &GifCrossPromotionHandler_QZ::PromoImage)
        .field("CrossBTN", &GifCrossPromotionHandler_QZ::CrossBTN)
        .field("MoreGames", &GifCrossPromotionHandler_QZ::MoreGames)
        .field("PlayBtn", &GifCrossPromotionHandler_QZ::PlayBtn)
        .field("GameLogo", &GifCrossPromotionHandler_QZ::GameLogo)
        .field("m_gifImage", &GifCrossPromotionHandler_QZ::m_gifImage)
        .field("id", &GifCrossPromotionHandler_QZ::id)
        .field("turns", &GifCrossPromotionHandler_QZ::turns)
        .method("LoadGifImagesInList", &GifCrossPromotionHandler_QZ::LoadGifImagesInList)
        .method("StartUpdateGifFiles", &GifCrossPromotionHandler_QZ::StartUpdateGifFiles)
        .method("ReadDataAndPapulateVideoLinks", &GifCrossPromotionHandler_QZ::ReadDataAndPapulateVideoLinks)
        .method("PlayMoreGamesVideo", host::ArgKind::None,
                [](GifCrossPromotionHandler_QZ& g, const host::CallArg&) { g.startRoutine(g.PlayMoreGamesVideo()); })
        .method("Loading", host::ArgKind::Int,
                [](GifCrossPromotionHandler_QZ& g, const host::CallArg& a) {
                    g.startRoutine(g.Loading(host::detail::argFrom<int>(a)));
                })
        .method("SimpleLoading", host::ArgKind::Int, [](GifCrossPromotionHandler_QZ& g, const host::CallArg& a) {
            g.startRoutine(g.SimpleLoading(host::detail::argFrom<int>(a)));
        });
}

}  // namespace game
