/*
 * Works out where a panel hides and where it rests on its canvas, and tweens its position, scale
 * and alpha between the two. Set-up runs once, from start() or from an earlier show or hide, and
 * leaves the panel inactive at its hidden place. After that messageState goes from idle through
 * animatingIn to showing, and through animatingOut back to idle, with the end of the move tween
 * making the second step of each pair. Place() computes both positions in canvas pixels, and
 * late_update() calls it again when the canvas changes, so a running move reads its goal from the
 * fields each frame.
 */
#include "game/ui/VANTAUIAnimator.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

ENGINE_COMPONENT(VANTAUIAnimator)

using engine::Vec2;

void VANTAUIAnimator::describe(engine::Fields& f) {
    f("initialPlacement", initialPlacement);
    f("finalPlacement", finalPlacement);
    f("currentShowAnim", currentShowAnim);
    f("messageState", messageState);
    f("yOffset", yOffset);
    f("xOffset", xOffset);
    f("initialScale", initialScale);
    f("endScale", endScale);
    f("transitionDuration", transitionDuration);
    f("startAlpha", startAlpha);
    f("endAlpha", endAlpha);
    f("imageRect", imageRect);
    f("myCanvas", myCanvas);
    f("canvasGroup", canvasGroup);
    f("initialPosition", initialPosition);
    f("finalPosition", finalPosition);
}

void VANTAUIAnimator::FindAnimationParts() {
    engine::Transform* parent = transform()->parent();
    // The search begins at the parent, so a canvas on the panel's own object is passed over. The
    // root canvas is taken because its pixel size and scale factor are what Place() measures
    // against.
    if (auto* c = parent ? parent->game_object()->get_component_in_parent<engine::ui::Canvas>() : nullptr)
        myCanvas = c->root_canvas();
    imageRect = get_component<engine::ui::RectTransform>();
    canvasGroup = get_component<engine::ui::CanvasGroup>();
}

void VANTAUIAnimator::start() {
    // showPanel() or hidePanel() may have run the set-up already; a second pass would take the
    // panel's moved position for its authored one and deactivate it.
    if (setUp) return;
    setUp = true;
    FindAnimationParts();
    Init();
}

void VANTAUIAnimator::Init() {
    Vec2 own = engine::ui::screen_position(game_object()).value_or(Vec2{0, 0});
    initialPosition = finalPosition = own;
    // The offsets are kept as authored, so that a later placement (a new window size) starts again
    // from them rather than from pixels.
    if (!placed_) authoredOffset_ = {xOffset, yOffset};
    Vec2 pixels = myCanvas ? myCanvas->pixel_size() : Vec2{0, 0};
    // The panel's own place is kept as fractions so that placement "none" follows the canvas: 480
    // of 1920 pixels is 0.25, which becomes 320 on a canvas 1280 wide. A canvas without size gives
    // 0 instead of a division by zero.
    ownPlace_ = {pixels.x > 0 ? own.x / pixels.x : 0, pixels.y > 0 ? own.y / pixels.y : 0};
    // resetPanel() moves the panel to initialPosition, so the positions have to be computed first.
    Place();
    resetPanel();
}

