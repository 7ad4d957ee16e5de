#pragma once

#include <functional>

// Work handed to the main thread from other threads (web workers, the ads SDK's callbacks).
// post() is safe from any thread; the runtime runs what was posted at the start of each frame,
// between frames, in the order it was posted.
namespace engine::main_thread {

void post(std::function<void()> work);
// Runs everything posted so far; called by the runtime. Returns how many items ran.
int drain();
// Drops what is queued (a new runtime starts with nothing pending).
void clear();

}  // namespace engine::main_thread
