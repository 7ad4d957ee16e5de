#include <gtest/gtest.h>

#include "game/world/EnemyHealth.hpp"
#include "tests/game/missions/MissionScene.hpp"

using missiontest::MissionScene;

// The quest's kill part and the gunmen it creates, wired as in a level.
TEST(EnemyHealthInQuest, AKillPartOfTwoGunmenCompletesWhenBothDieAndCountsEachDeathOnce) {
    MissionScene s;
    auto* gunman = engine::templates::create("QuestGunman");
    gunman->set_tag("Enemy");
    auto* health = gunman->add_component<EnemyHealth>();
    health->Health = 50;
    health->QuestEnemy = true;
    auto* stray = s.sim.object("Stray")->add_component<EnemyHealth>();
    stray->Health = 50;
    Quest* q = s.quest({QuestTypes::Kill, QuestTypes::Drop});
    QuestPart* kill = s.part(q, 0);
    kill->killsRequired = 2;
    for (int i = 0; i < 2; ++i) kill->enemyTemplates.push_back({gunman, s.sim.object("Spawn")->transform()});
    s.manager->InitiateSpecificQuest();
    const auto enemies = kill->InstantiatedEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    s.sim.frames(1);
    auto* first = enemies[0]->get_component<EnemyHealth>();
    first->DealDamage(50);
    first->DealDamage(50);  // dead already
    first->Die();
    stray->DealDamage(50);  // not the quest's
    EXPECT_EQ(kill->CurrentKills(), 1);
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    // The energy ball lowers the health itself, then asks for the death.
    auto* second = enemies[1]->get_component<EnemyHealth>();
    second->Health -= 60;
    second->Die();
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    // After the reset the first gunman dying again is no second kill.
    s.sim.run_for(3.2);
    enemies[0]->set_active(true);
    first->DealDamage(50);
    EXPECT_EQ(kill->CurrentKills(), 2);
}
