#pragma once

#include "engine/core/PersistentEvent.hpp"

namespace engine::ui {

// Widgets' events are the engine's scene-wired events.
template <class... Args>
using UiEvent = engine::PersistentEventOf<Args...>;
using engine::invoke_persistent;
using engine::PersistentCall;

}  // namespace engine::ui
