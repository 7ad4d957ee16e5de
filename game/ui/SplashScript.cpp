/*
 * Covers start-up with loading texts: the routine waits for the data handler, shows three more
 * texts for 3 seconds each and then loads the scene. The slider fills on its own in update.
 */
#include "game/ui/SplashScript.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/progress/GlobalDataHandler.hpp"

ENGINE_COMPONENT(SplashScript)

void SplashScript::describe(engine::Fields& f) {
    f("timepassStrings", timepassStrings);
    f("levelName", levelName);
    f("sld", sld);
}

void SplashScript::start() { start_routine(LoadGame(levelName)); }

void SplashScript::update() {
    // Adds 0.2 per second, so a slider from 0 to 1 fills in 5 seconds however far the routine is.
    if (sld) sld->set_value(sld->value() + engine::time::delta_time() / 5.0f);
}

// The name is taken by value because the routine still needs it after its waits.
engine::Routine SplashScript::LoadGame(std::string sceneName) {
    auto show = [this](const char* text) {
        if (timepassStrings) timepassStrings->set_text(text);
    };
    engine::time::set_time_scale(1);
    show("FINDING COWS");
    if (GlobalDataHandler* data = GlobalDataHandler::Instance()) co_await data->initGlobalDataHandler();
    show("PREPARING ENVIRONMENT");
    co_await engine::wait_seconds(3);
    show("FEEDING COWS");
    co_await engine::wait_seconds(3);
    show("ANALYZING AREA");
    co_await engine::wait_seconds(3);
    show("STARTING ROZERAV NOW");
    engine::scenes::load_async(sceneName);
}
