#pragma once
// A sleeping-mat spot ("Ghada1", "Ghada2", "Ghada3"): the roller of its colour
// brought to it unrolls the mat; the mat's button rolls it up again. Rolled up,
// the spot shows its faint placeholder again (the look it had at the start,
// blanket off) and the roller lies just above it, so the roller can unroll it
// once more.
#include "host/core/Math.h"
#include "host/routine/Script.h"

namespace game {

class SleepingMatCollider : public host::Script {
public:
    host::Ref<host::Object> greemMat;   // the roller placed on spot 1
    host::Ref<host::Object> RedMat;     // on spot 2
    host::Ref<host::Object> PurpleMat;  // on spot 3

    void onStart() override;
    void onTriggerEnter(host::Collider2D& other) override;
    void SleepingMatClicked(int num);

    // The roller that unrolled this spot; none while it is rolled up.
    host::Object* unrolledBy() const;

    static void describe(host::ClassInfo<SleepingMatCollider>& c);

private:
    host::Color placeholderColor_{1, 1, 1, 1};
    host::Vec3 placeholderScale_{1, 1, 1};
    void showPlaceholder();
};

}  // namespace game
