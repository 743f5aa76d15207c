/*
 * Checks which clip the sound manager plays for each kind of request, and which copy of each
 * persistent service stays registered. The fixture puts an audio source and the manager on one
 * object, fills a few clip fields and runs one frame. Its tests then make a request and compare
 * the path of the clip now playing. The last test builds its own world and adds the services in
 * pairs.
 */
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "host/audio/AudioSource.h"
#include "shell/BgSound.h"
#include "shell/GeneralScript.h"
#include "shell/SoundManager.h"

using game::SoundManager;

namespace {

struct Sounds : ::testing::Test {
    shelltest::ShellWorld w;
    SoundManager* sm = nullptr;
    game::Clip clip(const std::string& path) { return w.assets.get<host::AudioClip>(path); }
    // An empty string covers a missing source, a stopped one and one without a clip, so a test
    // that expects "" cannot tell these apart.
    std::string playing() const {
        auto* src = sm->Controller.get();
        return src && src->isPlaying() && src->clip ? src->clip->path : "";
    }
    void SetUp() override {
        host::Object* o = w.create("Sounds");
        o->add<host::AudioSource>();
        sm = o->add<SoundManager>();
        sm->flush = clip("audio/objects/09_flush.ogg");
        sm->OvenBtn = clip("audio/objects/48_oven_button.ogg");
        sm->PianoClickes = {clip("audio/piano/01_c4.ogg"), clip("audio/piano/02_d4.ogg"),
                            clip("audio/piano/03_e4.ogg")};
        sm->Numbers = {clip("audio/numbers/01_one.ogg"), clip("audio/numbers/02_two.ogg")};
        sm->Abc = {clip("audio/letters/a.ogg"), clip("audio/letters/b.ogg")};
        // Nothing above sets Controller, which playing() reads, so the manager must have found its
        // source by the end of this frame.
        w.step();
    }
};

TEST_F(Sounds, NumbersOutsideTheTableLeaveTheCurrentEffectPlaying) {
    sm->PlayObjectsSounds(9);
    EXPECT_EQ(playing(), "audio/objects/09_flush.ogg");
    // 0 and 49 lie just outside the table's range of 1 to 48.
    for (int n : {0, 49, -1}) {
        sm->PlayObjectsSounds(n);
        EXPECT_EQ(playing(), "audio/objects/09_flush.ogg") << n;
    }
    sm->PlayObjectsSounds(48);
    EXPECT_EQ(playing(), "audio/objects/48_oven_button.ogg") << "a new effect replaces the old one";
}

// The scripts below the shell play through the kit, which reaches the SoundManager.
TEST_F(Sounds, TheKitsSoundsPlayOnIt) {
    EXPECT_EQ(game::soundPlayer().get(), static_cast<game::SoundPlayer*>(sm));
    game::playObjectSound(game::ObjectSound::Flush);
    EXPECT_EQ(playing(), "audio/objects/09_flush.ogg");
    game::stopSound();
    EXPECT_EQ(playing(), "");
}

TEST_F(Sounds, PianoCyclesThroughItsNotes) {
    std::vector<std::string> heard;
    for (int i = 0; i < 8; ++i) {
        sm->PlayPiano();
        // "audio/piano/" is 12 characters long, so this takes "01" from "audio/piano/01_c4.ogg".
        // With nothing playing, substr would throw on the empty path.
        heard.push_back(playing().substr(12, 2));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"01", "02", "03", "01", "02", "03", "01", "02"}));
}

TEST_F(Sounds, NumbersAreOneBasedLettersZeroBasedAndBadIndicesPlayNothing) {
    sm->NumbersClicked(1);
    EXPECT_EQ(playing(), "audio/numbers/01_one.ogg");
    sm->playAbc(1);
    EXPECT_EQ(playing(), "audio/letters/b.ogg");
    sm->StopSound();
    // With two clips in each list, NumbersClicked accepts 1 and 2 and playAbc 0 and 1. These
    // values give playAbc 2, 5 and -3, so each call is out of range.
    for (int n : {0, 3, -5}) {
        sm->NumbersClicked(n);
        sm->playAbc(n + 2);
    }
    EXPECT_EQ(playing(), "");
    sm->PlayBabySounds();  // an empty list plays nothing rather than failing
    EXPECT_EQ(playing(), "");
}

TEST_F(Sounds, EveryTableNumberNamesItsOwnClipField) {
    // The table is the contract with every room; each number must reach a distinct field.
    std::set<const game::Clip*> seen;
    // The set holds addresses of fields, not clips, so fields the fixture left unset still count
    // as distinct.
    for (int n = 1; n <= 48; ++n) {
        const game::Clip* c = sm->objectSound(n);
        ASSERT_NE(c, nullptr) << n;
        EXPECT_TRUE(seen.insert(c).second) << n;
    }
    EXPECT_EQ(&*sm->objectSound(9), &sm->flush);
    EXPECT_EQ(&*sm->objectSound(19), &sm->EgyptAnimal);
    EXPECT_EQ(&*sm->objectSound(33), &sm->Celebration);
}

TEST(Persistence, SecondCopiesOfTheServices) {
    shelltest::ShellWorld w;
    auto* first = w.create("A")->add<SoundManager>();
    auto* firstMusic = w.create("M")->add<game::BgSoundController>();
    auto* general = w.create("G")->add<game::GeneralScript>();
    // A Ref tests false once its object is destroyed, where a plain pointer would dangle.
    host::Ref<host::Object> second(w.create("B"));
    second->add<SoundManager>();
    host::Ref<host::Object> secondMusic(w.create("N"));
    secondMusic->add<game::BgSoundController>();
    auto* general2 = w.create("H")->add<game::GeneralScript>();
    w.step();
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_FALSE(second) << "a second sound manager is destroyed";
    EXPECT_FALSE(secondMusic) << "a second music controller is destroyed";
    EXPECT_EQ(game::BgSoundController::Instance(), firstMusic);
    EXPECT_EQ(game::GeneralScript::_instance.get(), general);
    EXPECT_TRUE(general2->gameObject()) << "a second GeneralScript stays, unregistered";
    EXPECT_EQ(&first->object().root()->scene()->name, &w.engine.persistentScene().name);

    w.engine.destroy(&general->object());
    w.step();
    auto* general3 = w.create("I")->add<game::GeneralScript>();
    // No frame runs after the add, so registration has to happen during the add itself.
    EXPECT_EQ(game::GeneralScript::_instance.get(), general3) << "the next one registers once the first is gone";
}

}  // namespace
