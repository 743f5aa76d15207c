#pragma once
// Times every playing sound and, when the app asks for real audio, mixes it
// through SDL2_mixer.
//
// - A sound plays for its clip's length in unscaled time, then stops unless its
//   source loops. The same clock runs headless and in the window, so a source's
//   isPlaying never depends on the sound device.
// - Real audio opens the device on the first sound. When it cannot be opened,
//   one warning is logged and sounds go on silently, timed as headless.
// - Every play is recorded (the last 256) and passed to `onPlay`.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Ref.h"
#include "host/core/System.h"

namespace host {

class Engine;
class AudioSource;
namespace audio {
class Mixer;
}

struct PlayRecord {
    std::string object;  // path of the source's object
    std::string clip;    // content path of the clip
    bool oneShot = false;
    double time = 0;  // unscaled engine time of the play
};

class AudioSystem : public System {
public:
    static constexpr size_t kPlayHistory = 256;

    explicit AudioSystem(Engine& engine, bool realAudio = false);
    ~AudioSystem() override;

    void animate() override;
    void componentDestroyed(Component& c) override;

    // What AudioSource forwards to.
    void play(AudioSource& source);
    void playOneShot(AudioSource& source, AssetRef<AudioClip> clip, float volumeScale);
    void stop(AudioSource& source);
    void setPaused(AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    float time(const AudioSource& source) const;

    // Silences the device while the window is in the background: every channel
    // pauses (and new ones start paused) until resumed; sounds stay timed as usual.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // The listener volume, clamped to 0..1; NaN is ignored.
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // What the source's sounds are heard at: its volume × the master volume (0 when muted).
    float outputVolume(const AudioSource& source) const;

    const std::deque<PlayRecord>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    std::function<void(const PlayRecord&)> onPlay;

    // Sounds being timed (clips and one-shots).
    int voiceCount() const { return int(voices_.size()); }
    // True once the sound device is open.
    bool deviceOpen() const { return mixer_ != nullptr; }

private:
    struct Voice {
        Ref<AudioSource> source;
        AssetRef<AudioClip> clip;
        bool main = true;  // the source's clip (not a one-shot)
        float volumeScale = 1;
        double position = 0;
        bool paused = false;
        int channel = -1;  // mixer channel, -1 when silent
        bool channelLoops = false;
    };

    void start(AudioSource& source, AssetRef<AudioClip> clip, bool main, float volumeScale);
    void startChannel(Voice& v, bool loop);
    void release(Voice& v);
    void removeVoices(const AudioSource& source, bool mainOnly);
    audio::Mixer* mixer();

    Engine& engine_;
    bool wantDevice_;
    bool triedDevice_ = false;
    std::unique_ptr<audio::Mixer> mixer_;
    std::vector<Voice> voices_;
    std::deque<PlayRecord> played_;
    float master_ = 1;
    bool suspended_ = false;
    std::set<std::string> warned_;
};

}  // namespace host
