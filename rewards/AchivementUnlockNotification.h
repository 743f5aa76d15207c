#pragma once
// An achievement popup (the unlock popup and the progress popup share it).
// Each time it is shown it stays for 2 s, then hides itself and lets the
// updater show the next queued progress popup.
#include "host/routine/Script.h"

namespace host {
class Text;
}

namespace game {

class AchivementUnlockNotification : public host::Script {
public:
    host::Ref<host::Text> descriptionText;
    host::Ref<host::Text> alreadyPoints;
    host::Ref<host::Text> addingPoints;

    void onEnable() override;
    // Shows the popup for a full 2 s from now, also when it is already showing.
    void show();

    static void describe(host::ClassInfo<AchivementUnlockNotification>& c);

private:
    host::Routine hideLater();
};

}  // namespace game
