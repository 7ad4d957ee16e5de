/*
 * Declares a panel base whose operations have empty bodies, and two components that hold data for
 * panels and their tweens. The bodies are empty rather than pure, so a subclass may override just
 * what it needs, and a call to the rest is accepted without effect. Nothing in these classes acts
 * on the stored values.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {
// Declared only, since the header just holds a Ref to it; the source file includes the full type.
class RectTransform;
}

// The older panel interface of the message kit; its operations do nothing.
class VantaPanel : public engine::Behaviour {
public:
    virtual void initMessageWithParameters(std::optional<std::string> /*headingText*/,
                                           std::optional<std::string> /*contentText*/,
                                           std::function<void()> /*tweenInComplete*/,
                                           std::function<void()> /*tweenOutComplete*/,
                                           std::function<void(bool)> /*returnAction*/) {}
    virtual void okButtonPressed() {}
    virtual void crossButtonPressed() {}
};

class VantaUserCommPanel : public VantaPanel {
public:
    std::string heading, content;
    engine::Ref<engine::ui::RectTransform> myRect;
    engine::Vec3 outSidePosition{0, 0, 0}, insidePosition{0, 0, 0};

    void describe(engine::Fields& f) override;
};

class VantaUIEffects : public engine::Behaviour {
public:
    bool playOnEnable = false, isAnimating = false;
    std::function<void()> tweenEnded;
    int inTween = 0, outTween = 0;

    void describe(engine::Fields& f) override;
};
