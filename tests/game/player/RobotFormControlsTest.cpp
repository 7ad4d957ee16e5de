#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/player/ActivePlayerScript.hpp"
#include "game/player/RobotFormControls.hpp"

using engine::CharacterController;
using engine::CharacterForm;
using engine::GameObject;
using engine::testing::Sim;

namespace {

// A player of two forms that announces itself when enabled, as the level's player does.
CharacterController* player(Sim& sim, const char* name) {
    GameObject* go = sim.object(name);
    go->add_component<engine::Rigidbody>();
    auto* character = go->add_component<CharacterController>();
    character->player_controlled = false;
    character->robot = go->create_child("Robot");
    character->vehicle = go->create_child("Vehicle");
    go->add_component<ActivePlayerScript>();
    return character;
}

struct Hud {
    GameObject* ui;
    GameObject* attacks;
    RobotFormControls* follow;
};

Hud hud(Sim& sim, CharacterController* character) {
    GameObject* ui = sim.object("GameplayUi");
    ui->set_active(false);
    GameObject* attacks = ui->create_child("Attacks");
    auto* follow = ui->add_component<RobotFormControls>();
    follow->controls = attacks;
    follow->character = character;
    ui->set_active(true);
    return {ui, attacks, follow};
}

}  // namespace

// The attack buttons stand only beside the robot: a change to the car hides them, back shows them.
TEST(RobotFormControls, TheAttackButtonsShowOnlyInRobotForm) {
    Sim sim;
    CharacterController* character = player(sim, "Player");
    Hud h = hud(sim, character);
    sim.step();
    EXPECT_TRUE(h.attacks->active_self());
    for (CharacterForm form : {CharacterForm::Vehicle, CharacterForm::Robot, CharacterForm::Vehicle}) {
        ASSERT_TRUE(character->set_form(form));
        sim.step();
        EXPECT_EQ(h.attacks->active_self(), form == CharacterForm::Robot) << static_cast<int>(form);
    }
}

// A change made while the interface was hidden (a cutscene) shows when it comes back.
TEST(RobotFormControls, TheInterfaceShownAgainShowsTheFormOfThatMoment) {
    Sim sim;
    CharacterController* character = player(sim, "Player");
    Hud h = hud(sim, character);
    sim.step();
    h.ui->set_active(false);
    character->set_form(CharacterForm::Vehicle);
    h.ui->set_active(true);
    EXPECT_FALSE(h.attacks->active_self());
    h.ui->set_active(false);
    character->set_form(CharacterForm::Robot);
    h.ui->set_active(true);
    EXPECT_TRUE(h.attacks->active_self());
}

// Another character announced as the active player is followed from then on; the first one's
// changes no longer move the buttons.
TEST(RobotFormControls, FollowsTheCharacterTheActivePlayerAnnouncementNames) {
    Sim sim;
    CharacterController* first = player(sim, "Player");
    Hud h = hud(sim, first);
    CharacterController* second = player(sim, "Other");
    second->game_object()->set_active(false);
    sim.step();
    second->set_form(CharacterForm::Vehicle);
    second->game_object()->set_active(true);  // announces itself
    EXPECT_EQ(h.follow->character.get(), second);
    EXPECT_FALSE(h.attacks->active_self());
    first->set_form(CharacterForm::Vehicle);
    first->set_form(CharacterForm::Robot);
    EXPECT_FALSE(h.attacks->active_self()) << "the first character is no longer followed";
    second->set_form(CharacterForm::Robot);
    EXPECT_TRUE(h.attacks->active_self());
}
