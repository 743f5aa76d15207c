#pragma once
// A toy lifted by a touch: it rides moveAway above the finger with its held
// face, drawn over the others when asked, and goes back home with its idle
// face when the finger lifts.
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class Draging : public host::Script {
public:
    host::Vec3 Initial_posoition;  // home, taken at each press
    host::Vec2 offset;             // object minus finger at the press, plus the lift
    float moveAway = 0;
    bool check = false;  // a drag is in progress
    host::Ref<host::Object> clickOff, clickOn;
    std::vector<host::AssetRef<host::Sprite>> spriteToChange;  // 0: idle face, 1: held face
    bool changeSorting = false;
    int sortingLayer = 0;
    int initlsort = 0;

    void onUpdate() override;

    static void describe(host::ClassInfo<Draging>& c);

private:
    void showSprite(size_t index);
    void setSorting(int order);
    int sorting() const;
};

}  // namespace game