void VANTAUIAnimator::Place() {
    placed_ = true;
    Vec2 canvas = myCanvas ? myCanvas->pixel_size() : Vec2{0, 0};
    float sf = myCanvas && myCanvas->scale_factor() > 0 ? myCanvas->scale_factor() : 1.0f;
    canvasPixels_ = canvas;
    canvasScale_ = sf;
    const float W = canvas.x, H = canvas.y;
    // The rectangle is in canvas units and the positions are in pixels: a panel 400 units wide at
    // scale factor 1.5 counts as 600.
    Vec2 size = imageRect ? imageRect->rect().size() * sf : Vec2{0, 0};
    const float w = size.x, h = size.y;
    // Computed from the stored fractions on each call, since xOffset itself holds pixels after the
    // first one: 0.1 on a canvas 1920 wide gives 192.
    xOffset = authoredOffset_.x * W;
    yOffset = authoredOffset_.y * H;
    Vec2 own{ownPlace_.x * W, ownPlace_.y * H};

    // Waiting places. Top and bottom ones lie half a panel beyond the edge: with H 1080 and h 200,
    // Top is at y 1180, so a panel with a centred pivot just clears the canvas. The corners leave
    // only vertically, the middle sides only horizontally, and Middle stays on the canvas.
    switch (initialPlacement) {
        case PlacementLocation::Top: initialPosition = {W / 2, H + h / 2}; break;
        case PlacementLocation::TopLeft: initialPosition = {w / 2, H + h / 2}; break;
        case PlacementLocation::TopRight: initialPosition = {W - w / 2, H + h / 2}; break;
        case PlacementLocation::MiddleLeft: initialPosition = {-w / 2, H / 2}; break;
        case PlacementLocation::MiddleRight: initialPosition = {W + w / 2, H / 2}; break;
        case PlacementLocation::Middle: initialPosition = {W / 2, H / 2}; break;
        case PlacementLocation::Bottom: initialPosition = {W / 2, -h / 2}; break;
        case PlacementLocation::BottomLeft: initialPosition = {w / 2, -h / 2}; break;
        case PlacementLocation::BottomRight: initialPosition = {W - w / 2, -h / 2}; break;
        case PlacementLocation::none: initialPosition = own; break;
    }
    // Scale and alpha go back to their hidden values here, which suits set-up; late_update() has
    // to save and restore them around the call.
    transform()->set_local_scale(engine::Vec3(initialScale));
    if (canvasGroup) canvasGroup->set_alpha(startAlpha);

    // Resting places use the same anchors with the half panel taken inwards: Top is now at 1080 -
    // 100 = 980, flush with the edge.
    switch (finalPlacement) {
        case PlacementLocation::Top: finalPosition = {W / 2, H - h / 2}; break;
        case PlacementLocation::TopLeft: finalPosition = {w / 2, H - h / 2}; break;
        case PlacementLocation::TopRight: finalPosition = {W - w / 2, H - h / 2}; break;
        case PlacementLocation::MiddleLeft: finalPosition = {w / 2, H / 2}; break;
        case PlacementLocation::MiddleRight: finalPosition = {W - w / 2, H / 2}; break;
        case PlacementLocation::Middle: finalPosition = {W / 2, H / 2}; break;
        case PlacementLocation::Bottom: finalPosition = {W / 2, h / 2}; break;
        case PlacementLocation::BottomLeft: finalPosition = {w / 2, h / 2}; break;
        case PlacementLocation::BottomRight: finalPosition = {W - w / 2, h / 2}; break;
        case PlacementLocation::none: finalPosition = own; break;
    }
    // The offset shifts the shown place only; the waiting place stays tied to the edge.
    finalPosition += Vec2{xOffset, yOffset};
}

void VANTAUIAnimator::late_update() {
    if (!placed_ || !myCanvas) return;
    // Exact comparison works because both values were copied from the canvas by the last Place().
    if (myCanvas->pixel_size() == canvasPixels_ && myCanvas->scale_factor() == canvasScale_) return;
    // Placed for the new size: a panel at rest goes straight to its place; one on the way keeps going
    // and arrives at the new place.
    float scale = transform()->local_scale().x;
    // Place() is about to reset the look to the hidden one, so the current scale and alpha are
    // carried across it.
    float alpha = canvasGroup ? canvasGroup->alpha() : 1;
    Place();
    transform()->set_local_scale(engine::Vec3(scale));
    if (canvasGroup) canvasGroup->set_alpha(alpha);
    if (messageState == VANTAMessageState::idle) engine::ui::set_screen_position(game_object(), initialPosition);
    if (messageState == VANTAMessageState::showing) engine::ui::set_screen_position(game_object(), finalPosition);
}

void VANTAUIAnimator::resetPanel() {
    // The tweens go first, or one still running could move the panel again after it was put away.
    KillTweens();
    messageState = VANTAMessageState::idle;
    engine::ui::set_screen_position(game_object(), initialPosition);
    game_object()->set_active(false);
}

// A new show or hide takes over from whatever the panel was doing: the tweens of the one before would
// otherwise finish it (a hide's end hides the panel just shown again).
void VANTAUIAnimator::KillTweens() {
    move_.kill();
    scale_.kill();
    fade_.kill();
    emphasis_.kill(true);  // the shake ends where it started
}

