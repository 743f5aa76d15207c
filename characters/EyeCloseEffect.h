#pragma once
// Decorative faces that blink on their own for as long as they live: eyes
// open 1.5 s, then shut 0.3 s with a single closed-eye overlay, or 0.5 s when
// a closed and an open picture take turns.
#include "host/routine/Script.h"

namespace host {
class Image;
}  // namespace host

namespace game {

class EyeCloseEffect : public host::Script {
public:
    host::Ref<host::Image> close, open;       // closed and open eyes
    host::Ref<host::Image> singleCloseImage;  // a closed-eye overlay; when set, the pair is not used

    void onStart() override;
    // One blink step; schedules the next.
    void EyeEffect();

    static void describe(host::ClassInfo<EyeCloseEffect>& c);
};

}  // namespace game
