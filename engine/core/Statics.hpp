#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.hpp"

// Class-wide state of game types (static fields and static events) registers a reset here, so every
// new Runtime (a test, a restart) starts from the program's initial state.
namespace engine::statics {

void on_reset(std::function<void()> reset);
// Runs every registered reset; the Runtime does this when it is created.
void reset_all();

}  // namespace engine::statics

namespace engine {

// A static value that returns to its initial value when a new runtime starts.
template <class T>
class Static {
public:
    Static() : Static(T{}) {}
    Static(T initial) : value_(initial) {
        statics::on_reset([this, initial] { value_ = initial; });
    }
    Static(const Static&) = delete;
    Static& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
};

// A static event that loses its subscribers when a new runtime starts.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        statics::on_reset([this] { this->clear(); });
    }
    StaticEvent(const StaticEvent&) = delete;
};

}  // namespace engine
