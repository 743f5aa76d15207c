/*
 * Turns the target words of a scenario into scene objects or screen points, and reads properties
 * of those objects as JSON. resolveTarget takes a word as an x,y point, or has splitIndex cut off
 * a trailing [n] and picks that entry of what matchTargets finds. readProperty looks its word up
 * with findProperty in the objectProperties table and runs the reader of that row. Component
 * fields are reached by name through the class description, whose field entries give their value
 * as JSON. No match is kept between calls, so each answer reflects the scene as it is at that
 * moment, and failures are reported as text in `error`.
 */
#include "app/Targets.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/anim/Animation.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/content/AssetCatalog.h"
#include "host/core/Camera.h"

namespace app {

using host::Engine;
using host::Object;
using host::Vec2;
using nlohmann::json;

namespace {

// Searching backwards from position 0 can match at the start alone, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "Class.name" -> (Class, name)
bool splitMember(const std::string& s, std::string& cls, std::string& member) {
    // The first dot splits, so "A.b.c" gives class "A" and member "b.c". An empty half (".x" or
    // "x.") is refused, and on refusal both outputs keep what they held.
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    cls = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

// Null means either that the component has no class description or that the description lacks the
// field; callers report both the same way.
const host::FieldEntry<host::Component>* fieldOf(host::Component& c, const std::string& name) {
    return c.classDesc() ? c.classDesc()->findField(name) : nullptr;
}

// True when an engine event of `c` calls `method` (of `cls`, when given) and
// `c` is not switched off through an "interactable" field.
bool boundTo(host::Component& c, const std::string& cls, const std::string& method) {
    if (!c.classDesc() || !c.enabled()) return false;
    // A match is remembered rather than returned at once, because an "interactable" field that is
    // false may come later in the list and must still turn the answer to false.
    bool bound = false;
    for (auto* f : c.classDesc()->allFields()) {
        if (std::string(f->kind) == "bool" && f->name == "interactable" && !f->write(c).get<bool>()) return false;
        if (std::string(f->kind) != "event") continue;
        json calls = f->write(c);
        for (auto& call : calls) {
            if (call.value("method", "") != method) continue;
            // Without a class, the method name alone decides. With one, the call's own component
            // name is tried first; failing that, the call counts when the object at its target
            // path carries the class.
            if (cls.empty() || call.value("component", "") == cls) {
                bound = true;
                continue;
            }
            std::string target = call.value("target", "");
            if (Object* t = c.engine().findPath(target); t && t->getByClassName(cls)) bound = true;
        }
    }
    return bound;
}

}  // namespace

// The reference picture counts y downwards and the screen counts it upwards, hence the flip before
// scaling. On a 1280x720 screen, reference (960, 270) becomes x = 960 * 1280 / 1920 = 640 and y =
// (1080 - 270) * 720 / 1080 = 540.
Vec2 referenceToScreen(Engine& engine, Vec2 reference) {
    Vec2 s = engine.input.screenSize;
    return {reference.x * s.x / 1920.0f, (1080.0f - reference.y) * s.y / 1080.0f};
}

std::optional<Vec2> screenPointOf(Engine& engine, Object& o) {
    (void)engine;
    host::Vec3 world = o.position();
    // A rect replaces x and y by its centre, while the depth still comes from the object's
    // position.
    if (o.hasRect) {
        host::Rect r = o.worldRect();
        world = {r.x + r.w / 2, r.y + r.h / 2, world.z};
    }
    host::Camera* cam = host::Camera::main();
    // Without a main camera there is no projection, so callers must be ready for an empty result.
    if (!cam) return std::nullopt;
    host::Vec3 s = cam->worldToScreenPoint(world);
    return Vec2{s.x, s.y};
}

// The prefix of `form` picks the search. An empty result without `error` means the form was
// understood but nothing matched; `error` is written for a malformed or unknown form and for a
// field: holder or field that can't be found. It is not cleared here, so it has to come in empty
// for a caller that tests it afterwards.
std::vector<Object*> matchTargets(Engine& engine, const std::string& form, std::string& error) {
    std::vector<Object*> out;
    auto all = [&](const std::function<bool(Object&)>& pred) {
        engine.forEachActive([&](Object& o) {
            if (pred(o)) out.push_back(&o);
            // True keeps the walk going, so every match is gathered; the field: search below
            // returns false to stop at its first hit.
            return true;
        });
    };
    // A path gives at most one object, so any index but 0 fails for this form.
    if (startsWith(form, "@")) {
        if (Object* o = engine.findPath(form.substr(1))) out.push_back(o);
    } else if (startsWith(form, "#")) {
        std::string name = form.substr(1);
        all([&](Object& o) { return o.name == name; });
    } else if (startsWith(form, "tag:")) {
        std::string tag = form.substr(4);
        all([&](Object& o) { return o.tag == tag; });
    } else if (startsWith(form, "has:")) {
        std::string cls = form.substr(4);
        all([&](Object& o) { return o.getByClassName(cls) != nullptr; });
    } else if (startsWith(form, "bound:")) {
        // "bound:Shop.Open" asks for method Open of class Shop. "bound:Open" leaves `cls` empty,
        // which boundTo takes as any class.
        std::string spec = form.substr(6), cls, method = spec;
        if (spec.find('.') != std::string::npos) splitMember(spec, cls, method);
        all([&](Object& o) {
            // Returning at the first bound component adds the object once, however many of its
            // components call the method. Duplicates would shift the [n] numbering.
            for (auto& c : o.components())
                if (boundTo(*c, cls, method)) return true;
            return false;
        });
    } else if (startsWith(form, "field:")) {
        std::string cls, member;
        if (!splitMember(form.substr(6), cls, member)) {
            error = "expected field:Class.name, got '" + form + "'";
            return out;
        }
        // The field is read from the first active object that carries the class; later carriers
        // are not consulted.
        Object* holder = nullptr;
        engine.forEachActive([&](Object& o) {
            if (o.getByClassName(cls)) holder = &o;
            return holder == nullptr;
        });
        if (!holder) {
            error = "no active object carries " + cls;
            return out;
        }
        host::Component* c = holder->getByClassName(cls);
        auto* f = fieldOf(*c, member);
        if (!f) {
            error = cls + " has no field '" + member + "'";
            return out;
        }
        // References are expected as path strings, one or an array of them. Entries that aren't
        // strings or whose path finds nothing are skipped, so [n] counts the objects found and not
        // the array slots: with ["A", "gone", "B"], where "gone" finds nothing, B is [1].
        json v = f->write(*c);
        auto add = [&](const json& p) {
            if (p.is_string())
                if (Object* o = engine.findPath(p.get<std::string>())) out.push_back(o);
        };
        if (v.is_array())
            for (auto& e : v) add(e);
        else
            add(v);
    } else {
        error = "unknown target form '" + form + "'";
    }
    return out;
}

// Nine digits reach 999999999 at most, which fits even a 32-bit unsigned long, so the conversion
// below can't throw. `index` is left alone on failure.
bool parseIndex(const std::string& text, size_t& index) {
    // Digits only (no sign, no spaces), and no more than any list could hold.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    index = size_t(std::stoul(text));
    return true;
}

// Two checks guard the result: the name is judged as text first, then the real folders on disk are
// compared, since a name that looks harmless may still pass through a link. `file` is already
// filled in when the second check fails, so use it only after true.
bool screenshotFile(const std::string& dir, const std::string& name, std::string& file, std::string& error) {
    std::string why;
    if (!host::isInsidePath(name, why)) {
        error = "the screenshot name '" + host::shortened(name) + "' " + why + " (it must stay inside " +
                (dir.empty() ? std::string("the current folder") : dir) + ")";
        return false;
    }
    namespace fs = std::filesystem;
    file = dir.empty() ? name : (fs::path(dir) / name).string();
    // A link inside the folder must not carry the picture out of it: a linked
    // folder on the way is refused, a link in the file's place is replaced.
    std::error_code ec;
    // The weak form resolves links in the part of the path that exists and accepts a missing tail,
    // so a folder not created yet passes.
    fs::path root = fs::weakly_canonical(dir.empty() ? fs::current_path(ec) : fs::path(dir), ec);
    fs::path parent = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    // Paths are compared component by component, so the root must be used up entirely: /a/shots/x
    // lies inside /a/shots, but /a/shots2 differs at its last component, which a plain text prefix
    // test would miss.
    auto [end, _] = std::mismatch(root.begin(), root.end(), parent.begin(), parent.end());
    if (ec || end != root.end()) {
        error = "the screenshot name '" + host::shortened(name) + "' goes through a link out of " +
                (dir.empty() ? std::string("the current folder") : dir);
        return false;
    }
    // symlink_status looks at the link itself and remove deletes the link, leaving the file it
    // points to untouched.
    if (fs::is_symlink(fs::symlink_status(file, ec))) fs::remove(file, ec);
    return true;
}

// Cuts a trailing [n] off a target word; without one the index is 0, the first match.
// "tag:Coin[2]" has 11 characters with '[' at 8, so the digits are 11 - 8 - 2 = 1 character from
// 9, giving form "tag:Coin" and index 2.
bool splitIndex(const std::string& word, std::string& form, size_t& index, std::string& error) {
    form = word;
    index = 0;
    if (form.empty() || form.back() != ']') return true;
    // The last '[' is used, so a name with brackets of its own can be reached by adding an index:
    // "#Row[1][0]" looks for the name "Row[1]".
    auto open = form.rfind('[');
    if (open == std::string::npos) {
        error = "unbalanced [ ] in '" + word + "'";
        return false;
    }
    if (!parseIndex(form.substr(open + 1, form.size() - open - 2), index)) {
        error = "expected [n] with n a whole number from 0 in '" + word + "'";
        return false;
    }
    form = form.substr(0, open);
    return true;
}

bool resolveTarget(Engine& engine, const std::string& word, Target& out, std::string& error) {
    out = {};
    // x,y
    if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) {
        float x = 0, y = 0;
        char comma = 0;
        std::istringstream in(word);
        if (in >> x >> comma >> y && comma == ',') {
            out.point = referenceToScreen(engine, {x, y});
            return true;
        }
        error = "expected x,y but got '" + word + "'";
        return false;
    }
    std::string form;
    size_t index = 0;
    if (!splitIndex(word, form, index, error)) return false;
    auto matches = matchTargets(engine, form, error);
    // An empty match list isn't an error by itself, so `error` is what tells a bad form from one
    // that matched nothing.
    if (!error.empty()) return false;
    // This also covers no matches at all, since index 0 is then already past the end.
    if (index >= matches.size()) {
        error = "'" + word + "' matches " + std::to_string(matches.size()) + " object(s)";
        return false;
    }
    out.object = matches[index];
    return true;
}

namespace {
json vec(host::Vec3 v) { return json::array({v.x, v.y, v.z}); }
}  // namespace

namespace {

// ("playing:Animation", "playing:AudioSource", "playing:ParticleSystem" ask one kind.)
bool readPlaying(Object& o, const std::string& property, json& value, std::string& error) {
    // "playing:" is 8 characters long, so "playing:Animation" leaves "Animation", while plain
    // "playing" leaves an empty kind that accepts all three.
    std::string kind = property.size() > 8 ? property.substr(8) : "";
    // `any` records that a part of the asked kind exists, `playing` that at least one is running.
    // Keeping them apart makes a silent object read false and an object without such parts an
    // error.
    bool playing = false, any = false;
    if (auto* a = o.get<host::Animation>(); a && (kind.empty() || kind == "Animation"))
        any = true, playing |= a->isPlaying();
    if (auto* a = o.get<host::AudioSource>(); a && (kind.empty() || kind == "AudioSource"))
        any = true, playing |= a->isPlaying();
    if (auto* p = o.get<host::ParticleSystem>(); p && (kind.empty() || kind == "ParticleSystem"))
        any = true, playing |= p->isPlaying();
    if (!any) {
        error = "'" + o.path() + "' has no animation, sound or particle effect";
        return false;
    }
    value = playing;
    return true;
}

// The first component with a string field called "text" wins. A "text" field of another kind is
// passed over, so the search goes on to the next component.
bool readText(Object& o, const std::string&, json& value, std::string& error) {
    for (auto& c : o.components())
        if (auto* f = fieldOf(*c, "text"); f && std::string(f->kind) == "string") {
            value = f->write(*c);
            return true;
        }
    error = "'" + o.path() + "' has no text";
    return false;
}

bool readEnabled(Object& o, const std::string& property, json& value, std::string& error) {
    // 8 is the length of "enabled:". findProperty matched that prefix before this reader runs, so
    // the cut can't go past the end of the word.
    host::Component* c = o.getByClassName(property.substr(8));
    if (!c) {
        error = "'" + o.path() + "' has no " + property.substr(8);
        return false;
    }
    value = c->enabled();
    return true;
}

bool readField(Object& o, const std::string& property, json& value, std::string& error) {
    std::string cls, member;
    if (!splitMember(property.substr(6), cls, member)) {
        error = "expected field:Class.name";
        return false;
    }
    // Here the class is looked up on this one object, unlike the field: target form, which
    // searches the scene for a carrier.
    host::Component* c = o.getByClassName(cls);
    if (!c) {
        error = "'" + o.path() + "' has no " + cls;
        return false;
    }
    auto* f = fieldOf(*c, member);
    if (!f) {
        error = cls + " has no field '" + member + "'";
        return false;
    }
    value = f->write(*c);
    return true;
}

}  // namespace

// Each row sets either `value` or `read`, and readProperty relies on one of them being there. The
// table is built on first use and stays in place, so pointers from findProperty remain valid. A
// new property needs just a row here, with a trailing ':' in its name if it takes an argument.
const std::vector<ObjectProperty>& objectProperties() {
    static const std::vector<ObjectProperty> table = {
        {"active", "active true|false", [](Object& o) { return json(o.activeInHierarchy()); }},
        {"active-self", "active-self true|false", [](Object& o) { return json(o.activeSelf()); }},
        {"exists", "exists true|false", [](Object&) { return json(true); }},
        {"name", "name NAME", [](Object& o) { return json(o.name); }},
        {"tag", "tag TAG", [](Object& o) { return json(o.tag); }},
        {"layer", "layer N", [](Object& o) { return json(o.layer); }},
        {"parent", "parent NAME|none", [](Object& o) { return o.parent() ? json(o.parent()->name) : json("none"); }},
        {"position", "position X,Y,Z", [](Object& o) { return vec(o.position()); }},
        {"local-position", "local-position X,Y,Z", [](Object& o) { return vec(o.localPosition); }},
        {"local-scale", "local-scale X,Y,Z", [](Object& o) { return vec(o.localScale); }},
        {"rotation-z", "rotation-z DEGREES", [](Object& o) { return json(o.rotationZ()); }},
        {"local-rotation-z", "local-rotation-z DEGREES", [](Object& o) { return json(o.localRotationZ); }},
        {"child-count", "child-count N", [](Object& o) { return json(o.childCount()); }},
        // An animation, sound or particle effect on the object is playing.
        {"playing", "playing true|false", nullptr, readPlaying},
        {"playing:", "playing:Animation|AudioSource|ParticleSystem true|false", nullptr, readPlaying},
        {"text", "text TEXT", nullptr, readText},
        {"enabled:", "enabled:Class true|false", nullptr, readEnabled},
        {"field:", "field:Class.name VALUE", nullptr, readField},
    };
    return table;
}

const ObjectProperty* findProperty(const std::string& property) {
    for (const ObjectProperty& p : objectProperties()) {
        // Names ending in ':' match as a prefix and the others must be equal. So
        // "playing:Animation" passes by the "playing" row and stops at "playing:", which is why
        // both rows exist.
        bool prefix = !p.name.empty() && p.name.back() == ':';
        if (prefix ? property.compare(0, p.name.size(), p.name) == 0 : property == p.name) return &p;
    }
    return nullptr;
}

bool readProperty(Engine& engine, Object& o, const std::string& property, json& value, std::string& error) {
    (void)engine;
    const ObjectProperty* p = findProperty(property);
    if (!p) {
        error = "unknown property '" + property + "'";
        return false;
    }
    // `read` is tested first because the rows that have it hold a null `value`.
    if (p->read) return p->read(o, property, value, error);
    value = p->value(o);
    return true;
}

std::string describeObject(Object& o) {
    std::ostringstream s;
    s << o.path() << (o.activeInHierarchy() ? "" : " (inactive)") << " tag=" << o.tag << " layer=" << o.layer
      << " local-position=" << vec(o.localPosition).dump() << " position=" << vec(o.position()).dump()
      << " rotation-z=" << o.localRotationZ << " local-scale=" << vec(o.localScale).dump();
    if (o.hasRect) s << " rect=[" << o.rectSize.x << "," << o.rectSize.y << "]";
    s << "\n";
    for (auto& c : o.components()) {
        s << "  " << c->className() << (c->enabled() ? "" : " (disabled)");
        if (c->classDesc()) {
            json fields = json::object();
            // The JSON object sorts its keys, so fields print in alphabetical order whatever order
            // the class declares them in.
            for (auto* f : c->classDesc()->allFields()) fields[f->name] = f->write(*c);
            s << " " << fields.dump();
        }
        s << "\n";
    }
    // Direct children are listed by name alone; their own components and children are not
    // descended into.
    for (auto& ch : o.children()) s << "  child " << ch->name << (ch->activeSelf() ? "" : " (inactive)") << "\n";
    return s.str();
}

}  // namespace app
