#pragma once
// A cupboard with several doors: each tap on a door's button swaps its closed
// picture for the open one and back.
#include <vector>

#include "host/core/Ref.h"
#include "host/routine/Script.h"
#include "host/ui/Image.h"

namespace game {

class Door : public host::Script {
public:
    struct Doorimage {
        host::Ref<host::Image> open, close;
        static void describe(host::RecordInfo<Doorimage>& r) {
            r.field("open", &Doorimage::open).field("close", &Doorimage::close);
        }
    };
    std::vector<Doorimage> doorItems;

    void DoorClicked(int Index);

    static void describe(host::ClassInfo<Door>& c);
};

}  // namespace game
