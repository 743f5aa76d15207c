#pragma once
// The persistent wrapper of the preference store for achievements: progress
// under the achievement's key, the unlock flag under key + "unlock" and the
// claim flag under the key the caller gives ("is" + the achievement's title).
// The operations keep no state of their own, so they are static and work
// whether or not a scene has made the shared object yet.
#include <string>

#include "host/routine/Script.h"

namespace game {

class MXT_GameData : public host::Script {
public:
    static host::Ref<MXT_GameData> Instance;

    void onCreate() override;

    static float GetAchievementProgressData(const std::string& name);
    static void SetAchievementProgressData(const std::string& name, float prograss);
    static bool GetAchievemenClaim(const std::string& name);
    static void SetAchievemenClaim(const std::string& name, bool value);
    static bool GetAchievemenIsUnlock(const std::string& name);
    static void SetAchievemenIsUnlock(const std::string& name, bool value);

    static void describe(host::ClassInfo<MXT_GameData>&) {}
};

}  // namespace game
