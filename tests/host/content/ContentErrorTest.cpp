/*
 * Feeds broken scene files, prefabs and build lists to the loader and checks that each is refused
 * with a message that helps its author. A table row holds the bad JSON and the substrings its
 * error must contain. The scene tests write the text to bad.scene.json in the world's data folder,
 * load it, search the error, and in the table tests also check that the active scene is still
 * "Untitled". Each row gets its own World, so that check cannot be upset by an earlier row.
 * Classes named in the JSON have to be registered before the load, or the error would be about an
 * unknown component instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/Probe.h"

using namespace host;

namespace {

// One bad scene: a label printed when a check fails, the raw JSON, and substrings that must all
// occur in the error, in whatever order.
struct Case {
    const char* what;
    const char* scene;
    std::vector<const char*> mustMention;
};

// Every mistake fails the load with a message naming the file, the object and the field.
TEST(ContentErrors, NameTheFileTheObjectAndTheField) {
    const Case cases[] = {
        {"typo in a field name",
         R"({"objects": [{"name": "Menu", "children": [{"name": "Play", "components": [{"type": "Probe", "lable": "x"}]}]}]})",
         {"bad.scene.json", "Menu/Play", "Probe.lable", "unknown field"}},
        {"unknown component",
         R"({"objects": [{"name": "Menu", "components": [{"type": "Prob"}]}]})",
         {"bad.scene.json", "Menu", "unknown component 'Prob'"}},
        {"wrong type",
         R"({"objects": [{"name": "M", "components": [{"type": "Probe", "count": "three"}]}]})",
         {"M", "Probe.count", "expected int"}},
        {"bad reference",
         R"({"objects": [{"name": "M", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
         {"M", "Probe.target", "no object at 'Nowhere/X'"}},
        {"component reference to an object without it",
         R"({"objects": [{"name": "M", "components": [{"type": "Probe", "peer": "N"}]}, {"name": "N"}]})",
         {"M", "Probe.peer", "has no Probe component"}},
        {"unknown object key", R"({"objects": [{"name": "M", "poistion": [1, 2]}]})", {"M", "poistion", "unknown key"}},
        {"bad event method",
         R"({"objects": [{"name": "M", "components": [{"type": "Probe", "others": ["M"]}]}, {"name": "N", "components": [{"type": "Probe", "others": [null, "Q"]}]}]})",
         {"N", "Probe.others", "[1]", "no object at 'Q'"}},
        {"missing prefab", R"({"objects": [{"prefab": "nothing/here"}]})", {"prefab", "no prefab 'nothing/here'"}},
        {"syntax error", "{\"objects\": [\n  {\"name\": \"M\",,}\n]}", {"bad.scene.json", "line 2"}},
    };
    for (const Case& c : cases) {
        host::testing::World w;
        probe::registerProbe(w);
        std::string file = w.dataDir.path() + "/bad.scene.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(file) << c.scene;
        std::string error;
        EXPECT_FALSE(w.loadSceneFile(file, &error)) << c.what;
        for (const char* m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(w.engine.scenes().activeSceneName(), "Untitled") << "a failed load changes nothing";
    }
}

TEST(ContentErrors, MissingAssetNamesThePath) {
    host::testing::World w;
    // The name given to c.field is the JSON key, and together with the registered class name it
    // forms the "Holder.sprite" seen in the message.
    struct Holder : Component {
        AssetRef<Sprite> sprite;
        static void describe(ClassInfo<Holder>& c) { c.field("sprite", &Holder::sprite); }
    };
    w.registerClass<Holder>("Holder");
    std::string file = w.dataDir.path() + "/bad.scene.json";
    std::ofstream(file)
        << R"({"objects": [{"name": "Logo", "components": [{"type": "Holder", "sprite": "art/none.png"}]}]})";
    std::string error;
    EXPECT_FALSE(w.loadSceneFile(file, &error));
    // This checks one unbroken string, so the order object, component and field, then path is
    // fixed here, unlike in the tables that look for separate pieces.
    EXPECT_NE(error.find("Logo: Holder.sprite: missing asset 'art/none.png'"), std::string::npos) << error;
}

// Repeats open and close n times around inner: nested("[", "1", "]", 3) gives [[[1]]]. The caller
// must pass an open and a close that balance, otherwise the result is a syntax error rather than
// deep nesting.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    s += inner;
    for (int i = 0; i < n; ++i) s += close;
    return s;
}

// Damaged or hostile files fail the load with a message; none throws past the
// loader, overflows the stack or reads outside the content folder.
TEST(ContentErrors, DamagedContentFailsWithAMessageNotACrash) {
    // The scene is a std::string here because several rows are joined at run time; a const char*
    // into such a temporary would dangle once the table is built.
    struct Case {
        const char* what;
        std::string scene;
        std::vector<const char*> mustMention;
    };
    std::string longPath(5000, 'a');
    // The rows are sized to hit one limit each. 1e400 is too big for a double (about 1.8e308) and
    // fails as a number, while 1e39 fits a double but not a float (about 3.4e38), so the error can
    // name the object and key. The 300-letter prefab part is under 1024 in total but over 255 for
    // one part. In "art/../../../x.png" the first ".." only undoes "art"; the next two climb out.
    const Case cases[] = {
        {"a number beyond a double",
         R"({"objects": [{"name": "M", "position": [1e400, 0, 0]}]})",
         {"bad.scene.json", "number overflow", "1e400"}},
        {"a number beyond a float",
         R"({"objects": [{"name": "M", "position": [1e39, 0, 0]}]})",
         {"M: position", "expected a finite"}},
        {"a scale beyond a float", R"({"objects": [{"name": "M", "scale": 1e39}]})", {"M: scale", "expected a finite"}},
        {"an integer beyond int", R"({"objects": [{"name": "M", "layer": 1e12}]})", {"M: layer", "out of range"}},
        {"a name that is not a string",
         R"({"objects": [{"name": 5}]})",
         {"bad.scene.json", "name", "needs a \"name\""}},
        {"a prefab instance's name that is not a string",
         R"({"objects": [{"prefab": "x", "name": [1]}]})",
         {"bad.scene.json"}},
        {"arrays nested 70,000 deep",
         "{\"objects\": [{\"name\": \"M\", \"position\": " + nested("[", "1", "]", 70000) + "}]}",
         {"bad.scene.json", "nested deeper"}},
        {"children nested 12,000 deep",
         "{\"objects\": [" + nested("{\"name\": \"M\", \"children\": [", "{\"name\": \"L\"}", "]}", 12000) + "]}",
         {"bad.scene.json", "nested deeper"}},
        {"children nested 90 deep (shallow JSON, deep objects)",
         "{\"objects\": [" + nested("{\"name\": \"M\", \"children\": [", "{\"name\": \"L\"}", "]}", 90) + "]}",
         {"M/M/M", "children", "objects nested deeper than 64"}},
        {"an over-long sprite path",
         R"({"objects": [{"name": "M", "components": [{"type": "Holder", "sprite": ")" + longPath + R"("}]}]})",
         {"M: Holder.sprite", "longer than 1024"}},
        {"an over-long prefab path",
         R"({"objects": [{"prefab": ")" + longPath + R"("}]})",
         {"prefab", "longer than 1024"}},
        {"a prefab path with a long part",
         R"({"objects": [{"prefab": ")" + std::string(300, 'p') + R"("}]})",
         {"prefab", "longer than 255"}},
        {"an absolute sprite path",
         R"({"objects": [{"name": "M", "components": [{"type": "Holder", "sprite": "/usr/share/pixmaps/debian-logo.png"}]}]})",
         {"M: Holder.sprite", "is absolute"}},
        {"a sprite path that climbs out",
         R"({"objects": [{"name": "M", "components": [{"type": "Holder", "sprite": "art/../../../x.png"}]}]})",
         {"M: Holder.sprite", "leaves its folder"}},
        {"an absolute prefab path", R"({"objects": [{"prefab": "/tmp/x"}]})", {"prefab", "is absolute"}},
        {"a prefab path that climbs out", R"({"objects": [{"prefab": "a/../../b"}]})", {"prefab", "leaves its folder"}},
    };
    for (const Case& c : cases) {
        host::testing::World w;
        // Declared inside the loop but still one type; it is registered anew because every pass
        // has its own World. The parameter c of describe hides the loop's c.
        struct Holder : Component {
            AssetRef<Sprite> sprite;
            static void describe(ClassInfo<Holder>& c) { c.field("sprite", &Holder::sprite); }
        };
        w.registerClass<Holder>("Holder");
        std::string file = w.dataDir.path() + "/bad.scene.json";
        std::ofstream(file) << c.scene;
        std::string error;
        EXPECT_FALSE(w.loadSceneFile(file, &error)) << c.what;
        for (const char* m : c.mustMention)
            EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error.substr(0, 300);
        // The long paths have 5000 letters, so a message that quoted one in full would break this
        // bound. For the same reason the check above prints only the first 300 characters.
        EXPECT_LT(error.size(), 600u) << c.what << ": the message stays one short line";
        EXPECT_EQ(w.engine.scenes().activeSceneName(), "Untitled") << "a failed load changes nothing";
    }
}

// Content that is well formed but would run away: each load is refused with one
// line, quickly, instead of reading or building for ever.
TEST(ContentErrors, RunawayContentIsRefusedAtTheLoad) {
    // Declared outside the loop because every World below reads its prefabs from this folder, so
    // it has to outlive them all.
    host::testing::TempDir content;
    namespace fs = std::filesystem;
    fs::create_directories(content.path() + "/prefabs/fan");
    // 25 prefabs, each holding two copies of the next: 2^25 objects.
    for (int i = 0; i < 25; ++i) {
        // Prefabs p0 to p23 each name the next one and p24 holds two plain leaves, which makes
        // 33,554,432 leaves. The tree is only 26 objects deep, well under the depth limit of 64,
        // so it is the limit on the number of objects that must stop it.
        std::string next = i < 24 ? R"({"prefab": "fan/p)" + std::to_string(i + 1) + R"("})" : R"({"name": "Leaf"})";
        std::ofstream(content.path() + "/prefabs/fan/p" + std::to_string(i) + ".prefab.json")
            << R"({"name": "P", "children": [)" + next + ", " + next + "]}";
    }
    std::string many;
    // The comma goes before every entry but the first, which keeps the list valid JSON; the load
    // must fail on the count of 3000 and not on syntax.
    for (int i = 0; i < 3000; ++i) many += std::string(i ? "," : "") + R"({"type": "Probe"})";
    struct Case {
        const char* what;
        std::string scene;  // empty: the scene file is a link to /dev/zero
        std::vector<const char*> mustMention;
    };
    const Case cases[] = {
        {"prefab fan-out", R"({"objects": [{"prefab": "fan/p0"}]})", {"more than 100000 objects"}},
        {"thousands of components",
         R"({"objects": [{"name": "M", "components": [)" + many + "]}]}",
         {"M: components", "more than 128 on one object"}},
        {"a link to a device", "", {"bad.scene.json", "not a regular file"}},
    };
    for (const Case& c : cases) {
        host::testing::World w(content.path());
        probe::registerProbe(w);
        std::string file = w.dataDir.path() + "/bad.scene.json";
        // Reading /dev/zero never reaches an end, so the loader has to look at the kind of file
        // before reading it; otherwise this row would not finish. create_symlink throws if the
        // path already exists, so nothing may be written there first.
        if (c.scene.empty())
            fs::create_symlink("/dev/zero", file);
        else
            std::ofstream(file) << c.scene;
        std::string error;
        EXPECT_FALSE(w.loadSceneFile(file, &error)) << c.what;
        for (const char* m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(w.engine.scenes().activeSceneName(), "Untitled") << c.what;
    }
}

// Scene names of the build list name files inside the scenes folder.
TEST(ContentErrors, BuildListNamesStayInsideTheScenesFolder) {
    // These cover climbing out directly, an absolute path, climbing out after entering a folder,
    // and an empty name.
    for (const char* name : {"../escape", "/etc/passwd", "a/../../b", ""}) {
        host::testing::TempDir content;
        std::filesystem::create_directories(content.path() + "/scenes");
        // For the first name this writes {"scenes":["Start","../escape"]}. Start is a valid name
        // with a scene file of its own, so the refusal has to come from the second entry.
        std::ofstream(content.path() + "/build.json") << nlohmann::json({{"scenes", {"Start", name}}}).dump();
        std::ofstream(content.path() + "/scenes/Start.scene.json") << R"({"objects": []})";
        host::testing::World w(content.path());
        std::string error;
        EXPECT_FALSE(w.loader.readBuildList(error)) << name;
        EXPECT_NE(error.find("build.json: scenes: the scene name"), std::string::npos) << error;
    }
}

}  // namespace