void VANTAUIAnimator::MoveTo(bool shown, std::function<void()> done) {
    // Starting from where the panel is now lets a show interrupt a hide halfway without a jump. If
    // no position can be had, the goal stands in for it and nothing moves.
    Vec2 from = engine::ui::screen_position(game_object()).value_or(shown ? finalPosition : initialPosition);
    engine::Ref<VANTAUIAnimator> me(this);
    // Towards the field as it is each frame: a new canvas size moves the goal on the way.
    move_ = engine::tween::value<float>(0.0f, 1.0f, transitionDuration,
                                        [me, from, shown](float t) {
                                            if (!me) return;
                                            Vec2 goal = shown ? me->finalPosition : me->initialPosition;
                                            // At t 0.5, a panel going from y 1180 to 980 is at
                                            // 1080. The result is rounded so that it sits on whole
                                            // pixels.
                                            Vec2 p = from + (goal - from) * t;
                                            engine::ui::set_screen_position(me->game_object(), glm::round(p));
                                        })
                .set_target(this)
                .set_update(true)
                .on_complete(std::move(done));
}

void VANTAUIAnimator::showPanel(ShowAnimationType endAnimType, std::function<void()> inFinishCallback) {
    if (!setUp) start();  // shown before its first frame: set it up first, or that would hide it again
    KillTweens();
    game_object()->set_active(true);
    currentShowAnim = endAnimType;
    // In this state late_update() leaves the position to the move tween instead of snapping it to
    // its place.
    messageState = VANTAMessageState::animatingIn;
    tweenInCallBack = std::move(inFinishCallback);
    MoveTo(true, [this] { tweenInFinishCallBack(); });
    scale_ = engine::tween::scale(transform(), endScale, transitionDuration).set_update(true);
    if (canvasGroup) fade_ = engine::tween::fade(canvasGroup.get(), endAlpha, transitionDuration).set_update(true);
}

// Runs when the move completes. Scale and fade share its duration, so the emphasis follows the
// whole transition. It is kept in emphasis_ so that the next show or hide can end it.
void VANTAUIAnimator::tweenInFinishCallBack() {
    if (tweenInCallBack) tweenInCallBack();
    messageState = VANTAMessageState::showing;
    switch (currentShowAnim) {
        case ShowAnimationType::shake:
            emphasis_ = engine::tween::shake_rotation(transform(), 5, engine::Vec3(0, 0, 20), 50, 20, true);
            break;
        case ShowAnimationType::scale:
            emphasis_ = engine::tween::shake_scale(transform(), 5, engine::Vec3(0.1f, 0.1f, 0), 5, 0, false);
            break;
        case ShowAnimationType::position: {
            // 10 pixels, in the canvas units that place the panel.
            float sf = myCanvas && myCanvas->scale_factor() > 0 ? myCanvas->scale_factor() : 1.0f;
            // Dividing by the scale factor keeps the distance the same on screen: at factor 2, 5
            // units make 10 pixels.
            emphasis_ = engine::tween::shake_anchor_pos(imageRect.get(), 5, 10 / sf, 5, 0, false, false);
            break;
        }
        case ShowAnimationType::none:
            break;
    }
}

// Leaves the object active while it slides out; deactivation waits for the move to finish. A show
// in the meantime kills that move, so its completion can't hide the panel again.
void VANTAUIAnimator::hidePanel(std::function<void()> outFinishCallback) {
    if (!setUp) start();
    KillTweens();
    tweenOutCallBack = std::move(outFinishCallback);
    messageState = VANTAMessageState::animatingOut;
    MoveTo(false, [this] { tweenOutFinishCallBack(); });
    scale_ = engine::tween::scale(transform(), initialScale, transitionDuration).set_update(true);
    if (canvasGroup)
        fade_ = engine::tween::fade(canvasGroup.get(), startAlpha, transitionDuration).set_update(true);
}

void VANTAUIAnimator::tweenOutFinishCallBack() {
    if (tweenOutCallBack) tweenOutCallBack();
    messageState = VANTAMessageState::idle;
    // Last step of a hide. From here showPanel() has to activate the object again.
    game_object()->set_active(false);
}
