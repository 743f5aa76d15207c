/*
 * Runs the Animation component through whole frames and checks what it leaves behind: the event
 * calls that a Recorder on the same object collects, in order, and the x position that the clip
 * writes. Events takes its objects from a scene file or builds one by hand. Playing builds a Door
 * whose clip arrives after the component is live, so each of its tests has to call play() itself.
 */
#include <gtest/gtest.h>

#include "tests/host/anim/AnimKit.h"

using namespace host;
using animkit::Recorder;
using Hits = std::vector<std::string>;

namespace {

struct Events : ::testing::Test {
    animkit::AnimWorld w;
    Recorder* recorder(const char* name) { return w.engine.find(name)->get<Recorder>(); }
};

TEST_F(Events, EachPassCallsAnEventOnceAlsoAtTheEndAndOnEveryLoop) {
    std::string error;
    // recorder() dereferences whatever find() returns, so a failed load has to end the test here.
    ASSERT_TRUE(w.loadSceneFile(host::testing::fixturePath("anim/scenes/Events.scene.json"), &error)) << error;
    w.advance(1.1);
    EXPECT_EQ(recorder("Once")->hits, (Hits{"start", "mid", "end"}));
    EXPECT_EQ(recorder("Loop")->hits, (Hits{"start", "mid", "end", "start", "mid", "end", "start"}))
        << "the end of one loop comes before the start of the next";
    // In 1.1 s the clip runs out, comes back and turns again. Each turning point counts once, so
    // neither "end" nor the last "start" is doubled.
    EXPECT_EQ(recorder("PingPong")->hits, (Hits{"start", "mid", "end", "mid", "start"}));
    EXPECT_EQ(w.countLogged("Animation event 'Nobody' of clip 'events' has no receiver on 'Once'"), 1);
}

TEST_F(Events, AFrameThatStepsOverSeveralPassesCallsEachInTimeOrder) {
    Object* o = w.create("Big");
    auto* rec = o->add<Recorder>();
    auto* anim = o->add<Animation>();
    anim->clip = w.load<AnimationClip>("clips/loop.clip.json");
    anim->play();
    // The frames end at 0.3, 0.6, 0.9 and 1.2 s. The second one crosses from the first pass into
    // the next, so it has to send "end" before "start".
    for (int i = 0; i < 4; ++i) w.engine.frame(0.3);  // 0.3 s frames: up to two passes each
    EXPECT_EQ(rec->hits, (Hits{"start", "mid", "end", "start", "mid", "end", "start"}));
}

struct Playing : ::testing::Test {
    animkit::AnimWorld w;
    Object* o = nullptr;
    Recorder* rec = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        o = w.create("Door");
        rec = o->add<Recorder>();
        anim = o->add<Animation>();
        anim->clip = w.load<AnimationClip>("clips/events.clip.json");
        anim->clips = {w.load<AnimationClip>("clips/loop.clip.json")};
    }
};

TEST_F(Playing, AClipThatPlaysOnceStopsAtItsEndHoldingTheLastPose) {
    EXPECT_FALSE(anim->isPlaying()) << "the clip was set after the component became live";
    ASSERT_TRUE(anim->play());
    EXPECT_TRUE(anim->isPlaying());
    w.advance(0.4);
    EXPECT_TRUE(anim->isPlaying());
    w.advance(0.2);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(o->localPosition.x, 5);
    EXPECT_EQ(rec->hits, (Hits{"start", "mid", "end"}));

    anim->play();  // after the end: from the beginning again
    w.step();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_LT(o->localPosition.x, 1);
    EXPECT_EQ(rec->hits.size(), 4u);
}

TEST_F(Playing, PlayGoesOnWithoutRewindingAndStopHoldsThePose) {
    anim->play();
    w.advance(0.2);
    float x = o->localPosition.x;
    anim->play();
    w.step();
    EXPECT_GT(o->localPosition.x, x) << "playing the clip that plays does not rewind it";
    anim->stop();
    // Read again because the step above moved x on from the value taken earlier.
    x = o->localPosition.x;
    w.advance(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(o->localPosition.x, x);
    // Half a second more would have reached "mid" and "end" if stop() only froze the pose.
    EXPECT_EQ(rec->hits, (Hits{"start"}));

    EXPECT_TRUE(anim->play("loop"));
    EXPECT_TRUE(anim->isPlaying("loop"));
    EXPECT_FALSE(anim->play("missing"));
    EXPECT_TRUE(w.logged("Animation on 'Door' has no clip named 'missing'"));
    // A name that is not found leaves the current clip running.
    EXPECT_TRUE(anim->isPlaying("loop"));
}

TEST_F(Playing, ADisabledAnimationStandsStill) {
    anim->play();
    w.advance(0.2);
    anim->setEnabled(false);
    float x = o->localPosition.x;
    w.advance(1);
    EXPECT_EQ(o->localPosition.x, x);
    EXPECT_TRUE(anim->isPlaying());
    anim->setEnabled(true);
    // The clip is still playing 0.4 s after its start, as the first Playing test shows. Ending
    // here therefore needs the 0.2 s from before the pause, and not the second spent disabled.
    w.advance(0.4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(rec->hits, (Hits{"start", "mid", "end"}));
}

}  // namespace
