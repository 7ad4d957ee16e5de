#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks. Raised over a copy of the list, so a callback may subscribe or unsubscribe
// (itself or others) while it runs; a callback removed during a raise is still called in that raise.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    // Copies of objects start with no subscribers: a subscription belongs to the original.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    // A move (a vector growing) keeps the subscribers: it is the same event in a new place.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Token subscribe(Callback cb) {
        Token t = ++next_;
        entries_.push_back({t, std::move(cb)});
        return t;
    }
    Token operator+=(Callback cb) { return subscribe(std::move(cb)); }
    void unsubscribe(Token t) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.token == t; }),
                       entries_.end());
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void raise(Args... args) const {
        auto copy = entries_;
        for (auto& e : copy) e.cb(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    struct Entry {
        Token token;
        Callback cb;
    };
    std::vector<Entry> entries_;
    Token next_ = 0;
};

}  // namespace engine
