/*
 * Turns the JSON text of animation clips and animator controllers into checked assets, and answers
 * what a clip or track holds at a given time. Both parsers fill a local asset while their helpers
 * throw ContentError on bad input; the parser catches it and returns null with an error that
 * begins with the path, so no half-read asset is handed out. In a controller, parameters and
 * states must be read before the default and the transitions, which store indexes into them.
 * Sprites and clips named by a file are loaded through the same catalog during the parse. Sampling
 * leans on what the reader enforces: each track has a key, and key times never go down.
 */
#include "host/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "host/content/AssetCatalog.h"
#include "host/content/ContentLoader.h"
#include "host/core/Scene.h"  // ContentLoader.h needs Scene complete

namespace host {

using json = nlohmann::json;

namespace {
// The order must match the WrapMode enumerators, because the clip parser casts a position in this
// array straight to WrapMode.
constexpr std::array<const char*, 3> kWrapNames = {"once", "loop", "pingpong"};
}

std::span<const char* const> enumNames(WrapMode) { return kWrapNames; }

// Gives single-channel names only. A file's "localPosition" or "localScale" has no name here,
// since the reader splits such a track into one per axis.
const char* propertyName(AnimProperty p) {
    switch (p) {
        case AnimProperty::PositionX: return "localPosition.x";
        case AnimProperty::PositionY: return "localPosition.y";
        case AnimProperty::PositionZ: return "localPosition.z";
        case AnimProperty::RotationZ: return "localRotationZ";
        case AnimProperty::ScaleX: return "localScale.x";
        case AnimProperty::ScaleY: return "localScale.y";
        case AnimProperty::ScaleZ: return "localScale.z";
        case AnimProperty::Alpha: return "alpha";
        case AnimProperty::Sprite: return "sprite";
        case AnimProperty::Active: return "active";
    }
    // Reached only for a value outside the enumerators above.
    return "?";
}

// ------------------------------------------------------------- sampling ---

namespace {
// Finds the first key strictly later than t, so a key at exactly t counts as reached. With key
// times 0, 1, 1, 2 and t = 1 it returns the key at 2, and the one before it is the later of the
// two at 1. The binary search needs the times in order.
auto firstKeyAfter(const std::vector<Keyframe>& keys, float t) {
    return std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
}
}  // namespace

// Holds the last key at or before t without blending; a time ahead of the first key gets the first
// key. The list must not be empty.
const Keyframe& AnimationTrack::stepKey(float t) const {
    auto it = firstKeyAfter(keys, t);
    return it == keys.begin() ? keys.front() : *(it - 1);
}

// Blends linearly between the keys around t and holds the end values outside them. Keys (1, 10)
// and (3, 20) at t = 1.5 give 10 + 10 * (0.5 / 2) = 12.5. The list must not be empty.
float AnimationTrack::number(float t) const {
    auto it = firstKeyAfter(keys, t);
    if (it == keys.begin()) return keys.front().value;
    if (it == keys.end()) return keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float span = b.time - a.time;
    // For ordered keys a.time <= t < b.time, so the span is above 0; this keeps the division from
    // ever meeting a zero.
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
}

// Maps the total time played to a time inside the clip; negative input counts as 0. For a length
// of 2 and 3 seconds played, Once gives 2, Loop gives 1, and PingPong gives 4 - 3 = 1 on its way
// back. Loop at exactly the length is already back at 0, while PingPong reaches the end itself.
// The sum stays in double until the last step, so long play loses little precision.
float AnimationClip::sampleTime(double played) const {
    if (length <= 0) return 0;
    double L = length;
    switch (wrap) {
        case WrapMode::Once: return float(std::clamp(played, 0.0, L));
        case WrapMode::Loop: return float(std::fmod(std::max(played, 0.0), L));
        case WrapMode::PingPong: {
            double m = std::fmod(std::max(played, 0.0), 2 * L);
            return float(m <= L ? m : 2 * L - m);
        }
    }
    return 0;
}

// The index found here is what transitions store, so states must not be reordered after parsing.
// Returns -1 when the name is missing.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// -------------------------------------------------------------- reading ---

namespace {

// Call only from inside a parser's try block, where the message gains the file's path. Being
// noreturn, it lets callers use the checked value on the next line.
[[noreturn]] void fail(const std::string& message) { throw ContentError(message); }

// Refusing unknown keys makes a misspelt setting an error at load time instead of one that is
// silently ignored.
void onlyKeys(const json& o, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto& [key, _] : o.items())
        if (std::find_if(allowed.begin(), allowed.end(), [&key = key](const char* a) { return key == a; }) ==
            allowed.end())
            fail(where + "unknown key '" + key + "'");
}

// The pointer goes into `o` and lasts only as long as `o` does, unchanged. A key whose value is
// JSON null still gives a pointer; null means the key is absent.
const json* member(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

float number(const json& v, const std::string& where, const char* what = "number") {
    if (!v.is_number()) fail(where + "expected " + what + ", found " + describeValue(v));
    // Read as double first, so the range test sees the value before it is narrowed to float.
    double d = v.get<double>();
    // Beyond float range the conversion would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > 3.4028234e38)
        fail(where + "expected " + what + ", found " + describeValue(v));
    return float(d);
}

std::string text(const json& v, const std::string& where, const char* what = "string") {
    if (!v.is_string()) fail(where + "expected " + what + ", found " + describeValue(v));
    return v.get<std::string>();
}

// Reports by return value rather than by throwing, because both parsers call it ahead of their try
// block.
bool readJsonText(const std::string& text, const std::string& path, json& out, std::string& error) {
    if (!parseContentJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!out.is_object()) {
        error = path + ": expected a JSON object";
        return false;
    }
    return true;
}

struct PropertySpec {
    const char* name;
    std::vector<AnimProperty> channels;  // more than one: a vector property
};

// Built on the first call and kept, so iterators from separate calls belong to the same vector.
// Channels of a vector property stand in x, y, z order, since readTrack pairs them with the
// value's elements by position.
const std::vector<PropertySpec>& propertySpecs() {
    using P = AnimProperty;
    static const std::vector<PropertySpec> specs = {
        {"localPosition", {P::PositionX, P::PositionY, P::PositionZ}},
        {"localPosition.x", {P::PositionX}},
        {"localPosition.y", {P::PositionY}},
        {"localPosition.z", {P::PositionZ}},
        {"localRotationZ", {P::RotationZ}},
        {"localScale", {P::ScaleX, P::ScaleY, P::ScaleZ}},
        {"localScale.x", {P::ScaleX}},
        {"localScale.y", {P::ScaleY}},
        {"localScale.z", {P::ScaleZ}},
        {"alpha", {P::Alpha}},
        {"sprite", {P::Sprite}},
        {"active", {P::Active}},
    };
    return specs;
}

std::string knownProperties() {
    std::string s;
    for (auto& p : propertySpecs()) s += (s.empty() ? "" : ", ") + std::string(p.name);
    return s;
}

// One track of the file; vector properties become one track per axis.
void readTrack(const json& t, const std::string& where, const json* length, AssetCatalog& catalog,
               std::vector<AnimationTrack>& out) {
    // Checks the track's shape before its keys and appends to `out` only at the very end.
    if (!t.is_object()) fail(where + ": expected {\"path\", \"property\", \"keys\"}, found " + describeValue(t));
    std::string path = t.contains("path") ? text(t["path"], where + ": path: ") : std::string();
    // The "?" stands in for a missing or non-string property, so that messages can already name
    // the track before the property itself has been checked.
    std::string prop = t.contains("property") && t["property"].is_string() ? t["property"].get<std::string>() : "?";
    std::string at = where + " (\"" + path + "\" " + prop + "): ";
    onlyKeys(t, {"path", "property", "component", "keys"}, at);
    if (!t.contains("property")) fail(at + "a track needs a \"property\"");
    // Called only for its type check: a non-string property has become "?" above, and this reports
    // the real cause before the lookup fails on it.
    text(t["property"], at + "property: ");
    auto spec = std::find_if(propertySpecs().begin(), propertySpecs().end(),
                             [&](const PropertySpec& p) { return prop == p.name; });
    if (spec == propertySpecs().end()) fail(at + "unknown property '" + prop + "' (known: " + knownProperties() + ")");
    // The first channel is enough to tell the properties apart from here on: ScaleX together with
    // `isVector` means the whole scale, and Alpha or Sprite occur only alone.
    AnimProperty first = spec->channels.front();
    bool isVector = spec->channels.size() > 1;
    bool isScale = first == AnimProperty::ScaleX;

    std::string component;
    if (const json* c = member(t, "component")) {
        if (first != AnimProperty::Alpha && first != AnimProperty::Sprite)
            fail(at + "\"component\" is only for alpha and sprite tracks");
        component = text(*c, at + "component: ");
    }

    const json* keys = member(t, "keys");
    if (!keys || !keys->is_array() || keys->empty()) fail(at + "a track needs a non-empty list of \"keys\"");

    // Vectors: the axes the first key gives (2 or 3); a bare scale number sets all three.
    size_t axes = 1;
    bool bareScale = false;
    if (isVector) {
        const json& v0 = (*keys)[0];
        // The size test comes first because the key has not been checked yet. A first key [0, [1,
        // 2]] gives two axes, and [0, 1.5] on localScale gives a bare scale. Other shapes leave 0
        // axes, which no later value can match, so the loop below fails on key 0 with a proper
        // message.
        if (v0.is_array() && v0.size() == 2 && v0[1].is_array())
            axes = v0[1].size();
        else if (isScale && v0.is_array() && v0.size() == 2 && v0[1].is_number())
            bareScale = true, axes = 3;
        else
            axes = 0;  // reported with the key below
    }
    // A vector gets all three tracks here even when its keys have two axes; the unused z track is
    // cut off after the loop.
    std::vector<AnimationTrack> made(isVector ? 3 : 1);
    for (size_t c = 0; c < made.size(); ++c) made[c].target = {path, spec->channels[c], component};

    // Starts below any allowed time, so a first key at 0 passes.
    float last = -1;
    for (size_t k = 0; k < keys->size(); ++k) {
        const json& key = (*keys)[k];
        std::string kat = at + "keys[" + std::to_string(k) + "]: ";
        if (!key.is_array() || key.size() != 2) fail(kat + "expected [time, value], found " + describeValue(key));
        float time = number(key[0], kat + "time: ", "a time in seconds");
        if (time < 0) fail(kat + "time " + describeValue(key[0]) + " is below 0");
        // Equal times are accepted and make a jump: with keys [1, 0] and [1, 5] the value is 5
        // from time 1 on.
        if (time < last) fail(kat + "time " + describeValue(key[0]) + " comes before the key ahead of it");
        // The clip parser has checked that the length is a number before it reads tracks, so get
        // cannot throw here. The small margin allows for rounding. Without a length in the file
        // there is no limit, and the length is later taken from the keys.
        if (length && time > float(length->get<double>()) + 1e-6f)
            fail(kat + "time " + describeValue(key[0]) + " is after the clip's length");
        last = time;
        const json& v = key[1];
        if (isVector) {
            if (bareScale) {
                float s = number(v, kat, "a number (every key of this track is one number)");
                for (auto& m : made) m.keys.push_back({time, s, nullptr});
            } else {
                // Each key must have as many axes as the first one, so the tracks made from it
                // keep the same number of keys at the same times.
                if (!v.is_array() || (v.size() != 2 && v.size() != 3) || v.size() != axes)
                    fail(kat + "expected [x, y] or [x, y, z] like the first key, found " + describeValue(v));
                for (size_t a = 0; a < axes; ++a) made[a].keys.push_back({time, number(v[a], kat), nullptr});
            }
            continue;
        }
        Keyframe kf{time, 0, nullptr};
        switch (first) {
            case AnimProperty::Active:
                if (!v.is_boolean()) fail(kat + "expected true or false, found " + describeValue(v));
                // Stored as 1 or 0 so that on/off tracks can share the number field.
                kf.value = v.get<bool>() ? 1.0f : 0.0f;
                break;
            case AnimProperty::Sprite:
                // A null value is a valid key, one that shows no sprite; the key's pointer simply
                // stays null.
                if (!v.is_null()) {
                    std::string spritePath = text(v, kat, "a sprite path or null");
                    std::string error;
                    // The path is tested before the catalog gets it, so a path that leaves the
                    // content folder is refused without a load.
                    if (!isInsidePath(spritePath, error))
                        fail(kat + "sprite path '" + shortened(spritePath) + "' " + error);
                    // The cast also gives null for an asset that is not a Sprite, so the one check
                    // below covers both cases.
                    kf.sprite = std::dynamic_pointer_cast<const Sprite>(catalog.load("sprite", spritePath, error));
                    if (!kf.sprite) fail(kat + "sprite '" + spritePath + "': " + error);
                }
                break;
            default: kf.value = number(v, kat); break;
        }
        made[0].keys.push_back(kf);
    }
    // With two axes this drops the z track, so the clip leaves z alone. A bare scale number has
    // three axes and keeps all of them.
    if (isVector) made.resize(axes);
    for (auto& m : made) out.push_back(std::move(m));
}

// Reads one event without regard to its neighbours: events may stand in any order in the file, and
// the clip parser checks them against the length and sorts them.
void readEvent(const json& e, const std::string& where, AnimationEvent& out) {
    if (!e.is_object()) fail(where + ": expected {\"time\", \"method\"}, found " + describeValue(e));
    std::string method = e.contains("method") && e["method"].is_string() ? e["method"].get<std::string>() : "?";
    std::string at = where + " (" + method + "): ";
    onlyKeys(e, {"time", "method", "arg"}, at);
    if (!e.contains("time") || !e.contains("method")) fail(at + "an event needs \"time\" and \"method\"");
    out.time = number(e["time"], at + "time: ", "a time in seconds");
    if (out.time < 0) fail(at + "time is below 0");
    out.method = text(e["method"], at + "method: ");
    if (out.method.empty()) fail(at + "method is empty");
    // An absent "arg" leaves the event's default, while true/false, lists and objects are refused.
    if (const json* a = member(e, "arg")) {
        if (!a->is_null() && !a->is_number() && !a->is_string())
            fail(at + "arg: expected an int, a float or a string, found " + describeValue(*a));
        out.arg = *a;
    }
}

std::string clipName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    // The longer ending must be tried first: "anims/walk.clip.json" becomes "walk", where ".json"
    // alone would leave "walk.clip". A file called just ".json" keeps its name, so the result is
    // not empty.
    for (const char* ext : {".clip.json", ".json"})
        if (name.size() > std::strlen(ext) && name.ends_with(ext))
            return name.substr(0, name.size() - std::strlen(ext));
    return name;
}

}  // namespace

