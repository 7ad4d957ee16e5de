#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

// An event of an advert, safe to subscribe to on one thread and raise on another. Raised over a copy
// of the list, outside the lock, so a callback may (un)subscribe; a callback removed while a raise is
// under way on another thread may still be called by that raise.
template <class... Args>
class AdsEvent {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    AdsEvent() = default;
    AdsEvent(const AdsEvent&) = delete;
    AdsEvent& operator=(const AdsEvent&) = delete;

    Token subscribe(Callback cb) {
        std::lock_guard lock(mutex_);
        Token t = ++next_;
        entries_.push_back({t, std::move(cb)});
        return t;
    }
    void unsubscribe(Token t) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [t](const Entry& e) { return e.token == t; });
    }
    void clear() {
        std::vector<Entry> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    void raise(Args... args) const {
        std::vector<Entry> copy;
        {
            std::lock_guard lock(mutex_);
            copy = entries_;
        }
        for (auto& e : copy) e.cb(args...);
    }

private:
    struct Entry {
        Token token;
        Callback cb;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Token next_ = 0;
};

}  // namespace engine::ads
