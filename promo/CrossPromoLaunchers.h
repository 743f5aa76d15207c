#pragma once
// Two small cross-promotion scripts without the descriptor: a more-games
// banner that cycles through its pictures once a second (real time) and
// opens the maker's page of apps when tapped, and a switch that shows or
// hides one promo object, reachable through its static instance.
#include <vector>

#include "host/routine/Script.h"

namespace host {
class RawImage;
struct Texture;
}  // namespace host

namespace game {

class MoreGamesForCrossPromo_QZ : public host::Script {
public:
    std::vector<host::AssetRef<host::Texture>> moreImages;
    host::Ref<host::RawImage> rawImage;
    int index = 0;  // the picture on show

    void onEnable() override;
    void onDisable() override;
    host::Routine ShowCross();
    // Bound to the banner's button: opens the ad configuration's "moreGames" address.
    void MoreGames();

    static void describe(host::ClassInfo<MoreGamesForCrossPromo_QZ>& c);
};

class ShowCrossPromotion_QZ : public host::Script {
public:
    static host::Ref<ShowCrossPromotion_QZ> instance;
    host::Ref<host::Object> promo;

    void onCreate() override;
    void onDestroy() override;
    void ShowCrossPromo();
    void HideCrossPromo();

    static void describe(host::ClassInfo<ShowCrossPromotion_QZ>& c);
};

}  // namespace game
