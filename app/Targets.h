#pragma once
// Finding scene objects and screen points from scenario target words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Engine.h"

namespace app {

struct Target {
    host::Object* object = nullptr;   // for object targets
    std::optional<host::Vec2> point;  // for x,y targets (screen pixels, origin bottom left)
};

// Resolves `word`; false with `error` when it names nothing.
bool resolveTarget(host::Engine& engine, const std::string& word, Target& out, std::string& error);
// All objects a target form matches, in hierarchy order (no [n] suffix).
std::vector<host::Object*> matchTargets(host::Engine& engine, const std::string& form, std::string& error);
// The screen point (pixels, origin bottom left) of an object: its rect's
// centre for UI objects, its position otherwise.
std::optional<host::Vec2> screenPointOf(host::Engine& engine, host::Object& o);
// Reference pixels from the top left of the 1920x1080 picture -> screen pixels.
host::Vec2 referenceToScreen(host::Engine& engine, host::Vec2 reference);

// A property an expectation can read of an object: its name (a name ending in
// ':' takes the rest of the word, as in "field:Class.name"), the form of an
// expectation of it, and how it is read: `value` straight off the object, or
// `read`, which may fail (with `error`) and sees the whole property word.
struct ObjectProperty {
    std::string_view name;
    std::string_view usage;
    nlohmann::json (*value)(host::Object& o);
    bool (*read)(host::Object& o, const std::string& property, nlohmann::json& value, std::string& error) = nullptr;
};
const std::vector<ObjectProperty>& objectProperties();
// The entry for a property word; nullptr when there is none.
const ObjectProperty* findProperty(const std::string& property);

// The value of a property of an object as text, for expectations and print.
bool readProperty(host::Engine& engine, host::Object& o, const std::string& property, nlohmann::json& value,
                  std::string& error);
std::string describeObject(host::Object& o);

}  // namespace app
