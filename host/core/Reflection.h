#pragma once
// Reflection: each component class describes its fields and callable methods
// once, under the names that content and other scripts use:
//
//   static void describe(host::ClassInfo<MainMenu>& c) {
//       c.field("panel", &MainMenu::panel)
//        .method("Play", &MainMenu::Play);
//   }
//
// Field values travel as JSON values (`host::Value`): content sets them,
// scenarios read them, and instantiation copies them with references that
// point into the copied tree redirected to the copies.
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Assets.h"
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {

using Value = nlohmann::json;
class Object;
class Engine;

// A content problem; the message names what was being read.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What field readers need from the loader: references by path and assets by kind.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Throws ContentError when the path names nothing.
    virtual Object* resolveObject(const std::string& path) = 0;
    virtual std::shared_ptr<const Asset> resolveAsset(const std::string& kind, const std::string& path) = 0;
};

// Original -> copy, for objects and components of an instantiated tree.
struct CopyMap {
    std::unordered_map<const Trackable*, Trackable*> map;
    template <class T>
    T* remap(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(static_cast<const Trackable*>(original));
        return it == map.end() ? original : dynamic_cast<T*>(it->second);
    }
};

// How a value written in a method binding is passed: nothing, a number, a
// string, a bool or an object.
struct CallArg {
    Value value;
    Object* object = nullptr;
};

enum class ArgKind { None, Int, Float, String, Bool, Object };

template <class Owner>
struct FieldEntry {
    std::string name;
    std::string kind;  // for messages: "int", "float", "Object ref", ...
    std::function<void(Owner&, const Value&, ReadContext&)> read;
    std::function<Value(const Owner&)> write;
    std::function<void(const Owner&, Owner&, const CopyMap&)> copy;
};

struct MethodEntry {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const CallArg&)> call;
};

// The moments a class has its own handler for (bits of ClassDesc::hooks): the
// engine calls the frame moments and the physics the stay moments only on the
// components whose class has one.
enum Hook : unsigned {
    kHookTriggerStay = 1u << 0,
    kHookCollisionStay = 1u << 1,
    kHookUpdate = 1u << 2,
    kHookPhysicsStep = 1u << 3,
};

struct ClassDesc {
    std::string name;
    // Which of those moments the class (or a base below Component) handles;
    // a component without a description counts as handling every one.
    unsigned hooks = ~0u;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // empty for abstract classes
    std::vector<FieldEntry<Component>> fields;
    std::vector<MethodEntry> methods;
    const ClassDesc* base = nullptr;

    const FieldEntry<Component>* findField(std::string_view n) const;
    const MethodEntry* findMethod(std::string_view n) const;
    // Fields of the bases first, then this class's own.
    std::vector<const FieldEntry<Component>*> allFields() const;
    bool isA(const ClassDesc* other) const;
};

// ---------------------------------------------------------------- codecs ---
// Codec<F> reads a field of C++ type F from content, writes it for display
// and copies it between a template and its copy.

template <class F, class = void>
struct Codec;

std::string describeValue(const Value& v);  // short text for error messages
[[noreturn]] void throwWrongType(const char* expected, const Value& v);
// A JSON number that a float holds (finite), else ContentError.
float readFloat(const Value& v, const char* kind);
// A JSON integer (or a whole float) within [lo, hi], else ContentError.
long long readInteger(const Value& v, const char* kind, long double lo, long double hi);

