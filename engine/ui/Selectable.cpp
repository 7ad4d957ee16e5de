/*
 * Tracks whether the pointer is over a widget or pressing it, and tints the target graphic to
 * match. The pointer handlers only change the two flags and call show_state, which works out the
 * state afresh from them and from is_interactable. A button adds a click that runs its listeners
 * under the same condition. Derived widgets that override awake or on_pointer_down have to call
 * the versions here, or the graphic and the pressed flag are not set.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

void ColorBlock::describe(Fields& f) {
    f("normalColor", normal_color);
    f("highlightedColor", highlighted_color);
    f("pressedColor", pressed_color);
    f("disabledColor", disabled_color);
    f("colorMultiplier", color_multiplier);
}

void Selectable::describe(Fields& f) {
    f("interactable", interactable_);
    f("targetGraphic", target_graphic_);
    f("colors", colors_);
}

void Selectable::awake() {
    if (!target_graphic_) target_graphic_ = get_component<Graphic>();
}

// The order decides: disabled hides the flags, and a press wins over the highlight. A widget
// pressed and then left by the pointer stays Pressed until the button is released.
Selectable::State Selectable::state() const {
    if (!is_interactable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::show_state() {
    Graphic* g = target_graphic_.get();
    if (!g) return;
    const Color* c = &colors_.normal_color;
    switch (state()) {
        case State::Highlighted: c = &colors_.highlighted_color; break;
        case State::Pressed: c = &colors_.pressed_color; break;
        case State::Disabled: c = &colors_.disabled_color; break;
        default: break;
    }
    float m = colors_.color_multiplier;
    // The multiplier acts on alpha too: at 2 the default disabled alpha of 0.5 becomes 1, and 0.78
    // is cut to 1.
    g->set_tint(Color{clamp01(c->r * m), clamp01(c->g * m), clamp01(c->b * m), clamp01(c->a * m)});
}

// Interactable flags and canvas groups change without telling the widget; the state is shown anew
// every frame (setting an unchanged tint costs nothing downstream).
void Selectable::late_update() {
    show_state();
}

void Selectable::on_disable() {
    // Forgets the pointer, so the widget does not come back highlighted or pressed when it is
    // enabled again.
    hovered_ = pressed_ = false;
    show_state();
}

void Selectable::on_pointer_enter(const PointerEventData&) {
    hovered_ = true;
    show_state();
}

void Selectable::on_pointer_exit(const PointerEventData&) {
    hovered_ = false;
    show_state();
}

void Selectable::on_pointer_down(const PointerEventData& data) {
    if (data.button == PointerButton::Left && is_interactable()) pressed_ = true;
    show_state();
}

void Selectable::on_pointer_up(const PointerEventData& data) {
    // Does not ask whether the widget can be used, so a press ends even if the widget was disabled
    // in the meantime.
    if (data.button == PointerButton::Left) pressed_ = false;
    show_state();
}

bool Selectable::is_interactable() const {
    return interactable_ && is_active_and_enabled() && group_state(game_object()).interactable;
}

void Button::describe(Fields& f) {
    Selectable::describe(f);
    f("onClick", on_click);
}

bool Button::click() {
    if (!is_interactable()) return false;
    on_click.invoke();
    return true;
}

void Button::on_pointer_click(const PointerEventData& data) {
    // Goes through the virtual click, so an override also handles the player's clicks.
    if (data.button == PointerButton::Left) click();
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::Button, "Button")
