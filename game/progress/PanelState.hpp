#pragma once

#include <cstdint>

// Which page of a menu popup is open.
enum class PanelState : std::int32_t { car = 0, robot = 1, mainMenu = 2 };
