#pragma once
// The animator: a state machine from an AnimatorController asset whose
// current state plays its clip on the animator's object.
//
// Once a frame while live, it takes at most one transition (those from "Any"
// first, then the current state's own, in file order), then plays the
// current state's clip on by the frame's time times `speed` times the
// state's speed. A trigger stays set until a transition uses it or it is
// reset. Disabling the animator pauses it where it stands; enabling it goes
// on from there. A state whose clip plays once holds its last pose when the
// clip has ended (without writing it again), until a transition leaves it; a
// route meant to run again on every enable wants a looping clip (an event at
// its end may disable the animator) or a transition back.
//
// The first time it runs (or is called) it notes the value of every property
// that the controller's clips animate; rebind() puts those values back.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/anim/AnimSystem.h"
#include "host/anim/AnimationClip.h"
#include "host/anim/ClipPlayer.h"
#include "host/core/Reflection.h"

namespace host {

class Animator : public AnimatedComponent {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;

    // Unknown parameters, or ones of another type, are logged and ignored.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    // Switches to the state at once, from its beginning; false (logged) when there is none.
    bool play(const std::string& stateName);
    // Back to the default state at time 0, parameters at their defaults, and
    // the animated properties at the values they had when the animator first ran.
    void rebind();

    const std::string& currentStateName() const;  // "" without a controller
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Lengths of the current state's clip played since the state began.
    float normalizedTime() const { return player_.normalizedTime(); }

    void onEnable() override;

    static void describe(ClassInfo<Animator>& c);

protected:
    void advance(float dt) override;

private:
    using Ctl = AnimatorController;
    bool bind();
    void enter(int state);
    bool ready(const Ctl::Transition& t) const;
    int parameter(const std::string& name, Ctl::ParamType type, const char* op) const;
    int value(int param) const;

    AssetRef<AnimatorController> bound_;  // the controller the state below belongs to
    std::vector<int> values_;             // per parameter
    int state_ = -1;
    ClipPlayer player_;
    std::vector<std::pair<AnimTarget, Value>> startValues_;
};

}  // namespace host
