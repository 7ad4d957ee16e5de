#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class PlayableDirector;
}

// Plays a level's opening cutscene and switches the gameplay objects on once it has stopped.
class EnableAfterPlayingCutscene : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> gameplaythings;
    engine::Ref<engine::PlayableDirector> cutsceneDirector;

    void start() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    void OnCutsceneStopped();
    engine::Event<engine::PlayableDirector&>::Token stoppedToken = 0;
};
