/*
 * Turns the JSON files of the content folder into objects: a scene is read into a Scene the caller
 * supplies, a prefab into a detached tree that the loader keeps and copies for each instance. One
 * ReadPass reads one file, building objects and components first and setting component fields and
 * instance overrides once the whole tree stands. Prefabs load on demand in the middle of another
 * read, so the pass and the loader call each other recursively, and the loader's list of prefabs
 * in progress catches cycles. Mistakes inside a pass travel as ContentError; readFile() turns them
 * into false with `error` set, while prefab() lets them through to its caller.
 */
#include "host/content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "host/core/Engine.h"

namespace host {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string describeParseError(const std::string& text, const json::parse_error& e) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < std::min(e.byte > 0 ? e.byte - 1 : 0, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    std::string what = e.what();
    // The library's message opens with its own id and position; cutting to "syntax error" avoids
    // giving the position twice.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    return "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
}

namespace {

// Deeper JSON would make the recursive walks over a value (building, copying,
// printing, destroying objects) run out of stack.
constexpr int kMaxJsonDepth = 200;
// Objects inside objects, through children and prefab instances.
constexpr int kMaxObjectDepth = 64;
// One file makes at most this many objects, prefab instances included (the
// largest room makes a few thousand): prefabs that each hold two copies of the
// next would otherwise double the count at every level.
constexpr size_t kMaxObjectsPerLoad = 100000;
// Components on one object (the busiest real object has 10).
constexpr size_t kMaxComponentsPerObject = 128;
// A scene or prefab file larger than this is not content (the largest is 72 KB).
constexpr std::uintmax_t kMaxContentFileBytes = 16u << 20;

// Thrown out of the parser callback to abandon a parse. It is a type of its own so that the
// handlers can tell the depth limit from the library's errors.
struct TooDeep {};

}  // namespace

// `out` is assigned only when the whole text has parsed, so a failure leaves its earlier value
// alone. The messages carry no file name; readJsonFile() puts it in front.
bool parseContentJson(const std::string& text, json& out, std::string& error) {
    auto depthLimit = [](int depth, json::parse_event_t, json&) {
        // The callback runs while the parser is still reading, so the throw ends the parse before
        // a deeper value is built. Returning true keeps the value.
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out = json::parse(text, depthLimit, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        error = describeParseError(text, e);
        return false;
    } catch (const TooDeep&) {
        error = "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    } catch (const json::exception& e) {
        // A number beyond the range of a double, for one.
        std::string what = e.what();
        // Drops the bracketed id the library puts in front, so "[json.exception.out_of_range.406]
        // number overflow" becomes "number overflow".
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error = what;
        return false;
    }
    return true;
}

namespace {

bool readJsonFile(const std::string& file, json& out, std::string& error) {
    // A device or a folder under a content name (a link to /dev/zero, say)
    // would be read for ever; only a regular file of a sane size is content.
    std::error_code ec;
    auto status = fs::status(file, ec);
    // A path that does not exist passes this test and is reported by the failed open below.
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        error = shortened(file) + ": not a regular file";
        return false;
    }
    // A size that cannot be determined is no error here; the open decides. Exactly 16 MB still
    // passes, and the shift by 20 turns the byte limit back into the 16 shown in the message.
    if (auto size = fs::file_size(file, ec); !ec && size > kMaxContentFileBytes) {
        error = shortened(file) + ": larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shortened(file) + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parseContentJson(ss.str(), out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

// The error_code overload keeps a file system error from throwing; it then counts as not existing.
bool fileExists(const std::string& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

// Box2D asserts on numbers it cannot hold (an infinity, or a size whose mass
// overflows): every object that carries a physics component lies within
// kMaxPhysicsUnits of the origin at a scale within that bound, and every
// number of its physics components too. Throws ContentError naming the field.
constexpr double kMaxPhysicsUnits = 1e5;

// Walks lists and objects to every number inside. Strings, bools and null pass, since only numbers
// are limited; NaN and infinities fail whatever the limit, and a value equal to the limit passes.
bool numbersWithin(const json& v, double limit) {
    if (v.is_number()) return std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
    if (v.is_array() || v.is_object()) {
        for (auto& e : v)
            if (!numbersWithin(e, limit)) return false;
    }
    return true;
}

// Follows the base chain, so a class derived from a named one matches too. A null description
// matches nothing.
bool isClass(const ClassDesc* d, std::initializer_list<std::string_view> names) {
    for (; d; d = d->base)
        for (auto n : names)
            if (d->name == n) return true;
    return false;
}

bool isPhysicsClass(const ClassDesc* d) { return isClass(d, {"Collider2D", "Rigidbody2D", "Rigidbody"}); }

// A number of a component's field, or NaN when it has no such number.
double numberField(const Component& c, const ClassDesc* d, std::string_view name, size_t index = 0) {
    // Reads the value back through the field's JSON writer, so one function serves plain numbers
    // and vectors alike. A plain number answers only to index 0; for a vector written as [3, 4],
    // index 1 gives 4.
    for (auto* f : d->allFields()) {
        if (f->name != name) continue;
        json v = f->write(c);
        if (v.is_number()) return index == 0 ? v.get<double>() : std::nan("");
        if (v.is_array() && index < v.size() && v[index].is_number()) return v[index].get<double>();
    }
    return std::nan("");
}

// The scaled shape of a collider: each number of size and offset times the
// object's scale stays in range too (a 1e5 box at a scale of 1e5 has a mass
// and an inertia no float holds).
void checkColliderShape(const Object& o, const Component& c, const ClassDesc* d,
                        const std::function<void(const Object&, const std::string&, const std::string&)>& fail) {
    Vec3 s = o.lossyScale();
    const double scale[2] = {s.x, s.y};
    for (const char* field : {"size", "offset"}) {
        for (size_t i = 0; i < 2; ++i) {
            double v = numberField(c, d, field, i);
            // NaN from numberField() means the class has no such number, and it is skipped. The
            // comparison is negated so that a product that is itself NaN is refused as well. A
            // size of 1000 at a scale of 200 gives 200000 and fails, although both numbers pass on
            // their own.
            if (!std::isnan(v) && !(std::fabs(v * scale[i]) <= kMaxPhysicsUnits))
                fail(o, d->name + "." + field, "times the object's scale, physics takes shapes within ±100000 units");
        }
    }
}

// Checks the values the components really hold, read back after loading, so defaults, prefab
// values and overrides are all covered. It relies on `fail` throwing: the later steps assume that
// the earlier ones passed.
void checkPhysicsNumbers(const Object& o, int depth,
                         const std::function<void(const Object&, const std::string&, const std::string&)>& fail) {
    if (depth > kMaxObjectDepth) return;
    bool physics = false;
    for (auto& c : o.components()) {
        const ClassDesc* d = c->classDesc();
        if (!isPhysicsClass(d)) continue;
        physics = true;
        for (auto* f : d->allFields()) {
            if (!numbersWithin(f->write(*c), kMaxPhysicsUnits))
                fail(o, d->name + "." + f->name, "physics takes finite numbers within ±100000");
        }
    }
    // Position and scale are limited only for objects that carry a physics component themselves;
    // others may lie anywhere. The scale is the lossy one, so a parent's scale counts against its
    // children.
    if (physics) {
        Vec3 p = o.position(), s = o.lossyScale();
        if (!numbersWithin(json::array({s.x, s.y, s.z}), kMaxPhysicsUnits))
            fail(o, "scale", "an object with physics has a scale within ±100000");
        if (!numbersWithin(json::array({p.x, p.y, p.z}), kMaxPhysicsUnits))
            fail(o, "position", "an object with physics lies within 100000 units of the origin");
        // Numbers in range each may still not be together.
        for (auto& c : o.components()) {
            const ClassDesc* d = c->classDesc();
            if (isClass(d, {"Rigidbody2D", "Rigidbody"})) {
                // A name the class does not have reads as NaN and is skipped, so both names can be
                // tried on either kind of body. A drag of 0 passes, -0.1 fails.
                for (const char* field : {"drag", "angularDrag"})
                    if (double v = numberField(*c, d, field); !std::isnan(v) && v < 0)
                        fail(o, d->name + "." + field, "damping is 0 or more");
            }
            if (isClass(d, {"Collider2D"})) checkColliderShape(o, *c, d, fail);
        }
    }
    for (auto& child : o.children()) checkPhysicsNumbers(*child, depth + 1, fail);
}

// A failure while reading one object, with where it happened.
struct Failure {
    std::string objectPath;
    std::string field;
    std::string message;
};

}  // namespace

// One read of one file: builds the objects (pass 1), then sets the fields
// once every object exists, so references may point forward (pass 2).
class ReadPass : public ReadContext {
public:
    ReadPass(ContentLoader& loader, std::string file, bool isPrefab)
        : loader_(loader), file_(std::move(file)), isPrefab_(isPrefab) {}

    // Set by readFile() before building. It stays null while a prefab is read, which makes
    // "template:" references there fail.
    Scene* scene = nullptr;        // for scene files
    // Must be set between build() and setFields(), because reference fields of a prefab resolve
    // from this root.
    Object* prefabRoot = nullptr;  // for prefab files
    // The prefabs this file refers to ("prefab:PATH" fields and prefab instances), in first-use order.
    std::vector<std::string> prefabsUsed;

    // Each path is kept once, at its first use, so prefabsReachedFrom() starts from a list without
    // duplicates.
    void usePrefab(const std::string& path) {
        if (std::find(prefabsUsed.begin(), prefabsUsed.end(), path) == prefabsUsed.end()) prefabsUsed.push_back(path);
    }

    // Builds one object with its subtree and returns it detached. Component fields are only
    // queued, as pointers into `j`, so the parsed JSON must outlive setFields().
    std::unique_ptr<Object> build(const json& j, const std::string& parentPath, int depth = 0) {
        if (!j.is_object()) fail(parentPath, "", "an object must be a JSON object");
        // Prefabs in progress count as levels too. In a scene read on its own, depth 64 is the
        // last allowed; inside a prefab loaded from it, one entry is on the list, so 63 + 1 passes
        // and 64 + 1 fails.
        if (depth + int(loader_.loadingPrefabs_.size()) > kMaxObjectDepth)
            fail(parentPath, "children", "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // Tested before the name, because an instance may leave its name out and keep the
        // prefab's.
        if (j.contains("prefab")) return buildInstance(j, parentPath, depth);
        if (!j.contains("name") || !j["name"].is_string())
            fail(parentPath + "/?", "name", "every object needs a \"name\"");
        std::string name = j["name"].get<std::string>();
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        countObjects(1, path);
        auto o = std::make_unique<Object>(name);
        for (auto& [key, v] : j.items()) {
            if (key == "name" || key == "components" || key == "children") continue;
            applyObjectKey(*o, key, v, path);
        }
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) fail(path, "components", "expected a list");
            if (comps.size() > kMaxComponentsPerObject)
                fail(path, "components", "more than " + std::to_string(kMaxComponentsPerObject) + " on one object");
            for (auto& cj : comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    fail(path, "components", "every component needs a \"type\"");
                std::string type = cj["type"].get<std::string>();
                auto c = engine().registry().create(type);
                if (!c) fail(path, type, "unknown component '" + type + "'");
                Component* raw = o->addComponent(std::move(c));
                // `raw` stays valid although the tree is still being moved about: the object owns
                // the component, and moving a unique_ptr does not move what it points to.
                pending_.push_back({raw, &cj, path});
            }
        }
        buildChildren(*o, j, path, depth);
        return o;
    }

    // Call once, after every object has been attached, or references to later objects would not
    // resolve. Overrides come last, so they win over fields that a component in the same file sets
    // for itself.
    void setFields() {
        for (auto& p : pending_) {
            const ClassDesc* d = p.component->classDesc();
            for (auto& [key, v] : p.spec->items()) {
                if (key == "type") continue;
                // "enabled" is component state and not looked up as a described field, so it goes
                // through setEnabled() with its own type check.
                if (key == "enabled") {
                    if (!v.is_boolean()) fail(p.path, d->name + ".enabled", "expected bool, found " + describeValue(v));
                    p.component->setEnabled(v.get<bool>());
                    continue;
                }
                setField(*p.component, key, v, p.path);
            }
        }
        for (auto& s : sets_) applySet(s);
    }

    // Needs the fields and overrides already set, and the object in its final place, since it
    // looks at world values.
    void checkPhysics(const Object& root) {
        checkPhysicsNumbers(root, 0, [&](const Object& o, const std::string& field, const std::string& message) {
            fail(o.path(), field, message);
        });
    }

    // ReadContext
    Object* resolveObject(const std::string& path) override {
        Object* o = lookup(path);
        // Thrown without a place; setField() catches it and adds the file, object and field.
        if (!o) throw ContentError("no object at '" + path + "'");
        return o;
    }
    std::shared_ptr<const Asset> resolveAsset(const std::string& kind, const std::string& path) override {
        // Checked before the catalog is asked, so that a content file can only name assets inside
        // the content folder.
        if (std::string why; !isInsidePath(path, why))
            throw ContentError("asset path '" + shortened(path) + "' " + why);
        std::string error;
        auto a = loader_.assets_.load(kind, path, error);
        if (!a) throw ContentError(error);
        return a;
    }

    // Includes the objects copied in from prefabs. prefab() stores this count, so that each later
    // instance can be charged for its whole subtree.
    size_t objectsMade() const { return objects_; }

    // Builds messages of the form "FILE: Canvas/Icon: Image.sprite: reason". It never returns,
    // which is why callers go on as if the tested condition held.
    [[noreturn]] void fail(const std::string& objectPath, const std::string& field, const std::string& message) {
        std::string m = file_ + ": " + (objectPath.empty() ? "(top)" : objectPath);
        if (!field.empty()) m += ": " + field;
        m += ": " + message;
        throw ContentError(m);
    }

private:
    size_t objects_ = 0;

    // The count is taken before the objects are made, so the limit stops a load before the memory
    // is spent. With a prefab of 300 objects, 333 instances make 99900 and the next one, at
    // 100200, fails.
    void countObjects(size_t n, const std::string& path) {
        objects_ += n;
        if (objects_ > kMaxObjectsPerLoad)
            fail(path, "",
                 "more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one file, prefabs included");
    }

    // `component` is owned by its object and `spec` points into the parsed file; both must still
    // be there when setFields() runs.
    struct PendingFields {
        Component* component;
        const json* spec;
        std::string path;
    };
    struct PendingSet {
        Object* object;
        std::string path;
        const json* sets;
    };

    Engine& engine() { return loader_.engine_; }

    // Serves plain objects and prefab instances. On an instance it writes over the copied values,
    // so a key that is not given keeps the prefab's value. Codec errors know no place, so the
    // handler adds the path and key.
    void applyObjectKey(Object& o, const std::string& key, const json& v, const std::string& path) {
        try {
            ReadContext& ctx = *this;
            if (key == "tag") {
                std::string tag;
                Codec<std::string>::read(v, tag, ctx);
                o.tag = std::move(tag);
            } else if (key == "layer")
                Codec<int>::read(v, o.layer, ctx);
            else if (key == "active") {
                bool a = true;
                Codec<bool>::read(v, a, ctx);
                o.setActive(a);
            } else if (key == "position")
                Codec<Vec3>::read(v, o.localPosition, ctx);
            else if (key == "rotation")
                Codec<float>::read(v, o.localRotationZ, ctx);
            else if (key == "scale") {
                if (v.is_number()) {
                    float s = readFloat(v, "float");
                    o.localScale = {s, s, s};
                } else {
                    Codec<Vec3>::read(v, o.localScale, ctx);
                    // Two numbers set only x and y, so z is put at 1 explicitly: [2, 3] gives {2,
                    // 3, 1}, even on an instance whose prefab had another z.
                    if (v.size() == 2) o.localScale.z = 1;
                }
            } else if (key == "rect") {
                Codec<Vec2>::read(v, o.rectSize, ctx);
                // Either "rect" or "pivot" alone marks the object as having a rect; the other
                // value stays as it was.
                o.hasRect = true;
            } else if (key == "pivot") {
                Codec<Vec2>::read(v, o.pivot, ctx);
                o.hasRect = true;
            } else if (key == "prefab" || key == "set") {
                // handled by buildInstance
            } else {
                // Unknown keys fail the load, so a misspelt key cannot pass unnoticed.
                throw ContentError("unknown key '" + key + "'");
            }
        } catch (const ContentError& e) {
            fail(path, key, e.what());
        }
    }

    // Each child is complete before it is attached. On an instance these children join the ones
    // copied from the prefab and do not replace them.
    void buildChildren(Object& o, const json& j, const std::string& path, int depth) {
        if (!j.contains("children")) return;
        const json& kids = j["children"];
        if (!kids.is_array()) fail(path, "children", "expected a list");
        for (auto& cj : kids) {
            o.addChild(build(cj, path, depth + 1));
        }
    }

    // An instance is a copy of the loaded prefab with the object keys given here written over it.
    // "components" is refused as an unknown key; changes to components go through "set".
    std::unique_ptr<Object> buildInstance(const json& j, const std::string& parentPath, int depth) {
        if (!j["prefab"].is_string()) fail(parentPath, "prefab", "expected the prefab's path");
        std::string prefabPath = j["prefab"].get<std::string>();
        Object* original = nullptr;
        try {
            // May read the prefab's file now, in a nested ReadPass. A failure in there already
            // names the prefab's file, and the handler puts this file and object in front.
            original = loader_.prefab(prefabPath);
            usePrefab(prefabPath);
        } catch (const ContentError& e) {
            fail(parentPath, "prefab", e.what());
        }
        // prefab() has recorded the count by the time it returns, so the entry exists. Counting
        // comes before copying, to refuse an oversized load early.
        countObjects(loader_.prefabObjects_[prefabPath], parentPath);
        // The original has had its fields set already, so the copy needs nothing from pass 2
        // except its overrides.
        auto o = engine().copyDetached(*original);
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail(parentPath, "name", "expected string");
            o->name = j["name"].get<std::string>();
        }
        std::string path = parentPath.empty() ? o->name : parentPath + "/" + o->name;
        for (auto& [key, v] : j.items()) {
            if (key == "name" || key == "children") continue;
            applyObjectKey(*o, key, v, path);
        }
        if (j.contains("set")) {
            if (!j["set"].is_object()) fail(path, "set", "expected {\"Class.field\": value}");
            // Queued and not applied, because an override may refer to an object further down the
            // file.
            sets_.push_back({o.get(), path, &j["set"]});
        }
        buildChildren(*o, j, path, depth);
        return o;
    }

    // Keys read "Class.field" for the instance itself or "child/path:Class.field" for an object
    // below it. "Label:Text.color" splits into the child "Label", the class "Text" and the field
    // "color".
    void applySet(const PendingSet& s) {
        for (auto& [key, v] : s.sets->items()) {
            Object* target = s.object;
            std::string spec = key;
            std::string where = s.path;
            if (auto colon = key.find(':'); colon != std::string::npos) {
                std::string sub = key.substr(0, colon);
                target = s.object->find(sub);
                where = s.path + "/" + sub;
                if (!target) fail(s.path, "set", "no child '" + sub + "'");
                spec = key.substr(colon + 1);
            }
            // Searched only after the child path has been cut off, so a dot in a child's name does
            // no harm.
            auto dot = spec.find('.');
            if (dot == std::string::npos) fail(where, key, "expected \"Class.field\"");
            std::string cls = spec.substr(0, dot), field = spec.substr(dot + 1);
            Component* c = target->getByClassName(cls);
            if (!c) fail(where, key, "no component '" + cls + "'");
            setField(*c, field, v, where);
        }
    }

    void setField(Component& c, const std::string& key, const json& v, const std::string& path) {
        const ClassDesc* d = c.classDesc();
        const FieldEntry<Component>* f = d ? d->findField(key) : nullptr;
        std::string cls = d ? d->name : std::string("?");
        if (!f) fail(path, cls + "." + key, "unknown field '" + key + "' of " + cls);
        try {
            // The pass hands itself over as the context, so a reference or asset field calls back
            // into resolveObject() or resolveAsset().
            f->read(c, v, *this);
        } catch (const ContentError& e) {
            fail(path, cls + "." + key, e.what());
        } catch (const json::exception& e) {
            fail(path, cls + "." + key, e.what());
        }
    }

    // Resolves "prefab:PATH", "template:NAME/child" or a plain path. Null means not found, which
    // resolveObject() turns into an error; a prefab that cannot be loaded throws instead.
    Object* lookup(const std::string& path) {
        if (path.rfind("prefab:", 0) == 0) {
            // Gives the loader's shared original, not a copy, and loads it on first use. Recording
            // it makes it part of the scene's referenced prefabs.
            Object* root = loader_.prefab(path.substr(7));
            usePrefab(path.substr(7));
            return root;
        }
        if (path.rfind("template:", 0) == 0) {
            if (!scene) return nullptr;
            std::string rest = path.substr(9);
            auto slash = rest.find('/');
            // Without a slash, substr() takes the whole rest as the template's name.
            // "template:Note/Icon" has its slash at 4 in "Note/Icon", giving the template "Note"
            // and the child "Icon".
            Object* t = scene->findTemplate(rest.substr(0, slash));
            if (!t || slash == std::string::npos) return t;
            return t->find(rest.substr(slash + 1));
        }
        if (isPrefab_) {
            // Plain paths in a prefab are relative to its root and cannot reach the scene that
            // uses it; "." or an empty path is the root itself.
            if (path == "." || path.empty()) return prefabRoot;
            return prefabRoot ? prefabRoot->find(path) : nullptr;
        }
        if (!scene) return nullptr;
        if (Object* o = scene->findPath(path)) return o;
        // Persistent objects made by an earlier scene are reachable too.
        return engine().persistentScene().findPath(path);
    }

    ContentLoader& loader_;
    std::string file_;
    bool isPrefab_;
    std::vector<PendingFields> pending_;
    std::vector<PendingSet> sets_;
};

ContentLoader::ContentLoader(Engine& engine, AssetCatalog& assets) : engine_(engine), assets_(assets) {}

std::string ContentLoader::sceneFile(const std::string& sceneName) const {
    return (fs::path(assets_.contentDir()) / "scenes" / (sceneName + ".scene.json")).string();
}

// Everything is gathered in locals and handed over only at the end, so a mistake anywhere leaves
// the earlier build list and layer pairs in force.
bool ContentLoader::readBuildList(std::string& error) {
    std::string file = (fs::path(assets_.contentDir()) / "build.json").string();
    json j;
    if (!readJsonFile(file, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = file + ": expected {\"scenes\": [names]}";
        return false;
    }
    std::vector<std::string> names;
    for (auto& n : j["scenes"]) {
        if (!n.is_string()) {
            error = file + ": scene names must be strings";
            return false;
        }
        std::string why;
        // Both forms need the check. ".." is refused as a name but would pass with the suffix, as
        // the plain file name "...scene.json"; a name of 250 characters passes alone but makes 261
        // with the suffix, over the 255 a part may have.
        if (!isInsidePath(n.get<std::string>(), why) || !isInsidePath(n.get<std::string>() + ".scene.json", why)) {
            error = file + ": scenes: the scene name '" + shortened(n.get<std::string>()) + "' " + why;
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    std::vector<std::pair<int, int>> ignored;
    if (j.contains("ignoreLayerCollisions")) {
        const json& pairs = j["ignoreLayerCollisions"];
        bool ok = pairs.is_array();
        for (size_t i = 0; ok && i < pairs.size(); ++i) {
            const json& p = pairs[i];
            // The type and size tests come first, since reading a missing or non-numeric element
            // as int would throw. The first bad pair ends the loop; an empty list is fine.
            ok = p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer() &&
                 p[0].get<int>() >= 0 && p[0].get<int>() < 32 && p[1].get<int>() >= 0 && p[1].get<int>() < 32;
            if (ok) ignored.emplace_back(p[0].get<int>(), p[1].get<int>());
        }
        if (!ok) {
            error = file + ": ignoreLayerCollisions: expected [[layer, layer], ...] with layers 0 to 31";
            return false;
        }
    }
    for (auto& [key, _] : j.items())
        if (key != "scenes" && key != "ignoreLayerCollisions") {
            error = file + ": unknown key '" + key + "'";
            return false;
        }
    engine_.scenes().setBuildList(std::move(names));
    ignoredLayerCollisions_ = std::move(ignored);
    return true;
}

bool ContentLoader::read(const std::string& sceneName, Scene& into, std::string& error) {
    return readFile(sceneFile(sceneName), into, error);
}

// On false `into` may already hold some of the file's objects, so the caller must not use it as a
// finished scene. Both lists are optional.
bool ContentLoader::readFile(const std::string& file, Scene& into, std::string& error) {
    json j;
    if (!readJsonFile(file, j, error)) return false;
    // Declared after `j`, whose values it points into, and so destroyed before it.
    ReadPass pass(*this, file, false);
    pass.scene = &into;
    try {
        if (!j.is_object()) pass.fail("", "", "a scene file holds {\"objects\": [...]}");
        for (auto& [key, _] : j.items())
            if (key != "objects" && key != "templates") pass.fail("", key, "unknown key '" + key + "'");
        if (j.contains("templates")) {
            if (!j["templates"].is_array()) pass.fail("", "templates", "expected a list");
            for (auto& t : j["templates"]) {
                auto o = pass.build(t, "");
                into.addTemplate(std::move(o));
            }
        }
        if (j.contains("objects")) {
            if (!j["objects"].is_array()) pass.fail("", "objects", "expected a list");
            for (auto& oj : j["objects"]) into.addRoot(pass.build(oj, ""));
        }
        // Runs after templates and objects are both in the scene, so that either may refer to the
        // other.
        pass.setFields();
        // Prefab instances are checked here with their overrides applied and under their real
        // parents, whose scale counts.
        for (auto& t : into.templates()) pass.checkPhysics(*t);
        for (auto& r : into.roots()) pass.checkPhysics(*r);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    into.file = file;
    into.referencedPrefabs = prefabsReachedFrom(pass.prefabsUsed);
    return true;
}

// Breadth-first over the recorded uses. When A uses B and C and both use D, the result is A, B, C,
// D, with D once. Paths with no loaded prefab are left out.
std::vector<const Object*> ContentLoader::prefabsReachedFrom(const std::vector<std::string>& paths) const {
    std::vector<std::string> queue = paths;
    std::vector<const Object*> out;
    // Goes by index because the queue grows inside the loop, which would invalidate iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        auto it = prefabs_.find(queue[i]);
        if (it == prefabs_.end()) continue;
        out.push_back(it->second.get());
        if (auto used = prefabsUsed_.find(queue[i]); used != prefabsUsed_.end())
            for (auto& p : used->second)
                if (std::find(queue.begin(), queue.end(), p) == queue.end()) queue.push_back(p);
    }
    return out;
}

// Returns the kept original, owned by `prefabs_`; it throws ContentError and never returns null
// for a failed read. Failures are not remembered, so the next request reads the file again.
Object* ContentLoader::prefab(const std::string& path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second.get();
    if (std::string why; !isInsidePath(path + ".prefab.json", why))
        throw ContentError("prefab path '" + shortened(path) + "' " + why);
    // A prefab is on the list until its fields are set, so both an instance and a "prefab:" field
    // leading back to it are caught. If A holds B and B holds A, the second request for A finds it
    // in the list A, B.
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), path) != loadingPrefabs_.end())
        throw ContentError("prefab '" + path + "' contains itself");
    std::string file = (fs::path(assets_.contentDir()) / "prefabs" / (path + ".prefab.json")).string();
    json j;
    std::string error;
    // Tells a file that is not there from one that is there but cannot be read or parsed.
    if (!readJsonFile(file, j, error)) throw ContentError(fileExists(file) ? error : "no prefab '" + path + "'");
    loadingPrefabs_.push_back(path);
    // Takes the path off the list on a throw too; left there, it would make the next attempt
    // report that the prefab contains itself.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loadingPrefabs_};
    ReadPass pass(*this, file, true);
    auto root = pass.build(j, "");
    pass.prefabRoot = root.get();
    pass.setFields();
    Object* raw = root.get();
    // Stored only now, so a prefab whose fields failed never becomes available. `raw` stays valid,
    // as the move changes the owner and not the address.
    prefabs_[path] = std::move(root);
    // Lets prefabsReachedFrom() go on through this prefab without reading its file again.
    prefabsUsed_[path] = std::move(pass.prefabsUsed);
    prefabObjects_[path] = pass.objectsMade();
    return raw;
}

}  // namespace host
