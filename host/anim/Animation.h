#pragma once
// The simple animation component: plays one clip at a time on its object.
//
// play() plays the default `clip`, play(name) a clip of `clip` or `clips` by
// name. Playing the clip that already plays goes on without rewinding; any
// other clip starts from its beginning. stop() halts where it is (the object
// keeps the pose it has) and the next play starts from the beginning. A clip
// that plays once stops by itself at its end; isPlaying() is then false.
// With `playAutomatically` the default clip starts whenever the component
// becomes live and nothing plays.
#include <string>
#include <vector>

#include "host/anim/AnimSystem.h"
#include "host/anim/AnimationClip.h"
#include "host/anim/ClipPlayer.h"
#include "host/core/Reflection.h"

namespace host {

class Animation : public AnimatedComponent {
public:
    AssetRef<AnimationClip> clip;
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;

    // False when there is no such clip (logged).
    bool play();
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return playing_ && !player_.ended(); }
    bool isPlaying(const std::string& name) const;
    // The clip playing or last played; null after stop().
    const AnimationClip* currentClip() const { return player_.clip(); }

    void onEnable() override;

    static void describe(ClassInfo<Animation>& c);

protected:
    void advance(float dt) override;

private:
    bool start(const AssetRef<AnimationClip>& c);
    ClipPlayer player_;
    bool playing_ = false;
};

}  // namespace host
