#pragma once
// A slot of the train puzzle ("Enginr" for the engine, "Boggi1".."Boggi3" for
// carriages). A matching piece let go over it shows its picture in the slot,
// leaves the hand and goes back to its own point in its parent.
#include <string_view>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Math.h"
#include "host/routine/Script.h"

namespace game {

class TrainColliderController : public host::Script {
public:
    std::vector<host::AssetRef<host::Sprite>> Engine;  // pictures of the engine slot
    std::vector<host::AssetRef<host::Sprite>> Boxes;   // pictures of a carriage slot
    std::vector<host::Vec2> positions;                 // where each piece is put back

    struct Match {
        bool engine;  // the picture comes from Engine (else Boxes)
        int picture;
        int position;
    };
    // The picture and point for a piece on this slot; false when the piece
    // does not belong there.
    static bool match(std::string_view slot, std::string_view tag, std::string_view piece, Match& out);

    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<TrainColliderController>& c);
};

}  // namespace game
