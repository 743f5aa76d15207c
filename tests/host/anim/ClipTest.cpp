/*
 * Checks clip and controller files from both sides: the values a good clip writes to objects, and
 * the messages that bad files produce. The Clips fixture builds Body, Arm and Face as a chain and
 * lets a ClipPlayer pose them directly, without an Animation or an engine frame. The failure tests
 * hand JSON text to the parsers, or load broken fixture files, and look for the parts of the
 * message that lead to the mistake.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/host/anim/AnimKit.h"

using namespace host;
using animkit::Picture;
using animkit::Recorder;

namespace {

struct Clips : ::testing::Test {
    animkit::AnimWorld w;
    Object* body = nullptr;
    Object* arm = nullptr;
    Picture* face = nullptr;
    // Handed to ClipPlayer::advance() as the owner. The clip's tracks reach this component's
    // object and the objects below it; the Recorder itself is not animated.
    Recorder* owner = nullptr;
    void SetUp() override {
        body = w.create("Body");
        owner = body->add<Recorder>();
        arm = w.create("Arm", body);
        // A value other than the default, so that a position track with two numbers would be
        // caught writing z.
        arm->localPosition.z = 7;
        face = w.create("Face", arm)->add<Picture>();
    }
};

TEST_F(Clips, KeyframesInterpolateNumbersAndStepSpritesAndActive) {
    auto clip = w.load<AnimationClip>("clips/curves.clip.json");
    EXPECT_EQ(clip->name, "curves");
    EXPECT_EQ(clip->length, 2.0f);
    auto open = w.load<Sprite>("sprites/open.png");
    auto shut = w.load<Sprite>("sprites/shut.png");
    struct Row {
        float t;
        float x;         // two keys at 1: the later one holds from 1 on
        float rotation;  // held before the first key and after the last
        // Compared by address, so loading a path here must give the same object that the clip
        // refers to. Null means the track has cleared the sprite.
        const Sprite* sprite;
        bool armActive;
    };
    // At t = 1.5, x is halfway from 20 at 1 to 0 at 2, which gives 10. Rotation falls from 90 at
    // 0.5 to -90 at 1.5 and so passes 0 at 1. The sprite does not blend: at 0.25 it is still the
    // open one. At t = 2, the clip's full length, rotation is -90 and not 90, so the end pose is
    // held rather than wrapped to the start.
    const Row rows[] = {
        {0.0f, 0, 90, open.get(), true},  {0.25f, 2.5f, 90, open.get(), true}, {0.5f, 5, 90, shut.get(), true},
        {1.0f, 20, 0, shut.get(), false}, {1.5f, 10, -90, nullptr, false},     {2.0f, 0, -90, nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("t = " + std::to_string(r.t));
        // A new player for each row makes one jump from 0 to t, so the pose may not depend on the
        // frames in between. The row at t = 0 also needs an advance by zero to write the pose.
        ClipPlayer player;
        player.start(clip);
        player.advance(*owner, r.t);
        EXPECT_NEAR(body->localPosition.x, r.x, 1e-4);
        EXPECT_NEAR(body->localRotationZ, r.rotation, 1e-4);
        EXPECT_NEAR(arm->localPosition.x, 2 * r.t, 1e-4);
        EXPECT_NEAR(arm->localPosition.y, -4 * r.t, 1e-4);
        EXPECT_EQ(arm->localPosition.z, 7) << "a two-value position leaves z alone";
        EXPECT_NEAR(arm->localScale.z, 1 + r.t, 1e-4) << "one number scales all three axes";
        EXPECT_NEAR(face->color.a, 1 - r.t / 2, 1e-4);
        EXPECT_EQ(face->color.r, 0.2f) << "alpha only";
        // Face lies below Arm, which is inactive from t = 1 on, yet its sprite still changes to
        // null by 1.5: tracks go on writing to objects that are switched off.
        EXPECT_EQ(face->sprite.get(), r.sprite);
        EXPECT_EQ(arm->activeSelf(), r.armActive);
    }
}

TEST(ClipFiles, MistakesFailTheLoadNamingFileAndTrack) {
    animkit::AnimWorld w;
    struct Case {
        const char* text;
        std::vector<const char*> expected;
    };
    // Each text is wrong in a way the parser has to locate, and every listed part must occur in
    // the message. The first key fixes how many numbers later keys have, so [0, 0] followed by [1,
    // 2, 3] fails at keys[1]. The last text has a comment on its second line and the stray comma
    // on its third, so comment lines must count towards the reported line.
    const Case cases[] = {
        {R"({"tracks": [{"path": "Arm", "property": "localWobble", "keys": [[0, 1]]}]})",
         {"tracks[0] (\"Arm\" localWobble)", "unknown property 'localWobble'"}},
        {R"({"tracks": [{"path": "Lid", "property": "localRotationZ", "keys": [[0, 1], [0.5, "up"]]}]})",
         {"tracks[0] (\"Lid\" localRotationZ)", "keys[1]", "expected number"}},
        {R"({"tracks": [{}, {"path": "Lid", "property": "localScale.x", "keys": [[1, 0], [0.5, 1]]}]})",
         {"tracks[0]", "a track needs a \"property\""}},
        {R"({"tracks": [{"path": "Lid", "property": "localScale.x", "keys": [[1, 0], [0.5, 1]]}]})",
         {"(\"Lid\" localScale.x)", "keys[1]", "comes before"}},
        {R"({"length": 1, "tracks": [{"path": "Lid", "property": "alpha", "keys": [[0, 0], [2, 1]]}]})",
         {"(\"Lid\" alpha)", "keys[1]", "after the clip's length"}},
        {R"({"tracks": [{"path": "Lid", "property": "active", "keys": [[0, 1]]}]})",
         {"(\"Lid\" active)", "expected true or false"}},
        {R"({"tracks": [{"path": "Lid", "property": "localPosition", "keys": [[0, [0, 0]], [1, [1, 2, 3]]]}]})",
         {"(\"Lid\" localPosition)", "keys[1]", "like the first key"}},
        {R"({"tracks": [{"path": "Face", "property": "sprite", "keys": [[0, "sprites/none.png"]]}]})",
         {"(\"Face\" sprite)", "missing asset 'sprites/none.png'"}},
        {R"({"tracks": [{"path": "Lid", "property": "localRotationZ", "component": "Image", "keys": [[0, 0]]}]})",
         {"(\"Lid\" localRotationZ)", "only for alpha and sprite"}},
        {R"({"tracks": [{"path": "Lid", "property": "alpha", "key": [[0, 0]]}]})",
         {"(\"Lid\" alpha)", "unknown key 'key'"}},
        {R"({"events": [{"time": 0, "method": "Hit", "arg": [1]}]})", {"events[0] (Hit)", "arg"}},
        {R"({"wrap": "loop"})", {"a looping clip needs a length above 0"}},
        {R"({"wrap": "bounce", "length": 1})", {"unknown wrap mode 'bounce'"}},
        {"{\n  // comments are fine\n  \"length\": 1,,\n}", {"line 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(parseAnimationClip(c.text, "clips/bad.clip.json", w.assets, error), nullptr);
        // rfind with position 0 can match only at the very beginning, so the file name has to come
        // first.
        EXPECT_EQ(error.rfind("clips/bad.clip.json: ", 0), 0u) << error;
        for (const char* part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(ClipFiles, ABrokenClipFailsTheControllerThatUsesIt) {
    animkit::AnimWorld w;
    std::string error;
    EXPECT_EQ(w.assets.load("animclip", "clips/broken.clip.json", error), nullptr);
    EXPECT_NE(error.find("clips/broken.clip.json: tracks[1] (\"Lid\" colour): unknown property"), std::string::npos)
        << error;
    // Emptied so that the next check cannot match text left from the clip's own failure.
    error.clear();
    EXPECT_EQ(w.assets.load("animcontroller", "controllers/broken.controller.json", error), nullptr);
    // The controller's message wraps the clip's whole message, which is why the clip path appears
    // twice: once from the state that names it and once from the clip parser.
    EXPECT_NE(error.find("controllers/broken.controller.json: states[0] (Idle): clip 'clips/broken.clip.json': "
                         "clips/broken.clip.json: tracks[1]"),
              std::string::npos)
        << error;
}

TEST(ControllerFiles, MistakesNameTheStateOrTransition) {
    animkit::AnimWorld w;
    struct Case {
        const char* text;
        const char* expected;
    };
    // "Any" is accepted as a source although no state has that name, so that case gets as far as
    // its undeclared trigger. A parameter's type comes from its default: N is 0 and refuses true,
    // while On is false and cannot be compared with greater.
    const Case cases[] = {
        {R"({"states": []})", "non-empty list of states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1] (A): a second state"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "Go"}]})",
         "transitions[0] (A -> B): to: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "trigger": "Go"}]})",
         "transitions[0] (Any -> A): trigger 'Go' is not declared"},
        {R"({"parameters": {"N": 0}, "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "when": {"param": "N", "equals": true}}]})",
         "when: equals: expected an int"},
        {R"({"parameters": {"On": false}, "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "when": {"param": "On", "greater": 0}}]})",
         "compares only with equals or notEquals"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "(A -> B): a transition needs a trigger, a condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(parseAnimatorController(c.text, "x.controller.json", w.assets, error), nullptr);
        EXPECT_NE(error.find(std::string("x.controller.json: ")), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