template <>
struct Codec<bool> {
    static constexpr const char* kind = "bool";
    static void read(const Value& v, bool& out, ReadContext&) {
        if (!v.is_boolean()) throwWrongType(kind, v);
        out = v.get<bool>();
    }
    static Value write(const bool& v) { return v; }
    static void copy(const bool& s, bool& d, const CopyMap&) { d = s; }
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static constexpr const char* kind = "int";
    static void read(const Value& v, I& out, ReadContext&) {
        out = I(readInteger(v, kind, (long double)std::numeric_limits<I>::min(),
                            (long double)std::numeric_limits<I>::max()));
    }
    static Value write(const I& v) { return v; }
    static void copy(const I& s, I& d, const CopyMap&) { d = s; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr const char* kind = "float";
    static void read(const Value& v, F& out, ReadContext&) {
        if constexpr (sizeof(F) <= sizeof(float))
            out = readFloat(v, kind);
        else
            out = F(readFloat(v, kind));
    }
    static Value write(const F& v) { return v; }
    static void copy(const F& s, F& d, const CopyMap&) { d = s; }
};

template <>
struct Codec<std::string> {
    static constexpr const char* kind = "string";
    static void read(const Value& v, std::string& out, ReadContext&) {
        if (!v.is_string()) throwWrongType(kind, v);
        out = v.get<std::string>();
    }
    static Value write(const std::string& v) { return v; }
    static void copy(const std::string& s, std::string& d, const CopyMap&) { d = s; }
};

template <>
struct Codec<Vec2> {
    static constexpr const char* kind = "Vec2";
    static void read(const Value& v, Vec2& out, ReadContext&);
    static Value write(const Vec2& v) { return Value::array({v.x, v.y}); }
    static void copy(const Vec2& s, Vec2& d, const CopyMap&) { d = s; }
};

template <>
struct Codec<Vec3> {
    static constexpr const char* kind = "Vec3";
    static void read(const Value& v, Vec3& out, ReadContext&);
    static Value write(const Vec3& v) { return Value::array({v.x, v.y, v.z}); }
    static void copy(const Vec3& s, Vec3& d, const CopyMap&) { d = s; }
};

// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct Codec<Color> {
    static constexpr const char* kind = "Color";
    static void read(const Value& v, Color& out, ReadContext&);
    static Value write(const Color& v);
    static void copy(const Color& s, Color& d, const CopyMap&) { d = s; }
};

// Enums are written by name when the enum's namespace declares
//   std::span<const char* const> enumNames(E);
// and by number otherwise.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum";
    static void read(const Value& v, E& out, ReadContext&) {
        if (v.is_number_integer()) {
            out = E(v.get<int>());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (v.is_string()) {
                auto names = enumNames(E{});
                for (size_t i = 0; i < names.size(); ++i)
                    if (v.get<std::string>() == names[i]) {
                        out = E(i);
                        return;
                    }
                throw ContentError("unknown enum value " + describeValue(v));
            }
        }
        throwWrongType(kind, v);
    }
    static Value write(const E& v) {
        if constexpr (NamedEnum<E>) {
            auto names = enumNames(E{});
            auto i = size_t(v);
            if (i < names.size()) return names[i];
        }
        return int(v);
    }
    static void copy(const E& s, E& d, const CopyMap&) { d = s; }
};

// Object and component references: content writes the path of the object
// ("Canvas/Panel"); a component reference takes that object's component of
// the field's type. null is none.
Value writeObjectRef(const Object* o);
Object* readObjectRef(const Value& v, ReadContext& ctx);
Component* findComponentOfType(Object& o, const std::function<Component*(Component*)>& cast);
std::string objectPath(const Object* o);
std::string demangledName(const std::type_info& t);
template <class T>
std::string componentTypeName() {
    return demangledName(typeid(T));
}

template <class T>
struct Codec<Ref<T>> {
    static constexpr const char* kind = std::is_same_v<T, Object> ? "Object ref" : "Component ref";
    static void read(const Value& v, Ref<T>& out, ReadContext& ctx) {
        Object* o = readObjectRef(v, ctx);
        if (!o) {
            out.reset();
            return;
        }
        if constexpr (std::is_same_v<T, Object>) {
            out.reset(o);
        } else {
            Component* c = findComponentOfType(*o, [](Component* x) -> Component* { return dynamic_cast<T*>(x); });
            if (!c)
                throw ContentError("object '" + objectPath(o) + "' has no " + componentTypeName<T>() + " component");
            out.reset(static_cast<T*>(c));
        }
    }
    static Value write(const Ref<T>& r) {
        if constexpr (std::is_same_v<T, Object>) {
            return writeObjectRef(r.get());
        } else {
            return writeObjectRef(r ? r->gameObject() : nullptr);
        }
    }
    static void copy(const Ref<T>& s, Ref<T>& d, const CopyMap& m) { d.reset(m.remap(s.get())); }
};

