#include "characters/PlayerDress.h"

#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerDressController.h"
#include "host/physics/Collider2D.h"
#include "kit/ScriptKit.h"

namespace game {

bool PlayerDress::matches(const host::Object& character) const {
    const std::string& mine = object().tag;
    return (character.tag == "Boy" && mine == "BoyDress") || (character.tag == "Girl" && mine == "GirlDress");
}

void PlayerDress::onTriggerEnter(host::Collider2D& other) {
    host::Object& o = other.object();
    if (!matches(o)) {
        if (o.get<PlayerDressController>()) misfit_.reset(&o);
        return;
    }
    PlayerDressController& character = need(o.get<PlayerDressController>(), "PlayerDressController of the character");
    _tempPlayer.reset(&character);
    character.changeMyDress = true;
}

// The hand turns a let-go item solid in the physics step of the release,
// before the release itself reaches the item; the contact that this ends is
// the dress being let go on the character, not moved away from it.
bool PlayerDress::beingLetGo() const {
    DragAndDropOrlo* hand = DragAndDropOrlo::Instance();
    return hand && hand->draggedObject.get() == &object() && !hand->HasInput();
}

void PlayerDress::onTriggerExit(host::Collider2D& other) {
    host::Object& o = other.object();
    if (!matches(o)) {
        if (misfit_.get() == &o && !beingLetGo()) misfit_.reset();
        return;
    }
    engine().log.info("Exit : " + o.name);
    if (beingLetGo()) return;
    if (PlayerDressController* character = _tempPlayer.get()) {
        character->changeMyDress = false;
        _tempPlayer.reset();
    }
}

void PlayerDress::onPointerUp(const host::PointerEvent&) {
    PlayerDressController* character = _tempPlayer.get();
    if (character && character->changeMyDress) {
        character->ChangeDress(gameObject());
        return;
    }
    if (misfit_.get()) {
        playObjectSound(ObjectSound::UhOh);
        startRoutine(shakeNo());
    }
}

// The dress shakes "no": it turns a little to each side and back upright in
// 0.4 s (the character is left still: turning it would move its body into
// whatever stands beside it).
host::Routine PlayerDress::shakeNo() {
    co_await host::NextFrame{};  // after the hand has set down what it let go
    for (float angle : {12.0f, -12.0f, 8.0f, -8.0f, 0.0f}) {
        object().localRotationZ = angle;
        co_await host::Seconds(0.08f);
    }
}

void PlayerDress::describe(host::ClassInfo<PlayerDress>& c) { c.field("_tempPlayer", &PlayerDress::_tempPlayer); }

}  // namespace game
