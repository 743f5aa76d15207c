#include "characters/SleepingMatCollider.h"

#include <string_view>

#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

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

void SleepingMatCollider::onStart() {
    if (auto* image = object().get<host::Image>()) placeholderColor_ = image->color;
    placeholderScale_ = object().localScale;
}

host::Object* SleepingMatCollider::unrolledBy() const {
    for (const MatSpot& s : kSpots)
        if (s.spot == object().name) return (this->*s.remembered).get();
    return nullptr;
}

void SleepingMatCollider::showPlaceholder() {
    if (auto* animation = object().get<host::Animation>()) animation->stop();  // the next unroll starts over
    if (auto* image = object().get<host::Image>()) image->color = placeholderColor_;
    object().localScale = placeholderScale_;
    if (host::Object* blanket = object().find("Blanket")) blanket->setActive(false);
}

namespace {

// The roller comes back lying just above the spot's box, clear of it: back on
// top of the spot it would unroll the mat again at once.
void placeAbove(host::Object& roller, const host::Object& spot) {
    auto* spotBox = spot.get<host::BoxCollider2D>();
    auto* rollerBox = roller.get<host::BoxCollider2D>();
    if (!spotBox || !rollerBox) return;
    constexpr float kGap = 0.1f;  // world units, beyond the physics skin of both boxes
    host::Vec3 at = roller.position();
    float below = at.y - rollerBox->bounds().y;  // from the roller's bottom edge up to its position
    at.y = spotBox->bounds().y + spotBox->bounds().h + below + kGap;
    roller.setPosition(at);
}

}  // namespace

void SleepingMatCollider::SleepingMatClicked(int num) {
    if (num < 1 || num > 3) return;
    const MatSpot& s = kSpots[num - 1];
    if (object().name != s.spot) return;
    // Without a roller brought here there is nothing to roll up.
    host::Object* roller = (this->*s.remembered).get();
    if (!roller) return;
    showPlaceholder();
    placeAbove(*roller, object());
    roller->setActive(true);
    (this->*s.remembered).reset();
}

void SleepingMatCollider::describe(host::ClassInfo<SleepingMatCollider>& c) {
    c.field("greemMat", &SleepingMatCollider::greemMat)
        .field("RedMat", &SleepingMatCollider::RedMat)
        .field("PurpleMat", &SleepingMatCollider::PurpleMat)
        .method("SleepingMatClicked", &SleepingMatCollider::SleepingMatClicked);
}

}  // namespace game
