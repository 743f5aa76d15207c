#pragma once
// The one entry for play code: Add(key, points) stores the new progress of an
// achievement and either unlocks it (the unlock popup shows once) or queues a
// progress popup. Progress popups show one after another, 2 s each, 0.1 s
// apart. Persistent from its first scene on.
#include <map>
#include <string>
#include <tuple>

#include "host/routine/Script.h"
#include "kit/ScriptKit.h"

namespace host {
class Text;
}

namespace game {

class AchivementUnlockNotification;

class AchievementUpdater : public host::Script, public AchievementProgress {
public:
    // (name, points added, progress before)
    using Entry = std::tuple<std::string, float, float>;

    static host::Ref<AchievementUpdater> Instance;

    host::Ref<AchivementUnlockNotification> achivementUnlockNotification;
    host::Ref<AchivementUnlockNotification> achivementUpdateNotification;
    host::Ref<host::Text> currentProgressTextUpdate;  // set by the scene, read by nothing
    std::map<int, Entry> dictionaryToQue;
    bool playing = false;
    int count = 0;
    float data = 0;

    void onCreate() override;

    void Add(const std::string& name, float progress) override;
    void StartShowNotification();
    void CallToUpdateNotification(const std::string& name, float progress, float preValue, int key);

    static void describe(host::ClassInfo<AchievementUpdater>& c);

private:
    host::Routine callingNotification();
};

}  // namespace game
