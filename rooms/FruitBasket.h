#pragma once
// A fruit basket that never runs dry: each tap puts a fresh piece of fruit
// at `spawnPoint` (in the cafeteria, over the juicer's jug), the kinds in
// turn, as long as fewer than `most` of its pieces are about (the juicer
// takes the ones in its jug). The
// basket's own sound is played by its button.
#include <vector>

#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class FruitBasket : public host::Script {
public:
    std::vector<host::Ref<host::Object>> fruits;  // inactive patterns, one per kind
    host::Ref<host::Object> spawnPoint;           // where a new piece appears
    int most = 3;                                 // pieces of this basket loose at once
    int next = 0;                                 // the kind the next tap gives

    void BasketClicked();
    // Pieces of this basket still active in the room.
    int looseCount() const;

    static void describe(host::ClassInfo<FruitBasket>& c);

private:
    std::vector<host::Ref<host::Object>> given_;
};

}  // namespace game