// Asset references: content writes the asset's path relative to content/.
template <class A>
struct Codec<AssetRef<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kind = A::kAssetKind;
    static void read(const Value& v, AssetRef<A>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) throwWrongType(kind, v);
        auto a = std::dynamic_pointer_cast<const A>(ctx.resolveAsset(A::kAssetKind, v.get<std::string>()));
        if (!a) throw ContentError(std::string("asset '") + v.get<std::string>() + "' is not a " + kind);
        out = a;
    }
    static Value write(const AssetRef<A>& a) { return a ? Value(a->path) : Value(nullptr); }
    static void copy(const AssetRef<A>& s, AssetRef<A>& d, const CopyMap&) { d = s; }
};

template <class F>
struct Codec<std::vector<F>> {
    static constexpr const char* kind = "array";
    static void read(const Value& v, std::vector<F>& out, ReadContext& ctx) {
        if (!v.is_array()) throwWrongType(kind, v);
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                Codec<F>::read(v[i], out[i], ctx);
            } catch (const ContentError& e) {
                throw ContentError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Value write(const std::vector<F>& v) {
        Value a = Value::array();
        for (auto& e : v) a.push_back(Codec<F>::write(e));
        return a;
    }
    static void copy(const std::vector<F>& s, std::vector<F>& d, const CopyMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<F>::copy(s[i], d[i], m);
    }
};

// Nested records: plain structs with `static void describe(RecordInfo<R>&)`.
template <class R>
class RecordInfo;

template <class R>
concept DescribedRecord = requires(RecordInfo<R>& info) {
    R::describe(info);
}
&&!std::is_base_of_v<Component, R>;

template <class R>
const std::vector<FieldEntry<R>>& recordFields();

template <class R>
struct Codec<R, std::enable_if_t<DescribedRecord<R>>> {
    static constexpr const char* kind = "record";
    static void read(const Value& v, R& out, ReadContext& ctx);
    static Value write(const R& r) {
        Value o = Value::object();
        for (auto& f : recordFields<R>()) o[f.name] = f.write(r);
        return o;
    }
    static void copy(const R& s, R& d, const CopyMap& m) {
        for (auto& f : recordFields<R>()) f.copy(s, d, m);
    }
};

template <class Owner, class Member, class F>
FieldEntry<Owner> makeFieldEntry(std::string name, F Member::*member) {
    FieldEntry<Owner> e;
    e.name = std::move(name);
    e.kind = Codec<F>::kind;
    e.read = [member](Owner& o, const Value& v, ReadContext& ctx) {
        Codec<F>::read(v, static_cast<Member&>(o).*member, ctx);
    };
    e.write = [member](const Owner& o) { return Codec<F>::write(static_cast<const Member&>(o).*member); };
    e.copy = [member](const Owner& s, Owner& d, const CopyMap& m) {
        Codec<F>::copy(static_cast<const Member&>(s).*member, static_cast<Member&>(d).*member, m);
    };
    return e;
}

template <class R>
class RecordInfo {
public:
    template <class F>
    RecordInfo& field(std::string name, F R::*member) {
        fields.push_back(makeFieldEntry<R, R>(std::move(name), member));
        return *this;
    }
    std::vector<FieldEntry<R>> fields;
};

template <class R>
const std::vector<FieldEntry<R>>& recordFields() {
    static const std::vector<FieldEntry<R>> fields = [] {
        RecordInfo<R> info;
        R::describe(info);
        return info.fields;
    }();
    return fields;
}

template <class R>
void Codec<R, std::enable_if_t<DescribedRecord<R>>>::read(const Value& v, R& out, ReadContext& ctx) {
    if (!v.is_object()) throwWrongType(kind, v);
    auto& fields = recordFields<R>();
    for (auto& [key, val] : v.items()) {
        auto it = std::find_if(fields.begin(), fields.end(), [&key = key](auto& f) { return f.name == key; });
        if (it == fields.end()) throw ContentError("unknown field '" + key + "'");
        try {
            it->read(out, val, ctx);
        } catch (const ContentError& e) {
            throw ContentError(key + ": " + e.what());
        }
    }
}

// ------------------------------------------------------------ ClassInfo ---

namespace detail {
template <class A>
ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, Object*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0, "unsupported method argument type");
}

