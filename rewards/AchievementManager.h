#pragma once
// The achievements panel: on enable it fills one row per achievement (texts,
// icon, progress bar, claim button or claimed mark). The first build of the
// first manager fills the key and target lists that AchievementUpdater.Add
// looks reports up in.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"
#include "rewards/Achievement.h"

namespace host {
class Text;
}

namespace game {

class AchievementItem;

class AchievementManager : public host::Script {
public:
    static host::Ref<AchievementManager> instance;
    static std::vector<std::string> achivementKeys;
    static std::vector<float> achivementTargetPrograss;

    std::vector<Achievement> Achievements;
    std::vector<host::Ref<host::Object>> achievementsRows;
    host::Ref<host::Object> achivementContainer;
    std::vector<host::Ref<host::Object>> AchivementObjGenrated;
    bool getAllTargetProcess = false;
    host::Ref<AchievementItem> itemInfo;
    // Set by the scene, read by nothing.
    host::AssetRef<host::AudioClip> EarnedSound;
    host::Ref<host::Object> achivementPrefeb;
    host::Ref<host::Text> money;
    host::Ref<host::Text> Gold;

    void onEnable() override;

    void InitaiteAchivement();
    void DestroyAll();
    void Close();

    static void describe(host::ClassInfo<AchievementManager>& c);

private:
    void fillRow(const Achievement& a, AchievementItem& row, bool firstBuild);
};

}  // namespace game
