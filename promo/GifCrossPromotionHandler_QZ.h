#pragma once
// The picture promotion in the play scenes. A loader copy (on the main menu)
// reads the cached descriptor, downloads a newer one, stores every app's
// picture as "StaticAds_i.jpg" and publishes the pictures in the class's
// static state; a display copy (in a room) shows one app's picture at a time,
// switching to another app every 30 s of real time, with a play button that
// opens the shown app's store page. An app with an animated picture
// ("NativeGifAds_i.gif", stored by the loader) plays it through `m_gifImage`;
// the others show their still. With no picture it shows its more-games
// banner instead.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/routine/Script.h"
#include "promo/Descriptor.h"
#include "promo/GifImage.h"

namespace host {
class Ping;
class Button;
class RawImage;
struct Texture;
}  // namespace host

namespace game {

struct GifImagesList {
    GifImagesList(std::string BundleId, std::string Name) : bundleId(std::move(BundleId)), name(std::move(Name)) {}
    std::string bundleId, name;
};

class GifCrossPromotionHandler_QZ : public host::Script {
public:
    static std::vector<GifImagesList> imagesList;
    static std::optional<std::vector<std::string>> videoLinks;
    // For each entry of videoLinks, the app (its index in imagesList) whose picture it is.
    static std::vector<int> videoItems;
    static int randomNumberOfApps;
    static bool IsFirstTime;
    static bool isLoading;
    static bool _updatesChecked;  // set by AfterCheckInternet; nothing reads it

    bool SplashLoadCrossPromotion = false;
    bool IsCrossPromo = false;
    bool logOn = false;
    host::Ref<host::Object> PromoImage;  // has a RawImage
    host::Ref<host::Object> CrossBTN;
    host::Ref<host::Object> MoreGames;
    host::Ref<host::Button> PlayBtn;
    host::Ref<host::Object> GameLogo;
    host::Ref<GifImage> m_gifImage;  // plays an app's animated picture in PromoImage
    std::string id;
    std::string persistencePath;
    int turns = 0;  // display turns made

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { *alive_ = false; }

    void PromoImageVisibility(bool visible);
    // Plays the animated picture at `imagePath` in `m_gifImage`; false (one
    // warning) when there is none or it does not decode.
    bool LoadGifImage(const std::string& imagePath, const std::string& bundleId);
    static std::shared_ptr<host::Texture> LoadJPG(const std::string& filePath);

    // Operations for the scene and the test panels (the handler's own flow does not call them).
    void LoadGifImagesInList();  // starts LoadImages(false)
    void StartUpdateGifFiles();  // reads the cached descriptor, then checks for a newer one
    // The connectivity check's answer: a ping under 70 ms asks for the descriptor, a slower
    // one (or none) goes on with the cached list.
    void AfterCheckInternet(bool connection, const host::Ping* ping);
    // Shows a randomly picked picture now; the play button then opens the more-games address.
    host::Routine PlayMoreGamesVideo();
    host::Routine Loading(int addingInt);
    host::Routine SimpleLoading(int addingInt);
    void ReadDataAndPapulateVideoLinks();
    // The one shared action that opens the ad configuration's "moreGames" address.
    static const std::function<void()>& getBtnMoreGame();

    static void describe(host::ClassInfo<GifCrossPromotionHandler_QZ>& c);

private:
    void checkForUpdates();
    void goOnWithCache();
    host::Routine DownloadJsonDescriptor();
    host::Routine LoadImages(bool forceReplace);
    host::Routine updateUI();
    void showPromo();
    std::shared_ptr<game::promo::PromoCache> cache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mt19937 random_;  // seeded when enabled (Random::seedFor)
    bool waiting_ = false;
};

}  // namespace game
