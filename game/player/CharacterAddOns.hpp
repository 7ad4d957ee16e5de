#pragma once

#include "engine/core/Component.hpp"

// Small hooks on the player's character that the character controller's add-on slots carry.

// Landing from a jump: writes "YOYO" to the log.
class JumpAddOn : public engine::Behaviour {
public:
    void Land();
    void describe(engine::Fields& f) override;
};

// Reads the sprint button and leaves sprinting to the character controller.
class SprintAddOnVariant : public engine::Behaviour {
public:
    void update() override;
};

// Notes the first frame the player drags the camera diagonally (both pointer axes above 0.2).
class TutorialTrackpad : public engine::Behaviour {
public:
    bool Dragged() const { return dragged_; }
    void update() override;

private:
    bool dragged_ = false;
};

// Markers kept for the scene data: no behaviour of their own.
class CheckForSwipe : public engine::Behaviour {};
class LocalCameraTarget : public engine::Behaviour {};
