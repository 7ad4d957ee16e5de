#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Slider.hpp"

// A loading screen: runs the data handler's initialisation behind loading texts, then loads a scene.
class SplashScript : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timepassStrings;
    std::string levelName;
    engine::Ref<engine::ui::Slider> sld;

    void start() override;
    void update() override;
    engine::Routine LoadGame(std::string sceneName);
    void describe(engine::Fields& f) override;
};
