#pragma once
// The heart corner of a scene: the stored heart count ("Coins") on the
// counter, five hearts placed one from each pair of spots, the home button.
#include <string>
#include <vector>

#include "host/routine/Script.h"

namespace host {
class Text;
}

namespace game {

class UiController : public host::Script {
public:
    std::string SceneName;
    host::Ref<host::Text> HeartNumber;
    std::vector<host::Ref<host::Object>> HearthPositions;  // ten spots, in pairs (0, 1), (2, 3), ...
    host::Ref<host::Object> heartTemplate;

    void onStart() override;
    void GenerateHearth();
    void HomeBtnClicked();

    static void describe(host::ClassInfo<UiController>& c);
};

// A heart: a tap adds one to "Coins", shows the count and removes the heart.
class HeartClickedScript : public host::Script {
public:
    void HeartClicked();
    static void describe(host::ClassInfo<HeartClickedScript>& c) {
        c.method("HeartClicked", &HeartClickedScript::HeartClicked);
    }
};

// A scene script that does nothing.
class LeaveController : public host::Script {
public:
    static void describe(host::ClassInfo<LeaveController>&) {}
};

}  // namespace game
