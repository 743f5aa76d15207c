#pragma once
// The share button: asks GeneralScript for a picture of the screen as it is.
#include "host/routine/Script.h"

namespace game {

class ShareScreenScript_QZ : public host::Script {
public:
    void ShareScreenShot();
    static void describe(host::ClassInfo<ShareScreenScript_QZ>& c);
};

}  // namespace game
