/*
 * Turns clip time into property values and event calls on an object tree. ClipPlayer keeps an
 * ever-growing played time; sample() maps it into the clip and writes each track, while
 * dueEvents() works on the unwrapped time to find the events passed. Colors and sprites are
 * reached through the reflected fields of components, plain transforms and the active flag
 * directly on the object. Writes and events can run scripts that restart the player or destroy its
 * owner, so advance() stores its new state first and checks again after each call out.
 */
#include "host/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"

namespace host {

namespace {

// Passes of one event that a single frame may call; more are dropped.
constexpr int kMaxPassesPerFrame = 64;

// Null when no object lies at the path; callers then skip the target.
Object* targetOf(Object& root, const std::string& path) { return path.empty() ? &root : root.find(path); }

// A component without a description of its own is looked up by its dynamic type in the engine's
// registry, which works only while it belongs to an object with an engine. Null otherwise.
const ClassDesc* descOf(const Component& c) {
    if (c.classDesc()) return c.classDesc();
    Engine* e = c.gameObject() ? c.gameObject()->engine() : nullptr;
    return e ? e->registry().find(std::type_index(typeid(c))) : nullptr;
}

// Walks up the base classes, so a track's `component` may also name a base of the actual class.
bool isClass(const ClassDesc* d, const std::string& name) {
    for (; d; d = d->base)
        if (d->name == name) return true;
    return false;
}

struct FieldHit {
    Component* component = nullptr;
    const FieldEntry<Component>* field = nullptr;
};

// The first component of `o` (of class `cls` when given) with a field `name` of `kind`.
FieldHit findField(Object& o, const std::string& cls, const char* name, const char* kind) {
    for (auto& c : o.components()) {
        const ClassDesc* d = descOf(*c);
        if (!d || (!cls.empty() && !isClass(d, cls))) continue;
        const FieldEntry<Component>* f = d->findField(name);
        // The kind must match as well: a component whose field has the right name but another type
        // is passed over and the search goes on.
        if (f && f->kind == kind) return {c.get(), f};
    }
    return {};
}

// Field writes resolve sprites to the key's own asset, others through the catalog.
class AssetContext : public ReadContext {
public:
    AssetContext(Object& o, std::shared_ptr<const Asset> preset) : object_(o), preset_(std::move(preset)) {}
    Object* resolveObject(const std::string& path) override {
        throw ContentError("animated fields hold no object references ('" + path + "')");
    }
    std::shared_ptr<const Asset> resolveAsset(const std::string& kind, const std::string& path) override {
        // Saves a catalog load on each frame of a sprite track, since writeSprite() passes the
        // key's asset along with that asset's own path.
        if (preset_ && preset_->path == path) return preset_;
        Engine* e = object_.engine();
        AssetCatalog* catalog = e ? e->service<AssetCatalog>() : nullptr;
        if (!catalog) throw ContentError("no asset catalog to load '" + path + "'");
        std::string error;
        auto a = catalog->load(kind, path, error);
        if (!a) throw ContentError(error);
        return a;
    }

private:
    Object& object_;
    std::shared_ptr<const Asset> preset_;
};

// The field's read() sets the component from the value. A value it rejects is logged and dropped
// here, so the remaining tracks are still written.
void writeField(Object& o, const FieldHit& hit, const Value& v, std::shared_ptr<const Asset> preset = nullptr) {
    AssetContext ctx(o, std::move(preset));
    try {
        hit.field->read(*hit.component, v, ctx);
    } catch (const ContentError& e) {
        if (Engine* eng = o.engine())
            eng->log.warning("Animation of '" + o.path() + "': " + hit.field->name + ": " + e.what());
    }
}

void writeAlpha(Object& o, const std::string& cls, float alpha) {
    FieldHit hit = findField(o, cls, "color", "Color");
    if (!hit.component) return;
    // The field's write() gives the color as an array of four. Only the last entry is replaced
    // before it is read back, which leaves red, green and blue as other code set them.
    Value c = hit.field->write(*hit.component);
    if (!c.is_array() || c.size() != 4) return;
    c[3] = alpha;
    writeField(o, hit, c);
}

void writeSprite(Object& o, const std::string& cls, const AssetRef<Sprite>& sprite) {
    FieldHit hit = findField(o, cls, "sprite", Sprite::kAssetKind);
    if (!hit.component) return;
    writeField(o, hit, sprite ? Value(sprite->path) : Value(nullptr), sprite);
}

void writeNumber(Object& o, const AnimTarget& t, float v) {
    switch (t.property) {
        case AnimProperty::PositionX: o.localPosition.x = v; break;
        case AnimProperty::PositionY: o.localPosition.y = v; break;
        case AnimProperty::PositionZ: o.localPosition.z = v; break;
        case AnimProperty::RotationZ: o.localRotationZ = v; break;
        case AnimProperty::ScaleX: o.localScale.x = v; break;
        case AnimProperty::ScaleY: o.localScale.y = v; break;
        case AnimProperty::ScaleZ: o.localScale.z = v; break;
        case AnimProperty::Alpha: writeAlpha(o, t.component, v); break;
        case AnimProperty::Sprite: break;
        case AnimProperty::Active: o.setActive(v >= 0.5f); break;
    }
}

// A due event: its time, the pass it belongs to (a later loop after an
// earlier one at the same time) and its index in the clip.
struct DueEvent {
    double time;
    long pass;
    size_t index;
    bool operator<(const DueEvent& o) const {
        // Events at the same time run in pass order and then in file order. Without the index as
        // the last key, std::sort could swap events that share a time and pass.
        if (time != o.time) return time < o.time;
        if (pass != o.pass) return pass < o.pass;
        return index < o.index;
    }
};
using Due = std::vector<DueEvent>;

// Times first + k * period (k >= 0; period 0: only `first`) inside (lo, hi], or [lo, hi].
void addPasses(double first, double period, double lo, double hi, bool loIncluded, size_t index, Due& out) {
    auto inside = [&](double t) { return (t > lo || (loIncluded && t >= lo)) && t <= hi; };
    if (period <= 0) {
        if (inside(first)) out.push_back({first, 0, index});
        return;
    }
    // Starts one pass early so that rounding in the division can't skip a due one; inside()
    // rejects what is too early. Jumping near `lo` also keeps the work small after long play.
    long k = std::max(0L, long(std::floor((lo - first) / period)) - 1);
    // `n` counts only the passes added, so the early ones rejected don't use up the limit.
    for (int n = 0; n < kMaxPassesPerFrame; ++k) {
        double t = first + double(k) * period;
        if (t > hi) break;
        if (inside(t)) {
            out.push_back({t, k, index});
            ++n;
        }
    }
}

Due dueEvents(const AnimationClip& clip, double lo, double hi, bool loIncluded) {
    Due due;
    double L = clip.length;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        double e = clip.events[i].time;
        // A looping clip of zero length is handled as Once, which keeps a zero period away from
        // the pass arithmetic.
        switch (clip.loops() ? clip.wrap : WrapMode::Once) {
            case WrapMode::Once: addPasses(e, 0, lo, hi, loIncluded, i, due); break;
            case WrapMode::Loop: addPasses(e, L, lo, hi, loIncluded, i, due); break;
            case WrapMode::PingPong:
                // A full cycle is out and back, twice the length. With length 1, an event at 0.3
                // is due at 0.3, 1.7, 2.3 and 3.7. Events at 0 or at the length sit on a turning
                // point, where both directions meet, so they get no second series.
                addPasses(e, 2 * L, lo, hi, loIncluded, i, due);
                if (e > 0 && e < L) addPasses(2 * L - e, 2 * L, lo, hi, loIncluded, i, due);
                break;
        }
    }
    std::sort(due.begin(), due.end());
    return due;
}

void callEvent(Object& o, const AnimationClip& clip, const AnimationEvent& e) {
    Engine* engine = o.engine();
    if (!engine) return;
    // Looks for a receiver before sending, so that a misspelled method name shows up in the log.
    bool any = false;
    for (auto& c : o.components())
        if (const ClassDesc* d = descOf(*c); d && d->findMethod(e.method)) any = true;
    if (!any) {
        engine->log.warning("Animation event '" + e.method + "' of clip '" + clip.name + "' has no receiver on '" +
                            o.path() + "'");
        return;
    }
    CallArg arg;
    arg.value = e.arg;
    engine->sendMessage(o, e.method, arg);
}

}  // namespace

