#include "engine/core/PersistentEvent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"

namespace engine {

void PersistentCall::describe(Fields& f) {
    f("target", target);
    f("message", message);
}

void invoke_persistent(const std::vector<PersistentCall>& calls, const std::any& arg) {
    // A copy: a handler may rewire the event while it runs.
    std::vector<PersistentCall> copy = calls;
    for (const auto& c : copy)
        if (c.target && !c.message.empty()) send_message(c.target.get(), c.message, arg);
}

}  // namespace engine
