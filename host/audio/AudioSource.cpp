/*
 * Passes each request on a sound source to the engine's AudioSystem, which holds the playback
 * state; the source itself keeps only its settings. Commands find the system through system(),
 * which logs a warning when there is none, while queries and onDisable() look it up directly and
 * fall back quietly to false, 0 or doing nothing. The master volume functions at the end go
 * through the current engine and also cope with there being no engine at all.
 */
#include "host/audio/AudioSource.h"

#include "host/audio/AudioSystem.h"
#include "host/core/Engine.h"

namespace host {

// The static remembers the last engine that was found without audio, so repeated calls on one
// engine log a single warning, while a different engine still gets its own.
AudioSystem* AudioSource::system() const {
    Engine& e = engine();
    auto* s = e.system<AudioSystem>();
    if (!s) {
        static const Engine* warned = nullptr;
        if (warned != &e) e.log.warning("Audio: the engine runs no AudioSystem; sounds are ignored");
        warned = &e;
    }
    return s;
}

void AudioSource::play() {
    if (auto* s = system()) s->play(*this);
}

void AudioSource::stop() {
    if (auto* s = system()) s->stop(*this);
}

void AudioSource::pause() {
    if (auto* s = system()) s->setPaused(*this, true);
}

void AudioSource::unPause() {
    if (auto* s = system()) s->setPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    auto* s = engine().system<AudioSystem>();
    return s && s->isPlaying(*this);
}

void AudioSource::playOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
    if (auto* s = system()) s->playOneShot(*this, std::move(oneShot), volumeScale);
}

float AudioSource::time() const {
    auto* s = engine().system<AudioSystem>();
    return s ? s->time(*this) : 0;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // Nothing to stop when nothing plays; quiet when the engine has no audio.
    if (auto* s = engine().system<AudioSystem>()) s->stop(*this);
}

void registerAudioClasses(ClassRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace host

namespace host::audio {

void setMasterVolume(float volume) {
    Engine* e = Engine::current();
    if (!e) return;
    if (auto* s = e->system<AudioSystem>())
        s->setMasterVolume(volume);
    else
        e->log.warning("Audio: the engine runs no AudioSystem; the master volume stays 1");
}

float masterVolume() {
    Engine* e = Engine::current();
    auto* s = e ? e->system<AudioSystem>() : nullptr;
    return s ? s->masterVolume() : 1.0f;
}

}  // namespace host::audio