// Returns the value in the form writeAnimProperty() takes back: a number for alpha, a boolean for
// active, and the field's own written form for a sprite.
std::optional<Value> readAnimProperty(Object& root, const AnimTarget& t) {
    Object* o = targetOf(root, t.path);
    if (!o) return std::nullopt;
    switch (t.property) {
        case AnimProperty::PositionX: return Value(o->localPosition.x);
        case AnimProperty::PositionY: return Value(o->localPosition.y);
        case AnimProperty::PositionZ: return Value(o->localPosition.z);
        case AnimProperty::RotationZ: return Value(o->localRotationZ);
        case AnimProperty::ScaleX: return Value(o->localScale.x);
        case AnimProperty::ScaleY: return Value(o->localScale.y);
        case AnimProperty::ScaleZ: return Value(o->localScale.z);
        case AnimProperty::Alpha: {
            FieldHit hit = findField(*o, t.component, "color", "Color");
            if (!hit.component) return std::nullopt;
            Value c = hit.field->write(*hit.component);
            if (!c.is_array() || c.size() != 4) return std::nullopt;
            return c[3];
        }
        case AnimProperty::Sprite: {
            FieldHit hit = findField(*o, t.component, "sprite", Sprite::kAssetKind);
            if (!hit.component) return std::nullopt;
            return hit.field->write(*hit.component);
        }
        case AnimProperty::Active: return Value(o->activeSelf());
    }
    return std::nullopt;
}

