#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

// A listener wired in a scene document: the message of that name is sent to the object (every
// component that handles it), with the event's argument if it has one.
struct PersistentCall {
    Ref<GameObject> target;
    std::string message;

    void describe(Fields& f);
};

// Sends every persistent call in order; a call whose object is gone or inactive does nothing.
void invoke_persistent(const std::vector<PersistentCall>& calls, const std::any& arg);

// An event wired in scene data (a button's click, a slider's change, a behaviour's hook): listeners
// added in code, plus listeners wired in documents. A copy (an instantiated template) keeps the wired listeners, remapped with the
// copy's references, and none of the code ones, which belong to the original.
template <class... Args>
class PersistentEventOf {
public:
    using Callback = std::function<void(Args...)>;
    using Token = typename Event<Args...>::Token;

    PersistentEventOf() = default;
    PersistentEventOf(const PersistentEventOf& o) : persistent_(o.persistent_) {}
    // A move (a list of widget entries growing) keeps the code listeners: they are still the same event's.
    PersistentEventOf(PersistentEventOf&& o) noexcept
        : persistent_(std::move(o.persistent_)), listeners_(std::move(o.listeners_)) {}
    PersistentEventOf& operator=(const PersistentEventOf& o) {
        persistent_ = o.persistent_;
        return *this;
    }
    PersistentEventOf& operator=(PersistentEventOf&& o) noexcept {
        persistent_ = std::move(o.persistent_);
        listeners_ = std::move(o.listeners_);
        return *this;
    }

    Token add_listener(Callback cb) {
        if (!listeners_) listeners_ = std::make_shared<Event<Args...>>();
        return listeners_->subscribe(std::move(cb));
    }
    void remove_listener(Token t) {
        if (listeners_) listeners_->unsubscribe(t);
    }
    // Removes the listeners added in code; the wired ones stay, as they are part of the scene.
    void remove_all_listeners() { listeners_.reset(); }
    std::size_t listener_count() const { return listeners_ ? listeners_->size() : 0; }

    void add_persistent(Ref<GameObject> target, std::string message) {
        persistent_.push_back(PersistentCall{std::move(target), std::move(message)});
    }
    const std::vector<PersistentCall>& persistent_calls() const { return persistent_; }
    std::vector<PersistentCall>& persistent_calls() { return persistent_; }

    // Wired listeners first, then the code ones in the order they were added.
    void invoke(Args... args) const {
        // Held apart from this event, so a listener may even move the event (its widget list grows).
        std::shared_ptr<Event<Args...>> code = listeners_;
        if (!persistent_.empty()) {
            if constexpr (sizeof...(Args) == 1) {
                invoke_persistent(persistent_, std::any(std::get<0>(std::tuple<Args...>(args...))));
            } else {
                invoke_persistent(persistent_, std::any());
            }
        }
        if (code) code->raise(args...);
    }
    void operator()(Args... args) const { invoke(args...); }

    void describe(Fields& f) { f("persistentCalls", persistent_); }

private:
    std::vector<PersistentCall> persistent_;
    std::shared_ptr<Event<Args...>> listeners_;
};

// The common case: an event without an argument.
using PersistentEvent = PersistentEventOf<>;

}  // namespace engine
