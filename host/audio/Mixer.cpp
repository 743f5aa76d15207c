/*
 * Opens the sound device through SDL and plays cached chunks on channels it numbers itself. busy_
 * holds one flag per channel: play() sets it and only halt() clears it, so a channel whose sound
 * has run out stays taken until its owner halts it. Each successful play() therefore needs a
 * halt() later. The calls that take a channel ignore numbers outside busy_, -1 included.
 */
#include "host/audio/Mixer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

namespace host::audio {

namespace {
// Adding 0.5 rounds to the nearest step: with SDL's maximum of 128, 0.7 gives 89.6 and becomes 90
// instead of 89.
int mixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }
}  // namespace

std::unique_ptr<Mixer> Mixer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<Mixer> m(new Mixer());
    m->busy_.assign(size_t(Mix_AllocateChannels(32)), false);
    return m;
}

Mixer::~Mixer() {
    // Playback stops first, then the chunks are freed while the device is still open, and the
    // device is closed last.
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::chunk(const std::string& file, std::string& error) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) {
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) error = Mix_GetError();
        // A failed load is stored as nullptr too, so the file is not read again; later calls
        // report the general message below, as the first error is not kept.
        it = chunks_.emplace(file, c).first;
    } else if (!it->second) {
        error = "could not be loaded";
    }
    return it->second;
}

int Mixer::play(const std::string& file, bool loop, float volume, std::string& error) {
    Mix_Chunk* c = chunk(file, error);
    if (!c) return -1;
    auto free = std::find(busy_.begin(), busy_.end(), false);
    if (free == busy_.end()) {
        size_t had = busy_.size();
        // Grows by 16 when all channels are taken: from 32 to 48, and the first new one is number
        // 32. If no channel was added, the position found is the end and the play fails.
        busy_.resize(size_t(Mix_AllocateChannels(int(had) + 16)), false);
        free = busy_.begin() + long(std::min(had, busy_.size()));
        if (free == busy_.end()) {
            error = "no free mixer channel";
            return -1;
        }
    }
    int channel = int(free - busy_.begin());
    // Set before playback starts, so the sound does not begin at the volume the channel's last
    // user left.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        error = Mix_GetError();
        return -1;
    }
    busy_[size_t(channel)] = true;
    return channel;
}

void Mixer::halt(int channel) {
    if (channel < 0 || size_t(channel) >= busy_.size()) return;
    Mix_HaltChannel(channel);
    busy_[size_t(channel)] = false;
}

void Mixer::setVolume(int channel, float volume) {
    if (channel >= 0 && size_t(channel) < busy_.size()) Mix_Volume(channel, mixVolume(volume));
}

void Mixer::setPaused(int channel, bool paused) {
    if (channel < 0 || size_t(channel) >= busy_.size()) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

}  // namespace host::audio
