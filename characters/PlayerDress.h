#pragma once
// A dress item tagged "BoyDress" or "GirlDress". While it touches a character
// of the matching kind ("Boy" or "Girl") that character is ready to change;
// when the finger that pressed the item lets go there, the character puts it on.
// Let go on a character it does not fit (a girl's dress on a boy, any dress on
// a baby or a grown-up), it answers "no": an "uh-oh" and a shake of the
// dress, which drops beside the character, not used up.
#include "host/routine/Script.h"

namespace game {

class PlayerDressController;

class PlayerDress : public host::Script {
public:
    host::Ref<PlayerDressController> _tempPlayer;  // the character it is touching

    void onTriggerEnter(host::Collider2D& other) override;
    void onTriggerExit(host::Collider2D& other) override;
    void onPointerUp(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<PlayerDress>& c);

private:
    bool matches(const host::Object& character) const;
    bool beingLetGo() const;
    host::Routine shakeNo();

    host::Ref<host::Object> misfit_;  // a character it touches but does not fit
};

}  // namespace game
