#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class VideoPlayer;
}

// The intro in front of the main menu: its video with a skip button, then the main menu for a
// returning player or the dialog leading to the space combat mission for a new one. The menu starts
// with the intro until the space combat mission has been completed once ("PlayedIntro").
class StartVideoHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> skipButton, mainMenu, dialogPanel, loadingPanel, panelCamera,
        StartVideoPlayer, cutsceneParent;

    void PlaySpaceshipMode();
    void StopCutscene();
    void EndReached(engine::VideoPlayer& player);
    // The intro in place of the main menu: its video, subtitles and skip button.
    void ShowIntro();

    void awake() override;
    void on_enable() override;
    void start() override;
    void on_disable() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    void LeaveIntro(const std::string& event);
    void SubscribeEndReached();
    void UnsubscribeEndReached();
    void StopListening();

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Event<engine::VideoPlayer&>::Token startedToken = 0;
    engine::Event<engine::VideoPlayer&>::Token endToken = 0;
};
