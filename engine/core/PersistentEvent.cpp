#include "engine/core/PersistentEvent.hpp"

#include "engine/core/Template.hpp"

namespace engine {

void PersistentEvent::invoke() {
    auto wired = calls;
    for (auto& c : wired)
        if (c.target) send_message(c.target.get(), c.method);
    listeners.raise();
}

}  // namespace engine
