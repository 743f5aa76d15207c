#pragma once
// Lets a baby sleep on the sleeping mat this sits on. A baby of the bed board
// (BabyBoy1..5, BabyGirl1..5) let go over the unrolled mat while nobody sleeps
// on it lies down: the board shows its head on the pillow and the blanket, the
// baby itself leaves the room, and the mat's collider is off (the mat is
// taken). Tapping the head (the board's HeadCLicked) opens the mat again and
// brings the baby back. Only the moment of letting go counts: a baby that
// wakes on the mat, or reaches it in any other way, stays awake.
//
// The baby is put back at the nearest place to where it was let go at which
// it stands clear of every seat and bed of the room (the mats lie in front of
// the furniture: woken there, it would climb straight onto the rocking horse
// or into the big bed).
#include "host/routine/Script.h"

namespace game {

class PlayerSittingController;

class BedBoardSpot : public host::Script {
public:
    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerStay(host::Collider2D& other) override;

    // Whether this character, over the mat now, lies down on it: out of the
    // panel, being let go (in the hand, the finger lifted), a baby of the
    // board, the mat unrolled and free.
    bool mayLieDown(const PlayerSittingController& character) const;

    static void describe(host::ClassInfo<BedBoardSpot>& c);

private:
    void touch(host::Collider2D& other);
    void lieDown(PlayerSittingController& character);
};

}  // namespace game
