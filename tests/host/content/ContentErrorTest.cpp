#include <gtest/gtest.h>

#include <fstream>

#include "../core/Probe.h"

using namespace host;

namespace {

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
        {"unknown component", R"({"objects": [{"name": "Menu", "components": [{"type": "Prob"}]}]})",
         {"bad.scene.json", "Menu", "unknown component 'Prob'"}},
        {"wrong type", R"({"objects": [{"name": "M", "components": [{"type": "Probe", "count": "three"}]}]})",
         {"M", "Probe.count", "expected int"}},
        {"bad reference", R"({"objects": [{"name": "M", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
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
        std::ofstream(file) << c.scene;
        std::string error;
        EXPECT_FALSE(w.loadSceneFile(file, &error)) << c.what;
        for (const char* m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(w.engine.scenes().activeSceneName(), "Untitled") << "a failed load changes nothing";
    }
}

TEST(ContentErrors, MissingAssetNamesThePath) {
    host::testing::World w;
    struct Holder : Component {
        AssetRef<Sprite> sprite;
        static void describe(ClassInfo<Holder>& c) { c.field("sprite", &Holder::sprite); }
    };
    w.registerClass<Holder>("Holder");
    std::string file = w.dataDir.path() + "/bad.scene.json";
    std::ofstream(file) << R"({"objects": [{"name": "Logo", "components": [{"type": "Holder", "sprite": "art/none.png"}]}]})";
    std::string error;
    EXPECT_FALSE(w.loadSceneFile(file, &error));
    EXPECT_NE(error.find("Logo: Holder.sprite: missing asset 'art/none.png'"), std::string::npos) << error;
}

}  // namespace
