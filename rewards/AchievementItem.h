#pragma once
// One row of the achievements panel. Its claim button marks a reached
// achievement as claimed for good and lowers the badge's count.
#include <string>

#include "host/routine/Script.h"

namespace host {
class Image;
class Text;
}  // namespace host

namespace game {

class AchievementItem : public host::Script {
public:
    host::Ref<host::Image> image;
    host::Ref<host::Text> name, Description, rewardText, target, curentProgress;
    std::string key;
    host::Ref<host::Object> claimedImage, rewardImage, claimBtn;
    host::Ref<host::Image> progressSlider;
    float currentp = 0;
    float targetP = 0;
    bool chk = false;  // claimed while this row lives
    host::Ref<host::Object> achevmenticon, fill, background;
    host::Ref<host::Text> progresstext;  // set by the scene, read by nothing

    void onStart() override { SetProgressBar(); }
    void onUpdate() override;

    void SetProgressBar();
    void ClaimBtn();

    static void describe(host::ClassInfo<AchievementItem>& c);
};

}  // namespace game
