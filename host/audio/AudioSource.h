#pragma once
// A sound player on a scene object. Playback is timed by the clip's length in
// real (unscaled) time, headless and in the window alike: the time scale does
// not slow sound down. The AudioSystem does the timing and, in the window,
// the mixing.
#include "host/core/Assets.h"
#include "host/core/Component.h"
#include "host/core/Reflection.h"

namespace host {

class AudioSystem;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    float volume = 1;          // 0..1, times the master volume
    bool playOnAwake = false;  // play whenever the source becomes enabled and active
    bool mute = false;

    // Starts `clip` from the beginning, replacing what the source played.
    // A disabled source or one without a clip plays nothing.
    void play();
    // Silences the source: its clip and its one-shots.
    void stop();
    void pause();
    void unPause();
    // True while the clip plays (not while paused, not for one-shots).
    bool isPlaying() const;
    // Plays `clip` once beside whatever the source plays, at volume × volumeScale.
    void playOneShot(AssetRef<AudioClip> clip, float volumeScale = 1);
    // Seconds into the playing clip; 0 when nothing plays.
    float time() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(ClassInfo<AudioSource>& c) {
        c.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("mute", &AudioSource::mute)
            .method("Play", &AudioSource::play)
            .method("Stop", &AudioSource::stop)
            .method("Pause", &AudioSource::pause)
            .method("UnPause", &AudioSource::unPause);
    }

private:
    AudioSystem* system() const;
};

// Registers the components of host/audio.
void registerAudioClasses(ClassRegistry& registry);

}  // namespace host

namespace host::audio {

// The master (listener) volume of the current engine, 0..1; 1 without an AudioSystem.
void setMasterVolume(float volume);
float masterVolume();

}  // namespace host::audio
