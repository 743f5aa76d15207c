#pragma once
// Animation clips and animator controllers: content files read through the
// asset catalog (kinds "animclip" and "animcontroller").
//
// A clip, content/anim/NAME.clip.json (// and /* */ comments allowed):
//
//   {
//     "length": 1.0,                  // seconds; default: the last key or event time
//     "wrap": "loop",                 // "once" (default), "loop" or "pingpong"
//     "tracks": [
//       {"path": "", "property": "localRotationZ", "keys": [[0, 0], [0.5, 12], [1, 0]]},
//       {"path": "Notes/Note1", "property": "localPosition", "keys": [[0, [0, 0]], [1, [0, 40]]]},
//       {"path": "Notes", "property": "alpha", "component": "Image", "keys": [[0, 0], [0.3, 1]]},
//       {"path": "Mouth", "property": "sprite", "keys": [[0, "art/rooms/open.png"], [0.5, null]]},
//       {"path": "Notes", "property": "active", "keys": [[0, true], [0.9, false]]}
//     ],
//     "events": [{"time": 1.0, "method": "End"}, {"time": 0.5, "method": "Add", "arg": 3}]
//   }
//
// `path` is a child path of names relative to the animated object ("" is the
// object itself). Properties: localPosition, localScale (values [x, y] or
// [x, y, z]; a scale may also be one number for all three), their single
// axes localPosition.x/.y/.z and localScale.x/.y/.z, localRotationZ
// (degrees), alpha (the alpha of the "color" field of the first component
// that has one, or of `component`), sprite (the "sprite" field likewise; a
// path in the content folder or null) and active. Numbers interpolate
// linearly between keys; sprite and active hold each key's value until the
// next. Events call the method by name on every component of the animated
// object that has it, with the optional int, float or string `arg`.
//
// A controller, content/anim/NAME.controller.json:
//
//   {
//     "parameters": {"Click": 0, "Open": "trigger", "Flying": false},
//     "states": [
//       {"name": "Idle", "clip": "anim/juicer/Idle.clip.json"},
//       {"name": "Spin", "clip": "anim/juicer/Spin.clip.json", "speed": 1.5},
//       {"name": "Hold"}                                    // no clip: nothing moves
//     ],
//     "default": "Idle",                                    // default: the first state
//     "transitions": [
//       {"from": "Idle", "to": "Spin", "when": {"param": "Click", "equals": 1}},
//       {"from": "Any", "to": "Hold", "trigger": "Open"},
//       {"from": "Spin", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}
//     ]
//   }
//
// Parameters are ints (a number), bools (true/false) or triggers ("trigger").
// A condition compares a parameter with "equals", "notEquals", "greater" or
// "less"; "when" may also be a list of conditions, all of which must hold.
// A transition with an exit time also waits until the state has played that
// many lengths of its clip (default 1). "Any" transitions never lead back into
// the current state.
//
// Every mistake fails the load with the file and the track, event, state or
// transition named.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"

namespace host {

class AssetCatalog;

enum class WrapMode { Once, Loop, PingPong };
std::span<const char* const> enumNames(WrapMode);

enum class AnimProperty { PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ScaleZ, Alpha, Sprite, Active };
const char* propertyName(AnimProperty p);

// What a track writes: a property of the object at `path` under the animated object.
struct AnimTarget {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::string component;  // alpha and sprite: the class to write; empty: the first that fits
    bool operator==(const AnimTarget&) const = default;
};

struct Keyframe {
    float time = 0;
    float value = 0;          // numbers; active is 0 or 1
    AssetRef<Sprite> sprite;  // sprite tracks; empty for a null key
};

struct AnimationTrack {
    AnimTarget target;
    std::vector<Keyframe> keys;  // in time order, never empty
    // The key whose value holds at `t` (step tracks).
    const Keyframe& stepKey(float t) const;
    float number(float t) const;  // linear between keys, held outside them
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    Value arg;  // null, an int, a float or a string
};

struct AnimationClip : Asset {
    static constexpr const char* kAssetKind = "animclip";
    std::string name;  // "name" in the file, else the file name without ".clip.json"
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    bool loops() const { return wrap != WrapMode::Once && length > 0; }
    // The clip time shown after playing `played` seconds from the start.
    float sampleTime(double played) const;
};

struct AnimatorController : Asset {
    static constexpr const char* kAssetKind = "animcontroller";

    enum class ParamType { Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Int;
        int defaultValue = 0;  // bools and triggers: 0 or 1
    };
    struct State {
        std::string name;
        AssetRef<AnimationClip> clip;  // may be empty
        float speed = 1;
    };
    enum class Compare { Equals, NotEquals, Greater, Less };
    struct Condition {
        int param = -1;
        Compare compare = Compare::Equals;
        int value = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        int trigger = -1;  // parameter index, -1: none
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    int defaultState = 0;
    std::vector<Transition> transitions;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
};

// Reads a clip or a controller from JSON text; `path` names the file in
// messages. Null with `error` set on any mistake. Sprites and clips resolve
// through `catalog`.
std::shared_ptr<AnimationClip> parseAnimationClip(const std::string& text, const std::string& path,
                                                  AssetCatalog& catalog, std::string& error);
std::shared_ptr<AnimatorController> parseAnimatorController(const std::string& text, const std::string& path,
                                                            AssetCatalog& catalog, std::string& error);

// Adds the "animclip" and "animcontroller" loaders to the catalog.
void registerAnimAssets(AssetCatalog& catalog);

}  // namespace host
