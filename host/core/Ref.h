#pragma once
// Weak references between scene objects and components. A Ref reads as none
// once its target has been destroyed (at the end of the frame in which Destroy
// was asked for); until then it still reaches the target.
#include <memory>

namespace host {

class Trackable;

struct Anchor {
    Trackable* target = nullptr;
};

// Base of everything a Ref can point at. Not copyable: identity matters.
class Trackable {
public:
    Trackable() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { anchor_->target = nullptr; }
    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        if (target) {
            anchor_ = static_cast<const Trackable*>(target)->anchor();
            ptr_ = target;
        } else {
            anchor_.reset();
            ptr_ = nullptr;
        }
    }

    T* get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace host
