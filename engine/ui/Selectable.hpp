#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

// The tints of a selectable's graphic by state, multiplied by color_multiplier.
struct ColorBlock {
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1;
    void describe(Fields& f);
};

// A widget the player can use. It can be used when it is interactable, enabled on an active object,
// and no enabled canvas group on it or above it says otherwise. Its target graphic (by default the
// graphic on its own object) shows its state: normal, highlighted under the pointer, pressed, disabled.
class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    void describe(Fields& f) override;
    void awake() override;
    void late_update() override;
    void on_disable() override;
    void on_pointer_enter(const PointerEventData& data) override;
    void on_pointer_exit(const PointerEventData& data) override;
    void on_pointer_down(const PointerEventData& data) override;
    void on_pointer_up(const PointerEventData& data) override;

    enum class State { Normal, Highlighted, Pressed, Disabled };
    State state() const;
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c) { colors_ = c; }

    bool interactable() const { return interactable_; }
    void set_interactable(bool i) { interactable_ = i; }
    bool is_interactable() const;
    // The graphic that shows the widget's state (tinted with the state's colour).
    Graphic* target_graphic() const { return target_graphic_.get(); }
    void set_target_graphic(Graphic* g) { target_graphic_ = g; }

private:
    void show_state();

    bool interactable_ = true;
    Ref<Graphic> target_graphic_;
    ColorBlock colors_;
    bool hovered_ = false;
    bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    void describe(Fields& f) override;

    // A press as the player makes it: the click listeners run only when the button can be used.
    // Returns whether they ran.
    virtual bool click();
    void on_pointer_click(const PointerEventData& data) override;

    UiEvent<> on_click;
};

}  // namespace engine::ui
