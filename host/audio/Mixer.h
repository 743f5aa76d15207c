#pragma once
// The sound device through SDL2_mixer: WAV chunks cached by file, one channel
// per playing sound. Used by AudioSystem only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace host::audio {

class Mixer {
public:
    // The open device, or nullptr with `error` set.
    static std::unique_ptr<Mixer> open(std::string& error);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts the WAV `file` on a free channel at `volume` (0..1). Returns the
    // channel, or -1 with `error` set when the file cannot be loaded.
    int play(const std::string& file, bool loop, float volume, std::string& error);
    // Frees the channel (stopping its sound).
    void halt(int channel);
    void setVolume(int channel, float volume);
    void setPaused(int channel, bool paused);

private:
    Mixer() = default;
    Mix_Chunk* chunk(const std::string& file, std::string& error);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: the file did not load
    std::vector<bool> busy_;                              // by channel
};

}  // namespace host::audio