std::shared_ptr<AnimationClip> parseAnimationClip(const std::string& source, const std::string& path,
                                                  AssetCatalog& catalog, std::string& error) {
    json doc;
    if (!readJsonText(source, path, doc, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->path = path;
    try {
        onlyKeys(doc, {"name", "length", "wrap", "tracks", "events"}, "");
        clip->name = doc.contains("name") ? text(doc["name"], "name: ") : clipName(path);
        // Points into `doc`, or is null when the file gives no length. That choice decides whether
        // times are checked against the length or the length is worked out from them.
        const json* length = member(doc, "length");
        if (length) {
            clip->length = number(*length, "length: ", "a length in seconds");
            if (clip->length < 0) fail("length is below 0");
        }
        if (const json* w = member(doc, "wrap")) {
            std::string wrap = text(*w, "wrap: ", "\"once\", \"loop\" or \"pingpong\"");
            auto it = std::find(kWrapNames.begin(), kWrapNames.end(), wrap);
            if (it == kWrapNames.end()) fail("wrap: unknown wrap mode '" + wrap + "' (once, loop, pingpong)");
            clip->wrap = WrapMode(it - kWrapNames.begin());
        }
        if (const json* tracks = member(doc, "tracks")) {
            if (!tracks->is_array()) fail("tracks: expected a list, found " + describeValue(*tracks));
            for (size_t i = 0; i < tracks->size(); ++i)
                readTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", length, catalog, clip->tracks);
        }
        if (const json* events = member(doc, "events")) {
            if (!events->is_array()) fail("events: expected a list, found " + describeValue(*events));
            for (size_t i = 0; i < events->size(); ++i) {
                AnimationEvent ev;
                std::string where = "events[" + std::to_string(i) + "]";
                readEvent((*events)[i], where, ev);
                if (length && ev.time > clip->length + 1e-6f)
                    fail(where + " (" + ev.method + "): time is after the clip's length");
                clip->events.push_back(std::move(ev));
            }
        }
        // Takes the latest key or event: tracks ending at 1.5 and an event at 2 give a length of
        // 2. Looking at the last key is enough because key times never go down, and back() is
        // valid because a track without keys has been refused.
        if (!length) {
            for (auto& t : clip->tracks) clip->length = std::max(clip->length, t.keys.back().time);
            for (auto& e : clip->events) clip->length = std::max(clip->length, e.time);
        }
        // Must follow the step above, which may have just set the length. Without a length there
        // is no period to repeat over; a clip that plays once may have length 0 and is then a
        // single pose.
        if (clip->wrap != WrapMode::Once && clip->length <= 0) fail("a looping clip needs a length above 0");
        // The stable sort keeps events with equal times in the order of the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } catch (const ContentError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    return clip;
}

// ------------------------------------------------------------ controller ---

namespace {

using Ctl = AnimatorController;

// Turns a state's name into its index. With `allowAny`, "Any" gives -1 and stands for every state,
// even if a state bears that name; without it, "Any" is looked up like other names.
int stateIndex(const Ctl& c, const json& v, const std::string& at, const char* key, bool allowAny) {
    std::string name = text(v, at + key + ": ", "a state name");
    if (allowAny && name == "Any") return -1;
    int i = c.findState(name);
    if (i < 0) fail(at + key + ": no state named '" + name + "'");
    return i;
}

// Needs the controller's parameters to be complete, as it stores an index and picks the allowed
// operators and value type from the declared type.
Ctl::Condition readCondition(const Ctl& c, const json& v, const std::string& at) {
    if (!v.is_object())
        fail(at + "expected {\"param\", \"equals\" | \"notEquals\" | \"greater\" | \"less\"}, found " +
             describeValue(v));
    onlyKeys(v, {"param", "equals", "notEquals", "greater", "less"}, at);
    if (!v.contains("param")) fail(at + "a condition needs \"param\"");
    std::string name = text(v["param"], at + "param: ", "a parameter name");
    Ctl::Condition cond;
    cond.param = c.findParameter(name);
    if (cond.param < 0) fail(at + "parameter '" + name + "' is not declared");
    const auto& p = c.parameters[size_t(cond.param)];
    if (p.type == Ctl::ParamType::Trigger) fail(at + "parameter '" + name + "' is a trigger; use \"trigger\"");
    static const std::pair<const char*, Ctl::Compare> ops[] = {{"equals", Ctl::Compare::Equals},
                                                               {"notEquals", Ctl::Compare::NotEquals},
                                                               {"greater", Ctl::Compare::Greater},
                                                               {"less", Ctl::Compare::Less}};
    // All four operators are tried and counted instead of stopping at the first, so a condition
    // with two of them is refused just like one with none.
    int found = 0;
    for (auto& [key, op] : ops) {
        const json* x = member(v, key);
        if (!x) continue;
        ++found;
        cond.compare = op;
        if (p.type == Ctl::ParamType::Bool) {
            if (op == Ctl::Compare::Greater || op == Ctl::Compare::Less)
                fail(at + "bool parameter '" + name + "' compares only with equals or notEquals");
            if (!x->is_boolean()) fail(at + key + ": expected true or false, found " + describeValue(*x));
            cond.value = x->get<bool>() ? 1 : 0;
        } else {
            // A number written as 3.0 is not an integer to the JSON library and is refused here.
            if (!x->is_number_integer()) fail(at + key + ": expected an int, found " + describeValue(*x));
            cond.value = x->get<int>();
        }
    }
    if (found != 1) fail(at + "a condition needs exactly one of equals, notEquals, greater, less");
    return cond;
}

}  // namespace

std::shared_ptr<AnimatorController> parseAnimatorController(const std::string& source, const std::string& path,
                                                            AssetCatalog& catalog, std::string& error) {
    json doc;
    if (!readJsonText(source, path, doc, error)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    try {
        onlyKeys(doc, {"parameters", "states", "default", "transitions"}, "");
        if (const json* params = member(doc, "parameters")) {
            if (!params->is_object()) fail("parameters: expected {\"name\": default}, found " + describeValue(*params));
            // The JSON library keeps object members sorted by key, so parameter indexes follow the
            // names' order and not that of the file.
            for (auto& [name, v] : params->items()) {
                Ctl::Parameter p;
                p.name = name;
                // The default's JSON type decides the parameter's type: true makes a Bool of 1, 3
                // an Int of 3, and the text "trigger" a Trigger. A fraction such as 2.5 is
                // refused.
                if (v.is_boolean())
                    p.type = Ctl::ParamType::Bool, p.defaultValue = v.get<bool>() ? 1 : 0;
                else if (v.is_number_integer())
                    p.type = Ctl::ParamType::Int, p.defaultValue = v.get<int>();
                else if (v == "trigger")
                    p.type = Ctl::ParamType::Trigger;
                else
                    fail("parameters: " + name + ": expected an int, true/false or \"trigger\", found " +
                         describeValue(v));
                c->parameters.push_back(p);
            }
        }
        const json* states = member(doc, "states");
        if (!states || !states->is_array() || states->empty())
            fail("states: a controller needs a non-empty list of states");
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string where = "states[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                fail(where + ": expected {\"name\", \"clip\", \"speed\"}, found " + describeValue(s));
            Ctl::State st;
            st.name = s["name"].get<std::string>();
            std::string at = where + " (" + st.name + "): ";
            onlyKeys(s, {"name", "clip", "speed"}, at);
            // Compared with the states read so far, before this one is added. Transitions refer to
            // states by name, so a second one of the same name could not be reached.
            if (c->findState(st.name) >= 0) fail(at + "a second state with this name");
            // A missing or null clip is allowed and leaves the state without one.
            if (const json* clip = member(s, "clip"); clip && !clip->is_null()) {
                std::string clipPath = text(*clip, at + "clip: ", "a clip path");
                std::string clipError;
                if (!isInsidePath(clipPath, clipError))
                    fail(at + "clip path '" + shortened(clipPath) + "' " + clipError);
                // This may parse the clip file, and its sprites, while the controller is still
                // being read; an error from there is passed on inside this state's message.
                st.clip = std::dynamic_pointer_cast<const AnimationClip>(catalog.load("animclip", clipPath, clipError));
                if (!st.clip) fail(at + "clip '" + clipPath + "': " + clipError);
            }
            if (const json* speed = member(s, "speed")) {
                st.speed = number(*speed, at + "speed: ");
                // A speed of 0 is accepted.
                if (st.speed < 0) fail(at + "speed is below 0");
            }
            c->states.push_back(std::move(st));
        }
        // Resolved only after all states are in, so the name may be that of any of them.
        if (const json* d = member(doc, "default")) c->defaultState = stateIndex(*c, *d, "", "default", false);
        if (const json* ts = member(doc, "transitions")) {
            if (!ts->is_array()) fail("transitions: expected a list, found " + describeValue(*ts));
            for (size_t i = 0; i < ts->size(); ++i) {
                const json& t = (*ts)[i];
                std::string where = "transitions[" + std::to_string(i) + "]";
                if (!t.is_object()) fail(where + ": expected {\"from\", \"to\", ...}, found " + describeValue(t));
                // Only for the wording of messages; stateIndex checks the real types below.
                auto name = [&](const char* k) {
                    return t.contains(k) && t[k].is_string() ? t[k].get<std::string>() : std::string("?");
                };
                std::string at = where + " (" + name("from") + " -> " + name("to") + "): ";
                onlyKeys(t, {"from", "to", "trigger", "when", "hasExitTime", "exitTime"}, at);
                if (!t.contains("from") || !t.contains("to")) fail(at + "a transition needs \"from\" and \"to\"");
                Ctl::Transition tr;
                // Only the start of a transition may be "Any"; its target must be a real state.
                tr.from = stateIndex(*c, t["from"], at, "from", true);
                tr.to = stateIndex(*c, t["to"], at, "to", false);
                if (const json* trig = member(t, "trigger")) {
                    std::string pn = text(*trig, at + "trigger: ", "a trigger name");
                    tr.trigger = c->findParameter(pn);
                    if (tr.trigger < 0) fail(at + "trigger '" + pn + "' is not declared");
                    if (c->parameters[size_t(tr.trigger)].type != Ctl::ParamType::Trigger)
                        fail(at + "parameter '" + pn + "' is not a trigger");
                }
                if (const json* when = member(t, "when")) {
                    // "when" may be a list or a single condition. An empty list adds nothing, so
                    // it does not satisfy the check for a cause below.
                    if (when->is_array()) {
                        for (size_t k = 0; k < when->size(); ++k)
                            tr.conditions.push_back(
                                readCondition(*c, (*when)[k], at + "when[" + std::to_string(k) + "]: "));
                    } else {
                        tr.conditions.push_back(readCondition(*c, *when, at + "when: "));
                    }
                }
                if (const json* h = member(t, "hasExitTime")) {
                    if (!h->is_boolean()) fail(at + "hasExitTime: expected true or false, found " + describeValue(*h));
                    tr.hasExitTime = h->get<bool>();
                }
                // Read after "hasExitTime" on purpose: giving an exit time turns the flag on, even
                // where the file sets it to false.
                if (const json* e = member(t, "exitTime")) {
                    tr.exitTime = number(*e, at + "exitTime: ");
                    if (tr.exitTime < 0) fail(at + "exitTime is below 0");
                    tr.hasExitTime = true;
                }
                // Without one of these three the transition would have nothing to wait for.
                if (tr.trigger < 0 && tr.conditions.empty() && !tr.hasExitTime)
                    fail(at + "a transition needs a trigger, a condition (\"when\") or an exit time");
                c->transitions.push_back(std::move(tr));
            }
        }
    } catch (const ContentError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    return c;
}

// --------------------------------------------------------------- loaders ---

namespace {
// Reads the bytes unchanged. Existence is looked up only after opening has failed, to tell a
// missing file from an unreadable one. An empty file counts as read, and the JSON parser then
// judges it.
bool readFileText(const std::string& full, const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = std::filesystem::exists(full) ? path + ": cannot be read" : "missing asset '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

// The loaders hold the catalog by reference, because clips load sprites and controllers load clips
// through it; it must stay in place as long as they can be called.
void registerAnimAssets(AssetCatalog& catalog) {
    catalog.addLoader(AnimationClip::kAssetKind,
                      [&catalog](const std::string& full, const std::string& path,
                                 std::string& error) -> std::shared_ptr<const Asset> {
                          std::string source;
                          if (!readFileText(full, path, source, error)) return nullptr;
                          return parseAnimationClip(source, path, catalog, error);
                      });
    catalog.addLoader(AnimatorController::kAssetKind,
                      [&catalog](const std::string& full, const std::string& path,
                                 std::string& error) -> std::shared_ptr<const Asset> {
                          std::string source;
                          if (!readFileText(full, path, source, error)) return nullptr;
                          return parseAnimatorController(source, path, catalog, error);
                      });
}

}  // namespace host
