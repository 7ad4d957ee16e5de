/*
 * Implements on/off switches and the groups that make them exclusive. Clicks, setters and group
 * actions meet in Toggle::set, which checks the group's rule, stores the state and has the group
 * switch the others off through their own setters, so set is entered again for each of them. A
 * group lists its toggles only while they are enabled, and its rules apply only while both sides
 * are active.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

void ToggleGroup::describe(Fields& f) {
    f("allowSwitchOff", allow_switch_off_);
}

bool ToggleGroup::any_toggles_on() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->is_on(); });
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->is_on()) out.push_back(t.get());
    return out;
}

void ToggleGroup::set_all_toggles_off(bool notify) {
    bool saved = allow_switch_off_;
    // Toggle::set refuses to turn off a group's last toggle while this flag is false, so it is
    // raised for the loop and then restored.
    allow_switch_off_ = true;
    for (Toggle* t : active_toggles()) notify ? t->set_is_on(false) : t->set_is_on_without_notify(false);
    allow_switch_off_ = saved;
}

void ToggleGroup::register_toggle(Toggle* t) {
    // Drops dead references and keeps each toggle once. The counts of active toggles decide
    // whether one may turn off, so a duplicate would distort them.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::unregister_toggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notify_toggle_on(Toggle* on, bool notify) {
    // Listeners called from the loop may register or unregister toggles, which would upset
    // iteration over the member itself.
    auto copy = toggles_;
    for (auto& t : copy)
        if (t && t.get() != on && t->is_on())
            notify ? t->set_is_on(false) : t->set_is_on_without_notify(false);
}

void Toggle::describe(Fields& f) {
    Selectable::describe(f);
    f("isOn", is_on_);
    f("group", group_);
    f("graphic", graphic_);
    f("onValueChanged", on_value_changed);
}

void Toggle::on_enable() {
    if (group_) {
        group_->register_toggle(this);
        // Two toggles of a group on at once (as a document may say): the one enabled later gives way.
        if (is_on_ && group_->is_active_and_enabled() && group_->active_toggles().size() > 1) is_on_ = false;
    }
    show_state();
}

void Toggle::on_disable() {
    Selectable::on_disable();
    if (group_) group_->unregister_toggle(this);
}

void Toggle::on_destroy() {
    on_disable();
}

void Toggle::set_group(ToggleGroup* g) {
    if (group_) group_->unregister_toggle(this);
    group_ = g;
    if (g && is_active_and_enabled()) {
        g->register_toggle(this);
        // A toggle that joins while on stays on and the others give way, the opposite of
        // on_enable.
        if (is_on_) g->notify_toggle_on(this, true);
    }
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    show_state();
}

void Toggle::set(bool on, bool notify) {
    if (is_on_ == on) return;
    bool grouped = group_ && group_->is_active_and_enabled() && is_active_and_enabled();
    // The last toggle on in a group that must keep one stays on.
    if (grouped && !on && !group_->allow_switch_off() && group_->active_toggles().size() <= 1) return;
    // Must come before the group is told. When B turns on while A is on, A's own call then counts
    // two active toggles and may turn off; with B still off, A would be refused as the last one.
    is_on_ = on;
    if (grouped && on) group_->notify_toggle_on(this, notify);
    show_state();
    if (notify) on_value_changed.invoke(is_on_);
}

void Toggle::show_state() {
    if (graphic_) graphic_->set_alpha(is_on_ ? 1.0f : 0.0f);
}

// Returns true also when the group keeps the toggle on.
bool Toggle::click() {
    if (!is_interactable()) return false;
    set_is_on(!is_on_);
    return true;
}

void Toggle::on_pointer_click(const PointerEventData& data) {
    if (data.button == PointerButton::Left) click();
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::ToggleGroup, "ToggleGroup")
ENGINE_COMPONENT_NAMED(engine::ui::Toggle, "Toggle")
