/*
 * Lets tests check call order by text: entries have the form "start A", and their position in the
 * list is their order in time. A test registers the class first, then loads scenes and steps
 * frames, and last looks up entries.
 */
#pragma once
// A script that writes its lifecycle moments to a shared journal.
#include <string>
#include <vector>

#include "host/testing/World.h"

namespace probe {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public host::Script {
public:
    std::string label = "?";
    host::Ref<host::Object> target;
    host::Ref<Probe> peer;
    std::vector<host::Ref<host::Object>> others;
    int count = 0;

    void onCreate() override { journal().push_back("create " + label); }
    void onEnable() override { journal().push_back("enable " + label); }
    void onDisable() override { journal().push_back("disable " + label); }
    void onStart() override { journal().push_back("start " + label); }
    void onUpdate() override {
        // Only an update that finds count at 0 is noted, so a count set by content or Add
        // suppresses the entry.
        if (count++ == 0) journal().push_back("update " + label);
    }
    void onDestroy() override { journal().push_back("destroy " + label); }
    void Ping() { journal().push_back("ping " + label); }
    void Add(int n) { count += n; }

    static void describe(host::ClassInfo<Probe>& c) {
        c.field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("others", &Probe::others)
            .field("count", &Probe::count)
            .method("Ping", &Probe::Ping)
            .method("Add", &Probe::Add);
    }
};

inline void registerProbe(host::testing::World& w) {
    w.registerClass<Probe>("Probe");
    // Drops what earlier tests in the process left; called after a load, it would lose that load's
    // create entries.
    journal().clear();
}

// Gives the position of the first match, or -1 if there is none.
inline int indexOf(const std::string& entry) {
    auto& j = journal();
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return int(i);
    return -1;
}

}  // namespace probe
