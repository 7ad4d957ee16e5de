#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The panel before a timed advert: freezes the game, counts 5 seconds down, asks for an interstitial.
class ShowAdAfterCountdown : public engine::Behaviour {
public:
    int secondsToWait = 3;
    engine::Ref<engine::ui::Text> topText, secondsText;
    void describe(engine::Fields& f) override;
    void on_enable() override;

private:
    engine::Routine Countdown();
};

// The offer of a rewarded interstitial: the advert comes after 5 seconds unless the player declines.
class RewardedInterPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> msg;
    int i = 5;
    std::function<void()> Reward;
    void Nothanks();
    void describe(engine::Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown;
};

// The three-second screen announcing an advert before the level-complete panel.
class LevelCompleteAdShowing : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objButton, LevelComplete, LevelAd;
    engine::Ref<engine::ui::Text> showText;
    engine::Routine ShowWaitingScren();
    void ShowLevelCompleteUI();
    void describe(engine::Fields& f) override;
};

// While its panel shows, the rectangle banner is hidden; the top banner comes back when it goes.
class ShowHideBanner : public engine::Behaviour {
public:
    void on_enable() override;
    void on_disable() override;
};

// While its panel shows, the rectangle banner replaces the top banner.
class ShowHideBannerRectangle : public engine::Behaviour {
public:
    void on_enable() override;
    void on_disable() override;
};
