/*
 * Steps a loading text through its dots for 2 + 2 + 2 + 1 = 7 seconds, then ends without loading a
 * scene.
 */
#include "game/ui/NewSplash.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

ENGINE_COMPONENT(NewSplash)

void NewSplash::start() { start_routine(LoadGame()); }

engine::Routine NewSplash::LoadGame() {
    auto show = [this](const char* text) {
        if (timepassStrings) timepassStrings->set_text(text);
    };
    // Clears a time scale of 0 left by an earlier scene.
    engine::time::set_time_scale(1);
    show("LOADING");
    co_await engine::wait_seconds(2);
    show("LOADING.");
    co_await engine::wait_seconds(2);
    show("LOADING..");
    co_await engine::wait_seconds(2);
    show("LOADING...");
    co_await engine::wait_seconds(1);
}
