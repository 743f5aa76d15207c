#pragma once
// The achievements button: its badge shows the number of reached achievements
// waiting for a claim; it slides the panel in and hides itself while the
// panel is open.
#include "host/routine/Script.h"

namespace host {
class Text;
}

namespace game {

class AchivementButton : public host::Script {
public:
    host::Ref<host::Object> notificationCircle;
    host::Ref<host::Text> notificationCircleText;
    host::Ref<host::Object> content;
    host::Ref<host::Object> star_bar;  // set by the scene, read by nothing

    void onStart() override;
    void onUpdate() override;

    void btn();
    void btnscale();
    void LevelUp();

    static void describe(host::ClassInfo<AchivementButton>& c);

private:
    void showBadge();
};

}  // namespace game