template <class A>
std::decay_t<A> argFrom(const CallArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, Object*>)
        return a.object;
    else if constexpr (std::is_same_v<D, bool>)
        return a.value.is_boolean() ? a.value.get<bool>() : false;
    else if constexpr (std::is_same_v<D, std::string>)
        return a.value.is_string() ? a.value.get<std::string>() : std::string();
    else if constexpr (std::is_enum_v<D>)
        return a.value.is_number() ? D(a.value.get<int>()) : D{};
    else
        return a.value.is_number() ? D(a.value.get<double>()) : D{};
}
}  // namespace detail

template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ClassDesc& desc) : desc_(desc) {}

    template <class F, class M>
    ClassInfo& field(std::string name, F M::*member) {
        static_assert(std::is_base_of_v<M, T>);
        desc_.fields.push_back(makeFieldEntry<Component, M>(std::move(name), member));
        return *this;
    }

    template <class M>
    ClassInfo& method(std::string name, void (M::*fn)()) {
        static_assert(std::is_base_of_v<M, T>);
        desc_.methods.push_back(
            {std::move(name), ArgKind::None, [fn](Component& c, const CallArg&) { (static_cast<M&>(c).*fn)(); }});
        return *this;
    }

    template <class M, class A>
    ClassInfo& method(std::string name, void (M::*fn)(A)) {
        static_assert(std::is_base_of_v<M, T>);
        desc_.methods.push_back({std::move(name), detail::argKindOf<A>(), [fn](Component& c, const CallArg& a) {
                                     (static_cast<M&>(c).*fn)(detail::argFrom<A>(a));
                                 }});
        return *this;
    }

    // A method with a body of its own, for names C++ cannot spell or small adapters.
    ClassInfo& method(std::string name, ArgKind arg, std::function<void(T&, const CallArg&)> fn) {
        desc_.methods.push_back(
            {std::move(name), arg, [fn](Component& c, const CallArg& a) { fn(static_cast<T&>(c), a); }});
        return *this;
    }

    ClassDesc& desc() { return desc_; }

private:
    ClassDesc& desc_;
};

// Every class the content can name. One per engine; filled by each folder's
// register_scripts() and by the host's own components.
class ClassRegistry {
public:
    template <class T>
    ClassDesc& add(std::string name) {
        auto desc = std::make_unique<ClassDesc>();
        desc->name = std::move(name);
        desc->type = typeid(T);
        // A handler not overridden below Component is still Component's own.
        desc->hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider2D&)>)
            desc->hooks |= kHookTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Collision2D&)>)
            desc->hooks |= kHookCollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) desc->hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>)
            desc->hooks |= kHookPhysicsStep;
        if constexpr (!std::is_abstract_v<T>) desc->make = [] { return std::unique_ptr<Component>(new T()); };
        ClassDesc& d = *desc;
        insert(std::move(desc));
        if constexpr (requires(ClassInfo<T> & c) { T::describe(c); }) {
            ClassInfo<T> info(d);
            T::describe(info);
        }
        return d;
    }
    // Marks `derived` as inheriting the fields and methods of `base`. Both must
    // be registered (std::logic_error otherwise); add() throws std::logic_error
    // for a name that is registered already.
    void setBase(std::string_view derived, std::string_view base);

    const ClassDesc* find(std::string_view name) const;
    const ClassDesc* find(std::type_index type) const;
    template <class T>
    const ClassDesc* find() const {
        return find(std::type_index(typeid(T)));
    }
    std::unique_ptr<Component> create(std::string_view name) const;
    const std::vector<std::unique_ptr<ClassDesc>>& all() const { return classes_; }

private:
    void insert(std::unique_ptr<ClassDesc> desc);
    std::vector<std::unique_ptr<ClassDesc>> classes_;
    std::unordered_map<std::string, ClassDesc*> byName_;
    std::unordered_map<std::type_index, ClassDesc*> byType_;
};

// Calls a method by name on a component; false when its class has no such method.
bool callMethod(Component& c, std::string_view method, const CallArg& arg = {});

}  // namespace host
