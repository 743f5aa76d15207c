/*
 * Moves the first star to a spot drawn from poses1 and the second to one drawn from poses2.
 * Entries of `stars` past index 1 are left alone. Both draws are kept in fields that describe
 * exposes.
 */
#include "rewards/star_random_spawn.h"

#include "host/tween/Tween.h"

namespace game {

namespace {

// Sends `star` to `spot` and makes it a child of the spot.
void place(host::Object* star, host::Object* spot) {
    if (!star || !spot) return;
    host::tween::moveTo(star, {{"position", spot->position()}, {"time", 0.01f}});
    star->setParent(spot);
}

// An index outside the list gives null, which place ignores, so a star whose spot list is empty
// stays where it is.
host::Object* pick(const std::vector<host::Ref<host::Object>>& spots, int index) {
    return index >= 0 && index < int(spots.size()) ? spots[size_t(index)].get() : nullptr;
}

}  // namespace

void star_random_spawn::change_pos() {
    // The upper bound is exclusive: with 4 spots the draw is 0 to 3.
    random = engine().random.range(0, int(poses1.size()));
    random2 = engine().random.range(0, int(poses2.size()));
    if (!stars.empty()) place(stars[0].get(), pick(poses1, random));
    if (stars.size() > 1) place(stars[1].get(), pick(poses2, random2));
}

void star_random_spawn::describe(host::ClassInfo<star_random_spawn>& c) {
    c.field("poses1", &star_random_spawn::poses1)
        .field("poses2", &star_random_spawn::poses2)
        .field("stars", &star_random_spawn::stars)
        .field("random", &star_random_spawn::random)
        .field("random2", &star_random_spawn::random2)
        .method("change_pos", &star_random_spawn::change_pos);
}

}  // namespace game
