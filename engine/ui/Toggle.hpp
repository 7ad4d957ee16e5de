#pragma once

#include <vector>

#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Toggle;

// Toggles of one group are exclusive: turning one on turns the others off. Without allow_switch_off
// the last one on cannot be turned off.
class ToggleGroup : public Behaviour {
public:
    void describe(Fields& f) override;

    bool allow_switch_off() const { return allow_switch_off_; }
    void set_allow_switch_off(bool a) { allow_switch_off_ = a; }
    bool any_toggles_on() const;
    std::vector<Toggle*> active_toggles() const;
    void set_all_toggles_off(bool notify = true);

    // Kept by the toggles themselves while they are enabled.
    void register_toggle(Toggle* t);
    void unregister_toggle(Toggle* t);
    void notify_toggle_on(Toggle* t, bool notify);

private:
    bool allow_switch_off_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    bool is_on() const { return is_on_; }
    // Listeners hear only real changes; a group may keep the toggle on.
    void set_is_on(bool on) { set(on, true); }
    void set_is_on_without_notify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);
    // The checkmark: shown while on (its alpha is 1 or 0).
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* g);

    // A press as the player makes it: flips the toggle when it can be used. Returns whether it could.
    bool click();
    void on_pointer_click(const PointerEventData& data) override;

    UiEvent<bool> on_value_changed;

private:
    void set(bool on, bool notify);
    void show_state();

    bool is_on_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine::ui
