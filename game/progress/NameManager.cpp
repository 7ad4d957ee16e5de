/*
 * Runs the name panel from opening to saving. Enabling it either hides the panel, when the
 * preferences say a name was set, or resets it and starts the timers that bring in the entry field
 * and button. Picking a portrait changes only CurrentDriver and the marks; SetName then writes the
 * name, the driver and the name-set flag to the preferences together.
 */
#include "game/progress/NameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"

ENGINE_COMPONENT(NameManager)

namespace prefs = engine::prefs;

namespace {
// Skips references that are not set, so a panel may lack some of its parts.
void set_active(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->set_active(active);
}
}  // namespace

void NameManager::describe(engine::Fields& f) {
    f("namePanel", namePanel);
    f("nameText", nameText);
    f("nameInput", nameInput);
    f("okButton", okButton);
    f("placeholderText", placeholderText);
    f("name", name);
    f("buttonAudioSource", buttonAudioSource);
    f("DriverButtons", DriverButtons);
    f("Selectors", Selectors);
    f("CurrentDriver", CurrentDriver);
    // These strings are the names by which wired calls find the methods, so they must keep
    // matching the wiring.
    f.message("SetName", [this] { SetName(); });
    f.message<int>("SelectDriver", [this](int i) { SelectDriver(i); });
    f.message("EnterNameMethod", [this] { EnterNameMethod(); });
    f.message("ActiveButtons", [this] { ActiveButtons(); });
}

void NameManager::awake() {
    // A portrait button passes its own index, which a wired call cannot carry, so the buttons are
    // bound here.
    for (int i = 0; i < static_cast<int>(DriverButtons.size()); ++i) {
        // An empty slot is skipped without shifting the rest, so every button keeps the index of
        // its own slot.
        if (!DriverButtons[i]) continue;
        if (auto* button = DriverButtons[i]->get_component<engine::ui::Button>())
            button->on_click.add_listener([this, i] { SelectDriver(i); });
    }
}

void NameManager::on_enable() {
    if (prefs::get_int(PrefKeys::nameSet, 0) != 0) {
        set_active(namePanel, false);
    } else {
        Initialization();
    }
}

void NameManager::Initialization() {
    if (nameText) {
        nameText->game_object()->set_active(true);
        nameText->set_text("");
    }
    // Shows the stored name, or nothing when none is stored, behind the empty entry field.
    if (placeholderText) {
        if (auto* placeholder = placeholderText->get_component<engine::ui::Text>())
            placeholder->set_text(prefs::get_string(PrefKeys::PlayerName, ""));
    }
    // The entry field and its button come in two seconds after the panel.
    set_active(nameInput, false);
    set_active(okButton, false);
    invoke("EnterNameMethod", 0.1, [this] { EnterNameMethod(); });
    // The delay starts at each Initialization, which has just hidden both objects.
    invoke("ActiveButtons", 2.0, [this] { ActiveButtons(); });
}

void NameManager::EnterNameMethod() {}

void NameManager::ActiveButtons() {
    set_active(nameInput, true);
    set_active(okButton, true);
}

void NameManager::SetName() {
    const engine::ui::InputField* field =
        nameInput ? nameInput->get_component<engine::ui::InputField>() : nullptr;
    // An unset nameInput passes silently; in both cases the typed text counts as empty and the
    // default name is used.
    if (nameInput && !field)
        engine::log::warning("NameManager: " + nameInput->name() + " has no input field");
    std::string typed = field ? field->text() : std::string();
    std::string chosen;
    if (typed.empty()) {
        // No name typed: a default one, and the panel stays for the player to change it.
        chosen = "Player1";
    } else {
        set_active(namePanel, false);
        // The name field changes only for typed text; the default goes to the preferences alone.
        name = typed;
        chosen = name;
    }
    prefs::set_string(PrefKeys::PlayerName, chosen);
    prefs::set_int(PrefKeys::CurrentDriver, CurrentDriver);
    // Set for the default name too, so the next on_enable hides the panel even if the player typed
    // nothing.
    prefs::set_int(PrefKeys::nameSet, 1);
}

void NameManager::SelectDriver(int i) {
    // With three portraits, 0 to 2 pass; 3 or -1 is logged and leaves the driver and the marks
    // unchanged.
    if (i < 0 || i >= static_cast<int>(DriverButtons.size())) {
        engine::log::warning("NameManager: no driver portrait " + std::to_string(i));
        return;
    }
    // Must come before the new mark is shown, because a mark that is also listed in Selectors
    // would be switched off again.
    DiableSelector();
    // Kept in memory until SetName stores it.
    CurrentDriver = i;
    if (DriverButtons[i] && DriverButtons[i]->transform()->child_count() > 0)
        DriverButtons[i]->transform()->get_child(0)->game_object()->set_active(true);
}

void NameManager::DiableSelector() {
    for (auto& selector : Selectors) set_active(selector, false);
}
