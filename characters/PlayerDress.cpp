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
    if (!matches(o)) return;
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
    if (!matches(o)) return;
    engine().log.info("Exit : " + o.name);
    if (beingLetGo()) return;
    if (PlayerDressController* character = _tempPlayer.get()) {
        character->changeMyDress = false;
        _tempPlayer.reset();
    }
}

void PlayerDress::onPointerUp(const host::PointerEvent&) {
    PlayerDressController* character = _tempPlayer.get();
    if (character && character->changeMyDress) character->ChangeDress(gameObject());
}

void PlayerDress::describe(host::ClassInfo<PlayerDress>& c) { c.field("_tempPlayer", &PlayerDress::_tempPlayer); }

}  // namespace game
