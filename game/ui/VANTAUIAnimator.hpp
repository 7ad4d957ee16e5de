#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

// Where a message panel waits off screen or comes to rest on it.
enum class PlacementLocation : std::int32_t {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleRight = 4,
    Middle = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
    none = 9,
};

// The emphasis a panel plays once it has arrived.
enum class ShowAnimationType : std::int32_t { shake = 0, scale = 1, position = 2, none = 3 };

enum class VANTAMessageState : std::int32_t { animatingIn = 0, animatingOut = 1, showing = 2, idle = 3 };

// Slides, scales and fades a panel between its hidden and its shown placement. Positions are the
// panel's pivot in canvas pixels, origin bottom-left. Shows and hides run on real time, so panels
// move while the game is paused; the emphasis runs on game time.
class VANTAUIAnimator : public engine::Behaviour {
public:
    PlacementLocation initialPlacement = PlacementLocation::none;
    PlacementLocation finalPlacement = PlacementLocation::none;
    ShowAnimationType currentShowAnim = ShowAnimationType::none;
    VANTAMessageState messageState = VANTAMessageState::idle;
    // Authored as fractions of the canvas height and width; pixels once the panel is set up.
    float yOffset = 0, xOffset = 0;
    float initialScale = 1, endScale = 1;
    float transitionDuration = 1;
    float startAlpha = 1, endAlpha = 1;
    engine::Ref<engine::ui::RectTransform> imageRect;
    engine::Ref<engine::ui::Canvas> myCanvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Vec2 initialPosition{0, 0}, finalPosition{0, 0};
    std::function<void()> tweenInCallBack, tweenOutCallBack;

    void start() override;
    virtual void Init();
    virtual void resetPanel();
    virtual void hidePanel(std::function<void()> outFinishCallback);
    virtual void showPanel(ShowAnimationType endAnimType, std::function<void()> inFinishCallback);
    virtual void tweenInFinishCallBack();
    virtual void tweenOutFinishCallBack();

    // A canvas that changed its size (the window) places the panel anew.
    void late_update() override;
    void describe(engine::Fields& f) override;

protected:
    // The canvas, the rectangle and the group the animation works on.
    void FindAnimationParts();
    // Whether the panel was set up (its start ran, or a show came first and set it up).
    bool setUp = false;

private:
    // The initial and final positions for the canvas as it is now.
    void Place();
    void KillTweens();
    void MoveTo(bool shown, std::function<void()> done);

    bool placed_ = false;
    engine::Vec2 canvasPixels_{0, 0};
    float canvasScale_ = 0;
    engine::Vec2 authoredOffset_{0, 0};  // xOffset, yOffset as authored (fractions)
    engine::Vec2 ownPlace_{0, 0};        // the panel's own position at set-up, as fractions of the canvas
    engine::tween::Tween move_, scale_, fade_, emphasis_;
};
