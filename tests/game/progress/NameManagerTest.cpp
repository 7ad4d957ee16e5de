/*
 * Checks the name panel and the top bar, which share the player's name and driver index through
 * the stored preferences. The panel writes both when SetName runs, and the bar reads them when it
 * is switched on. Both are built inactive, so that their fields and any stored values are in place
 * before they first wake. Portraits are addressed by index, and an index outside the list must
 * change nothing but the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/NameManager.hpp"
#include "game/progress/TopBarScript.hpp"

using engine::GameObject;
using engine::testing::Sim;
namespace prefs = engine::prefs;
namespace ui = engine::ui;

namespace {

// The name panel as the menu has it: the text, entry, OK button, placeholder and three portraits,
// each with its selection mark as first child. Built inactive and switched on by show().
struct NamePanel {
    GameObject* panel = nullptr;
    NameManager* manager = nullptr;
    ui::InputField* input = nullptr;
    std::vector<GameObject*> marks;

    explicit NamePanel(Sim& sim) {
        panel = sim.object("NamePanel");
        panel->set_active(false);
        manager = panel->add_component<NameManager>();
        manager->namePanel = panel;
        manager->nameText = panel->create_child("NameText")->add_component<ui::Text>();
        // Starts with a leftover text and switched off, so a test can tell that the panel itself
        // clears and shows it.
        manager->nameText->set_text("old");
        manager->nameText->game_object()->set_active(false);
        GameObject* entry = panel->create_child("NameInput");
        input = entry->add_component<ui::InputField>();
        manager->nameInput = entry;
        manager->okButton = panel->create_child("OkButton");
        GameObject* placeholder = panel->create_child("Placeholder");
        placeholder->add_component<ui::Text>();
        manager->placeholderText = placeholder;
        for (int i = 0; i < 3; ++i) {
            GameObject* portrait = panel->create_child("Driver" + std::to_string(i));
            portrait->add_component<ui::Button>();
            GameObject* mark = portrait->create_child("Selected");
            // The two lists run in parallel: portrait i and its mark share the index that
            // SelectDriver takes.
            manager->DriverButtons.push_back(portrait);
            manager->Selectors.push_back(mark);
            marks.push_back(mark);
        }
    }
    void show() { panel->set_active(true); }
    // One flag for each portrait in index order, so a comparison also catches a second mark left
    // on.
    std::vector<bool> marked() const {
        std::vector<bool> out;
        for (auto* m : marks) out.push_back(m->active_self());
        return out;
    }
};

// The stored name is offered as the placeholder while the name text is emptied.
TEST(NamePanel, ClearsTheNameAndBringsTheEntryInAfterTwoSeconds) {
    Sim sim;
    prefs::set_string(PrefKeys::PlayerName, "Rusty");
    NamePanel p(sim);
    p.show();

    EXPECT_TRUE(p.manager->nameText->game_object()->active_self());
    EXPECT_EQ(p.manager->nameText->text(), "");
    EXPECT_EQ(p.manager->placeholderText->get_component<ui::Text>()->text(), "Rusty");
    EXPECT_FALSE(p.manager->nameInput->active_self());
    EXPECT_FALSE(p.manager->okButton->active_self());
    // The checks at 1.9 and 2.1 seconds close in on the two-second delay from both sides.
    sim.run_for(1.9);
    EXPECT_FALSE(p.manager->nameInput->active_self());
    sim.run_for(0.2);
    EXPECT_TRUE(p.manager->nameInput->active_self());
    EXPECT_TRUE(p.manager->okButton->active_self());
}

// Nothing is typed, so SetName falls back to the default name. It still stores the chosen driver
// and sets nameSet, though the panel does not close.
TEST(NamePanel, AnEmptyNameIsStoredAsPlayer1AndThePanelStaysOpen) {
    Sim sim;
    NamePanel p(sim);
    p.show();
    p.manager->SelectDriver(2);

    p.manager->SetName();

    EXPECT_TRUE(p.panel->active_self());
    EXPECT_EQ(prefs::get_string(PrefKeys::PlayerName), "Player1");
    EXPECT_EQ(prefs::get_int(PrefKeys::CurrentDriver), 2);
    EXPECT_EQ(prefs::get_int(PrefKeys::nameSet), 1);
}

TEST(NamePanel, ATypedNameClosesThePanelForGood) {
    Sim sim;
    NamePanel p(sim);
    p.show();
    // The entry is inactive for the first two seconds, so typing has to wait until it has
    // appeared.
    sim.run_for(2.1);
    ASSERT_TRUE(p.input->type("Robo"));

    p.manager->SetName();

    EXPECT_FALSE(p.panel->active_self());
    EXPECT_EQ(p.manager->name, "Robo");
    EXPECT_EQ(prefs::get_string(PrefKeys::PlayerName), "Robo");
    EXPECT_EQ(prefs::get_int(PrefKeys::nameSet), 1);

    // Next time the menu opens, the panel hides itself at once.
    NamePanel again(sim);
    // The second panel lives in the same Sim and so sees the preferences the first one stored. No
    // step is needed: it is already hidden when show() returns.
    again.show();
    EXPECT_FALSE(again.panel->active_self());
}

// Selection is tried both ways, through the portrait's button and by a direct call, and each must
// move the mark instead of adding one.
TEST(NamePanel, APortraitButtonMarksOnlyItself) {
    Sim sim;
    NamePanel p(sim);
    p.show();

    EXPECT_TRUE(p.manager->DriverButtons[1]->get_component<ui::Button>()->click());
    EXPECT_EQ(p.marked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(p.manager->CurrentDriver, 1);

    p.manager->SelectDriver(0);
    EXPECT_EQ(p.marked(), (std::vector<bool>{true, false, false}));

    // With three portraits the valid indices are 0 to 2, so 3 is the first one past the end. The
    // mark and CurrentDriver stay at 0 and the refusal is logged.
    p.manager->SelectDriver(3);
    EXPECT_EQ(p.marked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(p.manager->CurrentDriver, 0);
    EXPECT_TRUE(sim.logged("NameManager: no driver portrait 3"));
}

TEST(TopBar, ShowsTheStoredNameAndPortrait) {
    Sim sim;
    prefs::set_string(PrefKeys::PlayerName, "Robo");
    prefs::set_int(PrefKeys::CurrentDriver, 1);
    GameObject* bar = sim.object("TopBar");
    bar->set_active(false);
    auto* top = bar->add_component<TopBarScript>();
    top->nameText = bar->create_child("Name")->add_component<ui::Text>();
    top->NewCurrentDriver = bar->create_child("Portrait")->add_component<ui::Image>();
    // Two sprites make 0 and 1 the valid indices; the stored 1 picks the second.
    top->CurrentDriver = {ui::sprite("Driver0"), ui::sprite("Driver1")};

    bar->set_active(true);
    EXPECT_EQ(top->nameText->text(), "Robo");
    EXPECT_EQ(top->NewCurrentDriver->sprite(), ui::sprite("Driver1"));

    // A portrait index the bar does not have leaves the portrait as it was.
    prefs::set_int(PrefKeys::CurrentDriver, 5);
    // The bar picks up the preferences when it is switched on, so it goes off and on again to read
    // the new index.
    bar->set_active(false);
    bar->set_active(true);
    EXPECT_EQ(top->NewCurrentDriver->sprite(), ui::sprite("Driver1"));
    EXPECT_TRUE(sim.logged("TopBarScript: no driver portrait 5"));
}

}  // namespace
