#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace engine::detail {

// The enabled members of one component type in a runtime, in the order they were enabled, and the
// frame hooks that drive them. A component joins in on_enable and leaves in on_disable; a frame
// walks a snapshot, so a callback may switch members on or off (or destroy them) while it runs.
template <class T>
class Roster : public RuntimeService {
public:
    ~Roster() override {
        for (auto& [hook, token] : subscriptions_) hook->unsubscribe(token);
    }

    // S is the concrete roster service (a Roster<T> with its hooks).
    template <class S>
    static void join(T* member) {
        auto& members = Runtime::current().service<S>().members_;
        if (std::find(members.begin(), members.end(), member) == members.end()) members.push_back(member);
    }
    // Safe while the runtime is shutting down: never creates the service.
    template <class S>
    static void leave(T* member) {
        if (Runtime* rt = Runtime::current_or_null())
            if (S* s = rt->find_service<S>()) std::erase(s->members_, member);
    }

    // Calls f on every member still active and enabled when its turn comes.
    template <class F>
    void for_each_active(F&& f) {
        std::vector<Ref<T>> snapshot(members_.begin(), members_.end());
        for (auto& m : snapshot)
            if (m && m->is_active_and_enabled()) f(*m);
    }

protected:
    void on(Event<>& hook, std::function<void()> fn) {
        subscriptions_.emplace_back(&hook, hook.subscribe(std::move(fn)));
    }

private:
    std::vector<T*> members_;
    std::vector<std::pair<Event<>*, Event<>::Token>> subscriptions_;
};

}  // namespace engine::detail
