#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace engine::detail {

// The enabled members of one component type in a runtime, in the order they were enabled, and the
// frame hooks that drive them. A component joins in on_enable and leaves in on_disable (which the
// engine also calls when its object goes inactive or it is destroyed), so a member is always active
// and enabled. A frame walks the members there were when it began: one that joins during the walk
// takes part from the next one; one that leaves empties its slot at once and is not called again
// (destroyed components are freed at the end of the frame, never under the walk).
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
            if (S* s = rt->find_service<S>()) s->remove(member);
    }

    // Asks for a member's first cache line.
    struct FirstLine {
        void operator()(const T* member) const { __builtin_prefetch(member); }
    };
    struct Nothing {
        void operator()(const T*) const {}
    };

    // Calls f on every member, in order. The members lie scattered over the heap and a frame visits
    // each once, so what f reads is asked for ahead: `ahead` is called on the member six slots on
    // (its first line by default), `near` three slots on, for what that memory points to.
    template <class F, class Ahead = FirstLine, class Near = Nothing>
    void for_each_active(F&& f, Ahead ahead = {}, Near near = {}) {
        constexpr std::size_t kAhead = 6;
        ++walking_;
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count)
                if (const T* next = members_[i + kAhead]) ahead(next);
            if (i + kAhead / 2 < count)
                if (const T* next = members_[i + kAhead / 2]) near(next);
            if (T* m = members_[i]) f(*m);
        }
        if (--walking_ == 0 && holes_) {
            std::erase(members_, nullptr);
            holes_ = false;
        }
    }

protected:
    void on(Event<>& hook, std::function<void()> fn) {
        subscriptions_.emplace_back(&hook, hook.subscribe(std::move(fn)));
    }

private:
    void remove(T* member) {
        auto it = std::find(members_.begin(), members_.end(), member);
        if (it == members_.end()) return;
        if (walking_ > 0) {
            *it = nullptr;  // compacted when the walk ends
            holes_ = true;
        } else {
            members_.erase(it);
        }
    }

    std::vector<T*> members_;
    int walking_ = 0;
    bool holes_ = false;
    std::vector<std::pair<Event<>*, Event<>::Token>> subscriptions_;
};

}  // namespace engine::detail