// A value of the wrong type is ignored. Sprites come without a preset asset here, so a path is
// resolved through the catalog.
void writeAnimProperty(Object& root, const AnimTarget& t, const Value& v) {
    Object* o = targetOf(root, t.path);
    if (!o) return;
    if (t.property == AnimProperty::Sprite) {
        if (FieldHit hit = findField(*o, t.component, "sprite", Sprite::kAssetKind); hit.component)
            writeField(*o, hit, v);
    } else if (t.property == AnimProperty::Active) {
        if (v.is_boolean()) o->setActive(v.get<bool>());
    } else if (v.is_number()) {
        writeNumber(*o, t, float(v.get<double>()));
    }
}

// ------------------------------------------------------------ ClipPlayer ---

void ClipPlayer::start(AssetRef<AnimationClip> clip) {
    clip_ = std::move(clip);
    played_ = 0;
    fresh_ = true;
    ended_ = false;
    // Tells an advance() still running further up the stack that its clip was restarted, even when
    // the same clip is started again.
    ++generation_;
}

void ClipPlayer::clear() { start(nullptr); }

float ClipPlayer::normalizedTime() const {
    if (!clip_ || clip_->length <= 0) return 1;
    // Not wrapped for looping clips: 5 s of a 2 s loop gives 2.5.
    return float(played_ / double(clip_->length));
}

void ClipPlayer::sample(Object& root) const {
    const AnimationClip* c = clip_.get();
    if (!c) return;
    float t = c->sampleTime(played_);
    for (auto& track : c->tracks) {
        Object* o = targetOf(root, track.target.path);
        if (!o) continue;
        if (track.target.property == AnimProperty::Sprite) {
            writeSprite(*o, track.target.component, track.stepKey(t).sprite);
        } else if (track.target.property == AnimProperty::Active) {
            o->setActive(track.stepKey(t).value >= 0.5f);
        } else {
            writeNumber(*o, track.target, track.number(t));
        }
    }
}

// All state is updated before anything is written or called, so a script that calls start() from
// an event isn't overwritten afterwards, and one that asks sees the new time.
void ClipPlayer::advance(Component& owner, double dt) {
    AssetRef<AnimationClip> keep = clip_;  // an event may clear the player
    const AnimationClip* c = keep.get();
    if (!c || ended_) return;
    double from = played_;
    double to = from + std::max(0.0, dt);
    if (!c->loops()) to = std::min(to, double(c->length));
    // The range is open at `from`, because an event exactly there was called by the previous
    // advance. Only the first advance includes it. A clip of zero length thus goes from 0 to 0,
    // still calls its events at 0 and ends at once.
    bool fromIncluded = fresh_;
    played_ = to;
    fresh_ = false;
    if (!c->loops() && to >= double(c->length)) ended_ = true;

    Ref<Component> alive(&owner);
    unsigned generation = generation_;
    sample(owner.object());  // activating or deactivating objects runs scripts
    // `alive` must be tested first: the player may be a member of the owner, and generation_ would
    // then be gone with it.
    if (!alive || generation_ != generation || c->events.empty()) return;
    for (const DueEvent& due : dueEvents(*c, from, to, fromIncluded)) {
        callEvent(owner.object(), *c, c->events[due.index]);
        if (!alive || generation_ != generation) return;
    }
}

}  // namespace host
