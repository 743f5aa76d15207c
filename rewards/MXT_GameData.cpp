/*
 * Passes achievement progress and flags straight through to the preference store, with nothing
 * cached in between.
 */
#include "rewards/MXT_GameData.h"

#include "host/services/PrefStore.h"

namespace game {

host::Ref<MXT_GameData> MXT_GameData::Instance;

// A later copy stays alive and persistent but is not used.
void MXT_GameData::onCreate() {
    if (!Instance) Instance.reset(this);
    engine().dontDestroyOnLoad(gameObject());
}

float MXT_GameData::GetAchievementProgressData(const std::string& name) { return host::prefs().getFloat(name, 0); }

void MXT_GameData::SetAchievementProgressData(const std::string& name, float prograss) {
    host::prefs().setFloat(name, prograss);
}

// Just a stored 1 counts as claimed; a key never written, or any other number, reads as false.
bool MXT_GameData::GetAchievemenClaim(const std::string& name) { return host::prefs().getInt(name, 0) == 1; }

void MXT_GameData::SetAchievemenClaim(const std::string& name, bool value) {
    host::prefs().setInt(name, value ? 1 : 0);
}

bool MXT_GameData::GetAchievemenIsUnlock(const std::string& name) {
    // The suffix keeps the flag apart from the progress under the bare key: "run" holds progress,
    // "rununlock" the flag.
    return host::prefs().getInt(name + "unlock", 0) == 1;
}

void MXT_GameData::SetAchievemenIsUnlock(const std::string& name, bool value) {
    host::prefs().setInt(name + "unlock", value ? 1 : 0);
}

}  // namespace game
