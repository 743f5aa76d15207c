#pragma once
// Scene objects: name, tag, layer, active flags, hierarchy and transform.
// Rotation is an angle about z in degrees; scripts may read it as a quaternion.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {

class Scene;
class Engine;

// Counts every change to which objects are where in any hierarchy, to their
// active flags and to their tags (the engine's lookup index is rebuilt when
// it moved).
uint64_t hierarchyChanges();
void noteHierarchyChange();

// An object's tag: reads as a string; every assignment is noted as a
// hierarchy change, so lookups by tag can be indexed.
class Tag {
public:
    Tag() = default;
    Tag(std::string value) : value_(std::move(value)) {}
    Tag(const char* value) : value_(value) {}
    Tag(const Tag& other) : value_(other.value_) {}
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value) {
        value_ = std::move(value);
        noteHierarchyChange();
        return *this;
    }
    Tag& operator=(const char* value) { return *this = std::string(value); }
    Tag& operator=(std::string_view value) { return *this = std::string(value); }
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    bool operator==(std::string_view other) const { return value_ == other; }
    bool empty() const { return value_.empty(); }

private:
    std::string value_;
};
std::ostream& operator<<(std::ostream& out, const Tag& tag);
inline std::string operator+(const std::string& a, const Tag& b) { return a + b.str(); }
inline std::string operator+(const Tag& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const char* a, const Tag& b) { return a + b.str(); }
inline std::string operator+(const Tag& a, const char* b) { return a.str() + b; }

class Object : public Trackable {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    std::string name;
    Tag tag = "Untagged";
    int layer = 0;

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    Object* child(int index) const;
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under `newParent` (nullptr: a root of its current scene).
    void setParent(Object* newParent, bool worldPositionStays = true);
    // Appends a child that belongs to nothing yet (a new or detached tree).
    // When this object is active in a live scene the child's lifecycle starts.
    Object* addChild(std::unique_ptr<Object> child);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(int(1e9)); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Child by slash-separated path of names, inactive children included.
    Object* find(std::string_view path) const;
    Object* root();
    bool isChildOf(const Object* ancestor) const;  // true for itself too
    std::string path() const;                      // "Root/Child/This"
    Scene* scene() const;                          // the scene of its root, if any

    // --- active flags ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool value);

    // --- transform ---
    Vec3 localPosition;
    float localRotationZ = 0;  // degrees
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;  // world angle about z, degrees
    void setRotationZ(float worldDegrees);
    Quat localRotation() const { return Quat::aboutZ(localRotationZ); }
    Quat rotation() const { return Quat::aboutZ(rotationZ()); }
    void setLocalRotation(Quat q) { localRotationZ = q.zDegrees(); }
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // --- rect (UI objects) ---
    bool hasRect = false;
    Vec2 rectSize{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // The rect in world space (axis-aligned, ignoring rotation).
    Rect worldRect() const;

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;
    Component* getByClassName(std::string_view className) const;

    bool isDestroyPending() const { return destroyPending_; }
    Engine* engine() const;

private:
    friend class Engine;
    friend class Scene;
    struct Affine;
    Affine worldMatrix() const;
    void registerComponent(Component& c);

    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
};

// ---- template definitions ----

template <class T, class... Args>
T* Object::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    addComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
        if (includeInactive || ch->activeSelf())
            if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto mine = getAll<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (auto& ch : children_)
        if (includeInactive || ch->activeSelf()) {
            auto more = ch->getAllInChildren<T>(includeInactive);
            out.insert(out.end(), more.begin(), more.end());
        }
    return out;
}

template <class T>
T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace host
