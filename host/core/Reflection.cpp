/*
 * Checks JSON values on their way into typed fields, and keeps the class descriptions through
 * which components are created and called by name. The codecs here pass numbers through
 * readFloat(), and bad content surfaces as ContentError, while registration mistakes throw
 * std::logic_error. ClassRegistry owns the descriptions; its maps and the base links are plain
 * pointers into them. Lookups climb those links from the derived class, so inherited members are
 * found once setBase() has run.
 */
#include "host/core/Reflection.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "host/core/Object.h"

namespace host {

// A dump of 50 bytes becomes its first 37 plus three dots, 40 in all; one of 40 or fewer stays
// whole.
std::string describeValue(const Value& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

void throwWrongType(const char* expected, const Value& v) {
    throw ContentError(std::string("expected ") + expected + ", found " + describeValue(v));
}

float readFloat(const Value& v, const char* kind) {
    if (!v.is_number()) throwWrongType(kind, v);
    double d = v.get<double>();
    // Converting a double beyond float range is undefined; an infinity would
    // reach the physics and the drawing as it is.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw ContentError(std::string("expected a finite ") + kind + ", found " + describeValue(v));
    return float(d);
}

// A whole float counts as an integer: 3.0 reads as 3, while 3.5 is refused as the wrong type. The
// limits are inclusive, so 300 for a field that ends at 255 is out of range.
long long readInteger(const Value& v, const char* kind, long double lo, long double hi) {
    long double n = 0;
    // Unsigned is tested first because the library's is_number_integer() is true for unsigned
    // values too, and the largest of them do not fit a signed long long.
    if (v.is_number_unsigned())
        n = (long double)v.get<unsigned long long>();
    else if (v.is_number_integer())
        n = (long double)v.get<long long>();
    else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::trunc(v.get<double>()) == v.get<double>())
        n = (long double)v.get<double>();
    else
        throwWrongType(kind, v);
    if (n < lo || n > hi) throw ContentError(std::string(kind) + " out of range: " + describeValue(v));
    return (long long)n;
}

namespace {
float number(const Value& v, const char* kind) { return readFloat(v, kind); }
}  // namespace

void Codec<Vec2>::read(const Value& v, Vec2& out, ReadContext&) {
    if (!v.is_array() || v.size() != 2) throwWrongType("[x, y]", v);
    out = {number(v[0], kind), number(v[1], kind)};
}

void Codec<Vec3>::read(const Value& v, Vec3& out, ReadContext&) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) throwWrongType("[x, y, z]", v);
    // Two numbers are enough: [3, 4] becomes (3, 4, 0).
    out = {number(v[0], kind), number(v[1], kind), v.size() == 3 ? number(v[2], kind) : 0.0f};
}

void Codec<Color>::read(const Value& v, Color& out, ReadContext&) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        // The length picks the form, and sscanf must fill every channel of it. "#ff8000" gives 1,
        // 128/255 (about 0.502) and 0, with alpha left at 255 and so 1.
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!ok) throwWrongType("colour \"#rrggbb\" or \"#rrggbbaa\"", v);
        out = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) throwWrongType("colour", v);
    out = {number(v[0], kind), number(v[1], kind), number(v[2], kind), v.size() == 4 ? number(v[3], kind) : 1.0f};
}

Value Codec<Color>::write(const Color& c) { return Value::array({c.r, c.g, c.b, c.a}); }

// The caller's cast returns null for a component that does not fit, so the first fitting one in
// component order wins.
Component* findComponentOfType(Object& o, const std::function<Component*(Component*)>& cast) {
    for (auto& c : o.components())
        if (Component* hit = cast(c.get())) return hit;
    return nullptr;
}

std::string objectPath(const Object* o) { return o ? o->path() : std::string("null"); }

std::string demangledName(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below; freeing null after a
    // failure does nothing. A failed call falls back to the raw type name.
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    if (auto colons = s.rfind("::"); colons != std::string::npos) s = s.substr(colons + 2);
    return s;
}

Value writeObjectRef(const Object* o) { return o ? Value(o->path()) : Value(nullptr); }

Object* readObjectRef(const Value& v, ReadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throwWrongType("object path", v);
    // A path that names nothing throws from the resolver, so null here stands for a null in the
    // content.
    return ctx.resolveObject(v.get<std::string>());
}

// ------------------------------------------------------------- ClassDesc ---

const FieldEntry<Component>* ClassDesc::findField(std::string_view n) const {
    // The class's own fields are searched before those of its bases, so a field declared again
    // under the same name hides the inherited one. allFields() lists both.
    for (const ClassDesc* d = this; d; d = d->base)
        for (auto& f : d->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodEntry* ClassDesc::findMethod(std::string_view n) const {
    for (const ClassDesc* d = this; d; d = d->base)
        for (auto& m : d->methods)
            if (m.name == n) return &m;
    return nullptr;
}

std::vector<const FieldEntry<Component>*> ClassDesc::allFields() const {
    std::vector<const FieldEntry<Component>*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

// Descriptions are compared by address, so both must come from the same registry. A class counts
// as being itself.
bool ClassDesc::isA(const ClassDesc* other) const {
    for (const ClassDesc* d = this; d; d = d->base)
        if (d == other) return true;
    return false;
}

void ClassRegistry::insert(std::unique_ptr<ClassDesc> desc) {
    // Two scripts under one name would make content load whichever came last.
    if (byName_.count(desc->name)) throw std::logic_error("the class '" + desc->name + "' is registered twice");
    // The raw pointers are taken before the move and stay valid as classes_ grows, since the
    // vector moves the unique_ptrs and not the descriptions. A type registered under a second name
    // is found by type under the later one.
    byName_[desc->name] = desc.get();
    byType_[desc->type] = desc.get();
    classes_.push_back(std::move(desc));
}

void ClassRegistry::setBase(std::string_view derived, std::string_view base) {
    auto d = byName_.find(std::string(derived));
    auto b = byName_.find(std::string(base));
    if (d == byName_.end())
        throw std::logic_error("setBase: the class '" + std::string(derived) + "' is not registered");
    if (b == byName_.end())
        throw std::logic_error("setBase: the base class '" + std::string(base) + "' of '" + std::string(derived) +
                               "' is not registered");
    // The chain of bases must end in null, because the lookups follow it until then.
    d->second->base = b->second;
}

const ClassDesc* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassDesc* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ClassRegistry::create(std::string_view name) const {
    const ClassDesc* d = find(name);
    // An unknown name and an abstract class, which has no make, both give null.
    if (!d || !d->make) return nullptr;
    auto c = d->make();
    return c;
}

// True means the method was found and called, not that the argument suited it: arg kinds are not
// compared here. For methods bound by signature, argFrom() replaces a mismatch with a default, so
// text passed to an int method arrives as 0.
bool callMethod(Component& c, std::string_view method, const CallArg& arg) {
    const ClassDesc* d = c.classDesc();
    if (!d) return false;
    const MethodEntry* m = d->findMethod(method);
    if (!m) return false;
    m->call(c, arg);
    return true;
}

}  // namespace host
