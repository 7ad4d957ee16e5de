#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every reference to it; outlives the object so references never dangle.
struct ObjectState {
    Object* object = nullptr;
    bool alive = true;
};

// Base of everything the engine owns and the game refers to: game objects, components, assets.
class Object {
public:
    Object();
    // A copy is a new object: it gets its own identity, never the source's.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    virtual std::string name() const = 0;
    std::uint64_t instance_id() const { return id_; }
    // False once the engine has destroyed the object (references then test empty).
    bool alive() const { return state_->alive; }
    const std::shared_ptr<ObjectState>& state() const { return state_; }

protected:
    // Called by the engine when destruction takes effect.
    void mark_destroyed() { state_->alive = false; }
    friend class Runtime;

private:
    std::shared_ptr<ObjectState> state_;
    std::uint64_t id_;
};

// Non-owning reference that tests false once its target has been destroyed.
class RefBase {
public:
    RefBase() = default;
    Object* object() const { return state_ && state_->alive ? state_->object : nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    void reset() {
        state_.reset();
        ptr_ = nullptr;
    }

protected:
    void assign(Object* obj, void* typed) {
        if (obj) {
            state_ = obj->state();
            ptr_ = typed;
        } else {
            reset();
        }
    }
    void* raw() const { return object() ? ptr_ : nullptr; }

private:
    std::shared_ptr<ObjectState> state_;
    void* ptr_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { set(p); }
    Ref(T& p) { set(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        set(other.get());
    }

    Ref& operator=(T* p) {
        set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two references are equal when they name the same live object (both empty counts as equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get_object()) == static_cast<const void*>(o.get_object());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    Object* get_object() const { return object(); }

private:
    void set(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            assign(p, p);
        } else {
            assign(p ? dynamic_cast<Object*>(p) : nullptr, p);
        }
    }
};

}  // namespace engine
