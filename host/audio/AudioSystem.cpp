/*
 * Keeps one voice for each clip or one-shot being timed and ages it by unscaled time in animate(),
 * so the clip's length, not the device, decides when a sound ends. A voice may also hold a mixer
 * channel; without one it runs the same course silently. start() adds the voice, tries to get it a
 * channel and then records the play. Whatever drops a voice must first call release(), because a
 * Voice does not give its channel back by itself.
 */
#include "host/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "host/audio/AudioSource.h"
#include "host/audio/Mixer.h"
#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"

namespace host {

using audio::Mixer;

AudioSystem::AudioSystem(Engine& engine, bool realAudio)
    : System(SystemSlot::Audio), engine_(engine), wantDevice_(realAudio) {}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_) release(v);
    voices_.clear();
    mixer_.reset();
}

// The flag is set before the attempt, so a device that failed to open is not tried again for each
// sound and the warning is logged once.
Mixer* AudioSystem::mixer() {
    if (!wantDevice_) return nullptr;
    if (!triedDevice_) {
        triedDevice_ = true;
        std::string error;
        mixer_ = Mixer::open(error);
        if (!mixer_) engine_.log.warning("Audio: cannot open the sound device (" + error + "); sounds stay silent");
    }
    return mixer_.get();
}

void AudioSystem::setMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

// NaN is caught first because std::clamp would let it through. A source at 0.5 under a master
// volume of 0.5 gives 0.25.
float AudioSystem::outputVolume(const AudioSource& s) const {
    if (s.mute || std::isnan(s.volume)) return 0;
    return std::clamp(s.volume, 0.0f, 1.0f) * master_;
}

// The old clip's voice goes even when the source has no clip now or start() then refuses;
// one-shots keep sounding.
void AudioSystem::play(AudioSource& source) {
    removeVoices(source, true);
    if (source.clip) start(source, source.clip, true, 1);
}

// The scale has no upper limit here: a source at 0.5 with a scale of 3 asks for 1.5, which the
// mixer clamps to 1.
void AudioSystem::playOneShot(AudioSource& source, AssetRef<AudioClip> clip, float volumeScale) {
    if (clip) start(source, std::move(clip), false, std::isnan(volumeScale) ? 0 : std::max(0.0f, volumeScale));
}

void AudioSystem::start(AudioSource& source, AssetRef<AudioClip> clip, bool main, float volumeScale) {
    if (!source.isActiveAndEnabled()) {
        std::string text = "Audio: the source on '" + source.object().path() + "' is not active; play ignored";
        // The set holds whole messages, so each object path is warned about once.
        if (warned_.insert(text).second) engine_.log.warning(text);
        return;
    }
    Voice v;
    v.source.reset(&source);
    // Copied rather than moved, because the play record below still reads the clip's path.
    v.clip = clip;
    v.main = main;
    v.volumeScale = volumeScale;
    startChannel(v, main && source.loop);
    voices_.push_back(std::move(v));

    PlayRecord r{source.object().path(), clip->path, !main, engine_.time.unscaledD};
    played_.push_back(r);
    while (played_.size() > kPlayHistory) played_.pop_front();
    // Called last, when the voice is already in the list, so a callback that asks isPlaying() gets
    // the new state. It receives the local record, which stays valid even if the callback clears
    // the history.
    if (onPlay) onPlay(r);
}

// On failure the channel stays -1 and the voice is still timed, so callers need no result.
void AudioSystem::startChannel(Voice& v, bool loop) {
    Mixer* m = mixer();
    if (!m) return;
    std::string file = v.clip->path;
    if (auto* catalog = engine_.service<AssetCatalog>()) file = catalog->fullPath(file);
    std::string error;
    float volume = v.source ? outputVolume(*v.source) * v.volumeScale : 0;
    v.channel = m->play(file, loop, volume, error);
    v.channelLoops = loop;
    if (v.channel >= 0 && suspended_) m->setPaused(v.channel, true);
    if (v.channel < 0) {
        std::string text = "Audio: cannot play '" + v.clip->path + "': " + error;
        if (warned_.insert(text).second) engine_.log.warning(text);
    }
}

void AudioSystem::release(Voice& v) {
    if (mixer_ && v.channel >= 0) mixer_->halt(v.channel);
    v.channel = -1;
}

void AudioSystem::removeVoices(const AudioSource& source, bool mainOnly) {
    for (auto& v : voices_)
        if (v.source.get() == &source && (v.main || !mainOnly)) release(v);
    // Erased only after the loop above has released the channels; the other way round they would
    // stay taken in the mixer.
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source && (v.main || !mainOnly); });
}

void AudioSystem::stop(AudioSource& source) { removeVoices(source, false); }

void AudioSystem::setPaused(AudioSource& source, bool paused) {
    for (auto& v : voices_)
        if (v.source.get() == &source && v.paused != paused) {
            v.paused = paused;
            // Unpausing a source while the system is suspended only changes the voice's own flag;
            // the channel stays paused until setSuspended(false) resumes the voices that are not
            // paused themselves.
            if (mixer_ && v.channel >= 0) mixer_->setPaused(v.channel, paused || suspended_);
        }
}

void AudioSystem::setSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    if (!mixer_) return;
    for (auto& v : voices_)
        if (v.channel >= 0) mixer_->setPaused(v.channel, suspended || v.paused);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source && v.main && !v.paused; });
}

// A paused clip still reports its position here, although isPlaying() is false for it.
float AudioSystem::time(const AudioSource& source) const {
    for (auto& v : voices_)
        if (v.source.get() == &source && v.main) return float(v.position);
    return 0;
}

void AudioSystem::componentDestroyed(Component& c) {
    if (auto* s = dynamic_cast<AudioSource*>(&c)) stop(*s);
}

void AudioSystem::animate() {
    const double dt = double(engine_.time.unscaledDeltaTime);
    for (auto& v : voices_) {
        AudioSource* s = v.source.get();
        if (!s) {
            release(v);
            continue;
        }
        if (v.paused) continue;
        v.position += dt;
        const double length = double(v.clip->length);
        if (v.position >= length) {
            if (v.main && s->loop && length > 0) {
                // Keeps the overshoot so the loop stays in step: with a length of 2 s, a position
                // of 1.9 and a step of 0.3 give 2.2, which wraps to 0.2. The length > 0 test keeps
                // fmod from dividing by zero; a clip of length 0 ends at its first step even when
                // looping.
                v.position = std::fmod(v.position, length);
                // The loop flag was turned on after the sound started: start it again.
                if (v.channel >= 0 && !v.channelLoops) {
                    release(v);
                    startChannel(v, true);
                }
            } else {
                release(v);
                // An empty source marks the voice for the sweep after the loop; erasing it here
                // would upset the iteration.
                v.source.reset();
                continue;
            }
        }
        // Set again at each step so that changes to volume, mute or the master volume are heard
        // while a sound plays. Paused voices are passed over above and catch up once they resume.
        if (mixer_ && v.channel >= 0) mixer_->setVolume(v.channel, outputVolume(*s) * v.volumeScale);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
}

}  // namespace host
