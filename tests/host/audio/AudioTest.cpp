/*
 * Checks AudioSource and AudioSystem mainly by the clock: sounds start, the world advances, and
 * isPlaying(), time(), voiceCount() and the played() log are compared with the clip lengths. The
 * Audio tests run without a sound device, on short WAVs that writeWav() makes in a temporary
 * directory and on the game's Ogg files. The RealAudio tests pick an SDL driver through the
 * environment before they build their AudioWorld, then check fallback, mixing and suspension.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>

#include <vorbis/vorbisfile.h>

#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/testing/World.h"

using host::AssetRef;
using host::AudioClip;
using host::AudioSource;
using host::AudioSystem;

namespace {

// Writes a mono 16-bit PCM WAV of `seconds` at 8 kHz (a quiet tone).
void writeWav(const std::string& file, double seconds) {
    // Half a second gives 4000 samples and 8000 bytes; a fraction of a sample is cut off.
    const uint32_t rate = 8000, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Values go out in the machine's own byte order, which is what WAV expects on a little-endian
    // host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Size of the format chunk's body, the six fields up to the bit depth.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // byte rate
    u16(2);         // block align
    u16(16);        // bits
    out.write("data", 4);
    u32(bytes);
    // 0.2 radians per sample at 8 kHz is a tone of about 255 Hz, and 800 is a small part of the
    // 16-bit range. The cast goes through int16_t because converting a negative double straight to
    // an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(800 * std::sin(double(i) * 0.2))));
}

// An engine with an AudioSystem (headless unless asked) and WAVs of chosen lengths.
struct AudioWorld {
    host::testing::World w;
    host::testing::TempDir dir;
    // Owned by the engine, so it is valid only as long as w.
    AudioSystem* sys;

    explicit AudioWorld(bool realAudio = false) {
        sys = w.engine.addSystem(std::make_unique<AudioSystem>(w.engine, realAudio));
        host::registerAudioClasses(w.engine.registry());
    }
    // The file has to be complete on disk before the asset loader opens it.
    AssetRef<AudioClip> wav(const std::string& name, double seconds) {
        std::string file = dir.path() + "/" + name;
        writeWav(file, seconds);
        return w.assets.get<AudioClip>(file);
    }
    AudioSource* source(const std::string& name, AssetRef<AudioClip> clip) {
        auto* s = w.create(name)->add<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
};

struct Audio : ::testing::Test, AudioWorld {};

TEST_F(Audio, SourcePlaysForItsClipLengthInRealTime) {
    auto* s = source("beep", wav("half.wav", 0.5));
    ASSERT_TRUE(s->clip);
    ASSERT_NEAR(s->clip->length, 0.5f, 1e-6);
    s->play();
    w.engine.time.timeScale = 0;  // a paused game does not hold sound back
    w.advance(0.45);
    // 0.45 s is just inside the 0.5 s clip and 0.55 s just outside. Once it ends, the time returns
    // to 0 and the voice is freed, but the played() entry stays.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 0.02f);
    w.advance(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(sys->voiceCount(), 0);
    ASSERT_EQ(sys->played().size(), 1u);
    EXPECT_EQ(sys->played()[0].object, "beep");
    EXPECT_EQ(sys->played()[0].clip, s->clip->path);
    EXPECT_FALSE(sys->played()[0].oneShot);
}

TEST_F(Audio, LoopKeepsPlayingUntilStoppedOrTurnedOff) {
    auto* s = source("music", wav("half.wav", 0.5));
    s->loop = true;
    s->play();
    w.advance(1.6);
    EXPECT_TRUE(s->isPlaying());
    // 1.6 s is three passes of 0.5 s and 0.1 s of the fourth. With loop off, that pass is at 0.45
    // s after the next advance and over after the one that follows.
    EXPECT_NEAR(s->time(), 0.1f, 0.02f);
    s->loop = false;  // ends with the pass that is playing
    w.advance(0.35);
    EXPECT_TRUE(s->isPlaying());
    w.advance(0.1);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->play();
    w.step();
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(sys->voiceCount(), 0);
}

TEST_F(Audio, PlayRestartsAndPauseHoldsThePlace) {
    auto* s = source("fx", wav("half.wav", 0.5));
    s->play();
    w.advance(0.3);
    s->play();  // the latest request wins and starts from the beginning
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(sys->voiceCount(), 1);
    w.advance(0.2);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    w.advance(1.0);
    // The second of waiting does not count. After unPause() the clip goes from 0.2 to 0.45 s and
    // still plays, then passes its end at 0.5.
    EXPECT_NEAR(s->time(), 0.2f, 0.02f);
    s->unPause();
    w.advance(0.25);
    EXPECT_TRUE(s->isPlaying());
    w.advance(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, OneShotsPlayBesideTheClipWithoutInterruptingIt) {
    auto* s = source("player", wav("long.wav", 2.0));
    auto click = wav("click.wav", 0.25);
    s->loop = true;  // loops the clip, never the one-shots
    s->play();
    w.advance(0.5);
    s->playOneShot(click, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(sys->voiceCount(), 2);
    EXPECT_TRUE(sys->played().back().oneShot);
    w.advance(0.3);
    // The 0.25 s one-shot is over after 0.3 s, although the source loops. The clip's own time runs
    // on to 0.5 + 0.3 = 0.8 s.
    EXPECT_EQ(sys->voiceCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.8f, 0.02f);

    s->playOneShot(click);
    s->play();  // restarting the clip leaves the one-shot alone
    // The restarted clip replaces its old voice, so the count is clip plus one-shot and not three.
    EXPECT_EQ(sys->voiceCount(), 2);
    s->stop();  // stop silences both
    EXPECT_EQ(sys->voiceCount(), 0);
    s->playOneShot(nullptr);
    EXPECT_EQ(sys->voiceCount(), 0);
}

TEST_F(Audio, MasterVolumeIsClampedAndScalesEverySource) {
    auto* s = source("s", wav("half.wav", 0.5));
    s->volume = 0.5f;
    struct Row {
        float set, expect;
    };
    // NaN fails every comparison, so an ordinary clamp would let it through; here it must become
    // 0. The last row shows that a normal value still works afterwards.
    const Row rows[] = {
        {0.3f, 0.3f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.8f, 0.8f}};
    for (const Row& r : rows) {
        host::audio::setMasterVolume(r.set);
        EXPECT_EQ(host::audio::masterVolume(), r.expect) << r.set;
        // Source volume times master volume: 0.5 at a master of 0.3 gives 0.15.
        EXPECT_FLOAT_EQ(sys->outputVolume(*s), 0.5f * r.expect);
    }
    // Without mute the output would be 0.5 * 0.8 = 0.4 at this point.
    s->mute = true;
    EXPECT_EQ(sys->outputVolume(*s), 0);
}

TEST_F(Audio, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
    const std::string scene = dir.path() + "/Sounds.scene.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(scene) << R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/ui/click.ogg",
                                          "playOnAwake": true, "loop": true, "volume": 0.7}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "audio/ui/click.ogg"}]}]})";
    std::string error;
    ASSERT_TRUE(w.loadSceneFile(scene, &error)) << error;
    auto* music = w.engine.find("Music")->get<AudioSource>();
    auto* quiet = w.engine.find("Quiet")->get<AudioSource>();
    // The click lasts at most 0.2 s, so playing after a whole second shows that loop was read from
    // the scene too.
    w.advance(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.7f);

    music->object().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->object().setActive(true);
    EXPECT_TRUE(music->isPlaying());
    // Switching the object back on starts the clip afresh instead of resuming it.
    EXPECT_EQ(music->time(), 0);
    music->setEnabled(false);
    EXPECT_FALSE(music->isPlaying());

    music->play();  // a disabled source stays silent
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(w.countLogged("is not active; play ignored"), 1);
}

TEST_F(Audio, DestroyedSourcesStopCleanly) {
    auto clip = wav("long.wav", 2.0);
    auto* a = source("a", clip);
    auto* b = source("b", clip);
    a->play();
    a->playOneShot(clip);
    b->play();
    // One source goes with its whole object while it has two voices, the other as a component
    // alone. Both ways must end the voices, and the three log entries must outlive their sources.
    w.engine.destroy(&a->object());
    w.engine.destroy(b);
    w.step();
    EXPECT_EQ(sys->voiceCount(), 0);
    w.advance(3.0);
    EXPECT_EQ(sys->played().size(), 3u);
}

// Samples in an Ogg Vorbis file, counted by decoding all of it.
long decodedSamples(const std::string& file) {
    OggVorbis_File vf;
    // Returns -1 if the file cannot be opened. A failed open leaves nothing for ov_clear() to
    // release.
    if (ov_fopen(file.c_str(), &vf) != 0) return -1;
    long total = 0;
    char buffer[4096];
    int section = 0;
    // Asks for little-endian, signed 16-bit samples. ov_read() gives the number of bytes, 0 at the
    // end and a negative value for an error or a gap in the data.
    for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
        if (got < 0) return ov_clear(&vf), -1;
        // Bytes to samples per channel: 4096 bytes of mono are 2048 samples.
        total += got / 2 / ov_info(&vf, -1)->channels;
    }
    ov_clear(&vf);
    return total;
}

// Headless lengths of the game's own Ogg clips come from the stream's end
// (without decoding): they must match the sound the mixer will decode.
TEST_F(Audio, OggClipLengthsMatchTheirDecodedSound) {
    struct Case {
        const char* path;
        int rate;
        float atLeast, atMost;
    } cases[] = {{"audio/ui/click.ogg", 44100, 0.02f, 0.2f},
                 {"audio/piano/01_c4.ogg", 44100, 0.3f, 1.5f},
                 {"audio/music/menu_loop.ogg", 22050, 19.9f, 20.1f}};
    for (const Case& c : cases) {
        auto clip = w.assets.get<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->sampleRate, c.rate) << c.path;
        EXPECT_EQ(clip->channels, 1) << c.path;
        EXPECT_GE(clip->length, c.atLeast) << c.path;
        EXPECT_LE(clip->length, c.atMost) << c.path;
        long samples = decodedSamples(w.assets.fullPath(c.path));
        // The tolerance of 0.0001 s is about 4 samples at 44.1 kHz and 2 at 22.05 kHz. The -1 of a
        // failed decode would come out near zero and fail here.
        EXPECT_NEAR(clip->length, float(samples) / float(c.rate), 1e-4) << c.path;
    }
}

TEST_F(Audio, DamagedOggClipsAreRefusedOrShortened) {
    std::ifstream in(w.assets.fullPath("audio/piano/01_c4.ogg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the 60-byte cut below really removes most of the file.
    ASSERT_GT(bytes.size(), 2000u);
    // Only the stream's first page: nothing after the headers.
    std::ofstream(dir.path() + "/head.ogg", std::ios::binary) << bytes.substr(0, 60);
    // Starts with the marker of a real Ogg page, so the loader cannot accept a file by its first
    // four bytes alone.
    std::ofstream(dir.path() + "/noise.ogg", std::ios::binary) << "OggS" + std::string(500, '\x5a');
    for (const char* name : {"head.ogg", "noise.ogg"}) {
        std::string error;
        EXPECT_FALSE(w.assets.load("audio", dir.path() + "/" + name, error)) << name;
        EXPECT_NE(error.find("is not an Ogg Vorbis or PCM WAV sound"), std::string::npos) << error;
    }
    // The 20 s loop cut in the middle: the length is what is left.
    std::ifstream loop(w.assets.fullPath("audio/music/menu_loop.ogg"), std::ios::binary);
    bytes.assign((std::istreambuf_iterator<char>(loop)), std::istreambuf_iterator<char>());
    std::ofstream(dir.path() + "/half.ogg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    auto half = w.assets.get<AudioClip>(dir.path() + "/half.ogg");
    ASSERT_TRUE(half);
    // Half the bytes hold roughly half of the 20 s. The bounds are wide because bytes and playing
    // time need not match evenly.
    EXPECT_GT(half->length, 5.0f);
    EXPECT_LT(half->length, 15.0f);
}

// The window path: a device that cannot open falls back to silent, timed playback.
TEST(RealAudio, FallsBackToSilentPlaybackWhenTheDeviceFails) {
    // Set before the world exists, so that SDL finds it when the device is opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioWorld a(true);
    auto* s = a.source("s", a.wav("half.wav", 0.5));
    s->play();
    // A second request, so that the single log entry below shows the failure is reported once and
    // not per sound.
    s->play();
    EXPECT_FALSE(a.sys->deviceOpen());
    EXPECT_EQ(a.w.countLogged("cannot open the sound device"), 1);
    EXPECT_TRUE(s->isPlaying());
    a.w.advance(0.6);
    EXPECT_FALSE(s->isPlaying());
    // The environment belongs to the whole process, so the setting is removed for the tests that
    // follow.
    unsetenv("SDL_AUDIODRIVER");
}

TEST(RealAudio, MixesThroughTheDeviceWithTheSameTiming) {
    // SDL's dummy driver takes sound without any hardware, so the real mixing path can run on a
    // machine with no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioWorld a(true);
    auto* s = a.source("s", a.w.assets.get<AudioClip>("audio/ui/click.ogg"));
    ASSERT_TRUE(s->clip);
    s->play();
    s->playOneShot(a.wav("half.wav", 0.5));
    EXPECT_TRUE(a.sys->deviceOpen());
    EXPECT_EQ(a.w.countLogged("Audio:"), 0);
    EXPECT_TRUE(s->isPlaying());
    // Long enough for both: the click's own length, plus 0.6 s for the 0.5 s one-shot.
    a.w.advance(double(s->clip->length) + 0.6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(a.sys->voiceCount(), 0);
    unsetenv("SDL_AUDIODRIVER");
}

// A window in the background: every channel pauses, a sound started meanwhile
// starts paused, and a source paused by a script stays paused when focus returns.
TEST(RealAudio, SuspendedWhileInTheBackground) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner block destroys this world, and the audio system with it, before the driver
        // setting is removed.
        AudioWorld a(true);
        auto* music = a.source("music", a.wav("loop.wav", 2.0));
        music->loop = true;
        auto* held = a.source("held", a.wav("held.wav", 2.0));
        music->play();
        held->play();
        held->pause();
        ASSERT_TRUE(a.sys->deviceOpen());
        // With -1, Mix_Paused() returns how many channels are paused. That is held alone at first,
        // then music too, then late, and held alone again after resuming.
        EXPECT_EQ(Mix_Paused(-1), 1);
        a.sys->setSuspended(true);
        EXPECT_EQ(Mix_Paused(-1), 2);
        auto* late = a.source("late", a.wav("late.wav", 1.0));
        late->play();
        EXPECT_EQ(Mix_Paused(-1), 3);
        EXPECT_TRUE(music->isPlaying()) << "the game's own timing goes on";
        a.sys->setSuspended(false);
        EXPECT_EQ(Mix_Paused(-1), 1);
        EXPECT_FALSE(held->isPlaying());
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
