/*
 * Plays one clip at a time by steering a ClipPlayer. Both play calls look up a clip and pass it to
 * start; advance then moves the player on each frame, and playing_ records whether there is
 * anything to move.
 */
#include "host/anim/Animation.h"

#include "host/core/Engine.h"

namespace host {

void Animation::describe(ClassInfo<Animation>& c) {
    c.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("Play", ArgKind::String,
                [](Animation& a, const CallArg& arg) {
                    if (arg.value.is_string() && !arg.value.get<std::string>().empty())
                        a.play(arg.value.get<std::string>());
                    else
                        a.play();
                })
        .method("Stop", &Animation::stop);
}

bool Animation::start(const AssetRef<AnimationClip>& c) {
    // Compares the clip objects, not their names, so another clip of the same name does restart.
    if (isPlaying() && player_.clip() == c.get()) return true;
    player_.start(c);
    playing_ = true;
    return true;
}

bool Animation::play() {
    if (!clip) {
        engine().log.warning("Animation on '" + object().path() + "' has no default clip to play");
        return false;
    }
    return start(clip);
}

bool Animation::play(const std::string& name) {
    if (clip && clip->name == name) return start(clip);
    for (auto& c : clips)
        if (c && c->name == name) return start(c);
    engine().log.warning("Animation on '" + object().path() + "' has no clip named '" + name + "'");
    return false;
}

void Animation::stop() {
    playing_ = false;
    player_.clear();
}

bool Animation::isPlaying(const std::string& name) const {
    return isPlaying() && player_.clip() && player_.clip()->name == name;
}

void Animation::onEnable() {
    joinAnimSystem();
    // A clip cut short by disabling still has playing_ set, so it goes on from where it stood
    // instead of restarting.
    if (playAutomatically && clip && !playing_) play();
}

void Animation::advance(float dt) {
    if (!playing_) return;
    // Events fired by the player may destroy this component, so alive is tested before any member
    // is read again.
    Ref<Component> alive(this);
    player_.advance(*this, dt);
    // An event may have stopped this animation, started another clip or unloaded the scene.
    if (alive && player_.ended()) playing_ = false;
}

}  // namespace host
