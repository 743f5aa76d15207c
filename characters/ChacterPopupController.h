#pragma once
// The character panel: an icon that opens and closes it (by its animator's
// "Open" and "Close" triggers; the animation shows or hides the group buttons)
// and three groups of characters, babies, men and women, of which at most one
// is shown. The panel starts with no group chosen.
#include <vector>

#include "host/routine/Script.h"

namespace host {
class Animator;
class Button;
}  // namespace host

namespace game {

class ChacterPopupController : public host::Script {
public:
    host::Ref<host::Animator> Icon;  // the panel icon; triggers "Open" and "Close"
    bool Isopen = true;              // kept for the content; the open state is read from CharButtons
    host::Ref<host::Object> babyPanel, malePanel, femalePanel;
    // The group buttons; the first one is active in the scene while the panel is open.
    std::vector<host::Ref<host::Button>> CharButtons;

    void onStart() override;

    // "Close" while the panel is open, "Open" otherwise.
    void IconClicked();
    void BabyPanelClicked();
    void MalePanelClicked();
    void FemalePanelClicked();
    void DisableAllPanels();

    static void describe(host::ClassInfo<ChacterPopupController>& c);

private:
    void showOnly(const host::Ref<host::Object>& group);
};

}  // namespace game
