#pragma once
// Plays one clip on an object: keeps the clip time, writes the tracks' values
// and calls the clip's events. Animation and Animator each hold one.
//
// Events: each event is called exactly once each time the clip passes its
// time, also when one frame steps over several (a looping clip calls it again
// on every loop, a ping-pong clip on the way out and on the way back). An
// event at time 0 is called on the first advance after start(); an event at
// the end of a clip that plays once is called on the advance that reaches the
// end, with ended() already true.
#include <optional>

#include "host/anim/AnimationClip.h"

namespace host {

class Component;
class Object;

// The current value of an animated property (number, bool, sprite path or
// null); none when the object or a component with the field is missing.
std::optional<Value> readAnimProperty(Object& root, const AnimTarget& target);
void writeAnimProperty(Object& root, const AnimTarget& target, const Value& value);

class ClipPlayer {
public:
    void start(AssetRef<AnimationClip> clip);
    void clear();

    const AnimationClip* clip() const { return clip_.get(); }
    const AssetRef<AnimationClip>& clipRef() const { return clip_; }
    bool ended() const { return ended_; }
    double played() const { return played_; }
    // Lengths of the clip played so far; 1 without a clip or for an empty one.
    float normalizedTime() const;

    // Moves on by `dt` seconds of clip time, writes the values at the new time
    // onto the owner's object and calls the events passed on the way in time
    // order. Calls no further event once one has restarted or cleared this
    // player, or the owner is gone.
    void advance(Component& owner, double dt);
    // Writes the values at the current time.
    void sample(Object& root) const;

private:
    AssetRef<AnimationClip> clip_;
    double played_ = 0;
    bool fresh_ = true;  // nothing played yet: the events at time 0 are still due
    bool ended_ = false;
    unsigned generation_ = 0;
};

}  // namespace host
