#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Fields.hpp"

namespace engine {

// A call wired in scene data: a message by name to an object.
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    void describe(Fields& f) {
        f("target", target);
        f("method", method);
    }
};

// An event list wired in scene data (calls by name) with listeners added in code on top.
class PersistentEvent {
public:
    std::vector<PersistentCall> calls;
    Event<> listeners;

    void invoke();
    Event<>::Token add_listener(std::function<void()> fn) { return listeners.subscribe(std::move(fn)); }
    void remove_all_listeners() { listeners.clear(); }
    void describe(Fields& f) { f("calls", calls); }
};

}  // namespace engine
