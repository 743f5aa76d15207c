#pragma once
// The magic box: a tap opens the lid and out comes a joker, the two in turn;
// after 2 s the box closes again and takes taps once more.
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace host {
class Button;
class Image;
}  // namespace host

namespace game {

class MagicBoxController : public host::Script {
public:
    host::Ref<host::Image> boxLid;
    host::Ref<host::Button> boxBtn, boxBtn2;
    host::Ref<host::Object> joker1, joker2;
    int tempJoker = 1;

    void BoxClicked();
    void OffBox();

    static void describe(host::ClassInfo<MagicBoxController>& c);
};

}  // namespace game
