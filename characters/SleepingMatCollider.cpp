#include "characters/SleepingMatCollider.h"

#include <string_view>

#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "shell/CatchAll.h"

namespace game {

namespace {

// Spot name, the roller that fits it, and where the spot remembers it.
struct MatSpot {
    std::string_view spot;
    std::string_view roller;
    host::Ref<host::Object> SleepingMatCollider::*remembered;
};
const MatSpot kSpots[] = {
    {"Ghada1", "Green", &SleepingMatCollider::greemMat},
    {"Ghada2", "Red", &SleepingMatCollider::RedMat},
    {"Ghada3", "Purple", &SleepingMatCollider::PurpleMat},
};

}  // namespace

void SleepingMatCollider::onTriggerEnter(host::Collider2D& other) {
    engine().log.info("working");
    host::Object& roller = other.object();
    if (roller.tag != "MatRoller") return;
    for (const MatSpot& s : kSpots) {
        if (s.spot != object().name || s.roller != roller.name) continue;
        need(object().get<host::Image>(), "Image of the mat spot").color = {1, 1, 1, 1};
        roller.setActive(false);
        need(object().get<host::Animation>(), "Animation of the mat spot").play();
        (this->*s.remembered).reset(&roller);
        roller.setPosition(object().position());
    }
}

void SleepingMatCollider::SleepingMatClicked(int num) {
    if (num < 1 || num > 3) return;
    const MatSpot& s = kSpots[num - 1];
    if (object().name != s.spot) return;
    // Without a roller brought here there is nothing to roll up.
    host::Object* roller = (this->*s.remembered).get();
    if (!roller) return;
    roller->setActive(true);
    object().setActive(false);
}

void SleepingMatCollider::describe(host::ClassInfo<SleepingMatCollider>& c) {
    c.field("greemMat", &SleepingMatCollider::greemMat)
        .field("RedMat", &SleepingMatCollider::RedMat)
        .field("PurpleMat", &SleepingMatCollider::PurpleMat)
        .method("SleepingMatClicked", &SleepingMatCollider::SleepingMatClicked);
}

}  // namespace game
