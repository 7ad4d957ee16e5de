/*
 * Plays the campaign's quests as a player would and checks the data they are built from. Most
 * tests load the levels' fragment onto a small test field; the last uses the Gameplay scene
 * itself. Level starts a runtime at a chosen stored level, play_level waits for the quest to be
 * served and hands each active part to play_part, which does what that part asks. The events sent,
 * the stored level and the log are compared at the end. Further tests check places, the informant
 * and reachability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/missions/FindAndDrawPath.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/QuestPart.hpp"
#include "game/missions/UIManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/FbAnalytics.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/EnemyAI.hpp"
#include "game/world/EnemyHealth.hpp"

using Json = nlohmann::ordered_json;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// Parses with exceptions off, so a missing file, read as empty text, or malformed JSON comes back
// as a discarded value instead of throwing.
Json read_json(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// The mission test ground with its player, route, mission interface and level-play manager, and the
// levels' fragment in place of its own quest: the gameplay city's seams on a small field.
void build_levels_field(engine::Scene& scene) {
    const Json field = read_json(engine::paths::asset("scenes/MissionTest.json"));
    const Json levels = read_json(engine::paths::asset("scenes/fragments/levels.json"));
    // The fragment brings its own QuestManager and quests, so the field's are left out and only
    // one set remains.
    const std::set<std::string> own_quest{"Quest0", "QuestManager", "Briefing", "BeaconSpot"};
    Json doc{{"objects", Json::array()}};
    // Copied, not referenced, because the player's position is changed on the way into the new
    // document.
    for (Json object : field["objects"]) {
        if (own_quest.count(object["name"].get<std::string>())) continue;
        if (object["name"] == "Player") object["position"] = {0, 0, -12};  // where the city puts the player
        doc["objects"].push_back(object);
    }
    for (const Json& object : levels["objects"]) doc["objects"].push_back(object);
    std::string error;
    // A scene that fails to load is reported through the log; play_level later fails on every line
    // that is not Info.
    if (!engine::documents::load_scene_text(doc.dump(), "levels field", scene, &error)) engine::log::error(error);
}

// One running game at a given stored level. It holds the Sim, so the manager, player and all
// objects reached through it live only as long as the Level does.
struct Level {
    Sim sim;
    QuestManager* manager = nullptr;
    PlayerManager* player = nullptr;

    explicit Level(int level, const std::string& scene = "LevelsField") {
        // A local static runs its initialiser once per process, so the builder is registered a
        // single time however many Levels are made.
        static const bool registered = [] {
            engine::SceneManager::register_builder("LevelsField", build_levels_field);
            return true;
        }();
        (void)registered;
        // Analytics is up before the scene loads, so the quest's very first event is among those
        // kept.
        auto* fb = sim.add<FbAnalytics>("FbAnalytics");
        sim.run_until([&] { return fb->AnalyticsLoaded; }, 2.0);
        // Stored before the load so the scene starts with it. The value counts from 0 and is also
        // the index into the manager's quests.
        engine::prefs::set_int("CurrentLevel", level);
        engine::prefs::set_int("TutorialComplete", 1);  // normal play: the tutorial is behind the player
        std::string error;
        EXPECT_TRUE(sim.runtime().scenes().load_now(scene, &error)) << error;
        // Fetched only after the load, when the scene's objects exist. Either may be null if the
        // scene failed, so the tests assert them before use.
        manager = QuestManager::instance.get().get();
        player = PlayerManager::instance.get().get();
    }

    GameObject* character() const { return player->animalController.get(); }
    // Null when the player's path finder is unset or of another type; play_level asserts it before
    // playing.
    FindAndDrawPath* route() const { return dynamic_cast<FindAndDrawPath*>(player->pathFinder.get()); }
    // Null between quests, which lets callers tell that a part is over by comparing pointers, the
    // last part included.
    QuestPart* part() const {
        return manager->currentQuest ? manager->currentQuest->currentQuestPart.get() : nullptr;
    }

    // The player walks or drives there: the character stands at the place from the next physics step.
    void go_to(const Vec3& place) {
        character()->transform()->set_position(place);
        // Leaves room for a physics step and for whatever reacts to the new position before the
        // caller looks.
        sim.frames(3);
    }
};

// Keeps the order of sending. rfind with position 0 can match only at the start, so this is a
// prefix test and other events are dropped.
std::vector<std::string> quest_events() {
    std::vector<std::string> out;
    for (const auto& n : engine::analytics::names())
        if (n.rfind("M_C_L_", 0) == 0) out.push_back(n);
    return out;
}

// What a player does for the active part, as its hint and route ask.
void play_part(Level& l, QuestPart* part) {
    auto* route = l.route();
    switch (part->questType) {
    case QuestTypes::Destination: {
        ASSERT_TRUE(route->target && route->showPath) << "the route leads to the point";
        // Longer than the finder's half-second refresh, so PathFound speaks of the present target
        // and not of an earlier route.
        l.sim.run_for(0.6);
        EXPECT_TRUE(route->PathFound()) << "the point is reachable on the navigation mesh";
        l.go_to(route->target->position());
        break;
    }
    case QuestTypes::Kill: {
        const int required = part->killsRequired;
        // The gunmen must all stand from the beginning of the part, one for each kill it asks for.
        ASSERT_EQ(static_cast<int>(part->InstantiatedEnemies().size()), required);
        // Follow the route to the nearest gunman and take him down, one after another.
        for (int kill = 0; kill < required && l.part() == part; ++kill) {
            l.sim.run_for(0.6);
            ASSERT_TRUE(route->target && route->showPath) << "the route leads to a gunman";
            EXPECT_TRUE(route->PathFound()) << "the gunman is reachable on the navigation mesh";
            // The gunman is taken from the route's target, so the test depends on the route moving
            // on to a living one after each kill.
            auto* health = route->target->game_object()->get_component<EnemyHealth>();
            ASSERT_TRUE(health) << route->target->game_object()->name();
            ASSERT_FALSE(health->IsDead()) << "the route never leads to a dead gunman";
            l.go_to(route->target->position() + Vec3(0, 0, -3));
            // Damage equal to the health left kills at one blow, whatever the enemy's starting
            // value.
            health->DealDamage(health->Health);
            auto* ai = health->EnemyArtificialIntelligence.get();
            EXPECT_TRUE(ai && ai->Gun && !ai->Gun->active_self()) << "the standing figure goes";
            EXPECT_TRUE(health->DeathDoll && health->DeathDoll->active_self()) << "and the fallen one shows";
        }
        break;
    }
    case QuestTypes::Interaction: {
        ASSERT_TRUE(route->target && route->showPath) << "the route leads to the object";
        l.sim.run_for(0.6);
        EXPECT_TRUE(route->PathFound()) << "the object is reachable on the navigation mesh";
        auto* button = l.manager->interactButton.get();
        EXPECT_FALSE(button->game_object()->active_self());
        // About 1.4 m from the object. The button was checked as hidden just before, so it is the
        // approach that brings it up.
        l.go_to(route->target->position() + Vec3(1, 0, 1));
        ASSERT_TRUE(button->game_object()->active_self()) << "standing at the object offers the interact button";
        EXPECT_TRUE(button->click());
        break;
    }
    case QuestTypes::Cutscene: {
        EXPECT_TRUE(l.manager->cutscenePanel->active_self());
        EXPECT_FALSE(l.character()->active_self()) << "the player waits while the cutscene plays";
        const double length = part->director->duration();
        EXPECT_GT(length, 2.0);
        EXPECT_LT(length, 12.0);
        // The extra 0.1 s passes the end of the timeline. The transformation part that follows
        // completes as it begins, so by now the character is back and the quest may already be a
        // part further on.
        l.sim.run_for(length + 0.1);
        EXPECT_TRUE(l.character()->active_self()) << "a transformation part brings the player back";
        break;
    }
    case QuestTypes::Destruction: {
        ASSERT_FALSE(part->buildingsToDestory.empty());
        for (const auto& building : part->buildingsToDestory) {
            auto* target = building->get_component<Destructables>();
            ASSERT_TRUE(target && target->questDestructable);
            l.go_to(building->transform()->position() + Vec3(0, 0, -10));
            // Full health in one blow brings the building down. The flag asserted above marks it
            // as one that belongs to a quest.
            target->DealDamage(target->maxHealth);
        }
        break;
    }
    case QuestTypes::Transformation:
        // Such a part should be over before play_level can see it as active, so arriving here
        // means it got stuck.
        FAIL() << "a transformation part completes as it begins";
        break;
    case QuestTypes::Drop:
        FAIL() << "a drop part never completes";
        break;
    }
    // Gives the completion time to switch to the next part before play_level compares pointers.
    l.sim.frames(2);
}

// Reads the count from the data, so a new level is played without touching the test. It relies on
// the quest list being in the QuestManager object's first component, and gives 0 when there is no
// such object, which the caller's minimum rejects.
int quest_count() {
    const Json levels = read_json(engine::paths::asset("scenes/fragments/levels.json"));
    for (const auto& object : levels["objects"])
        if (object["name"] == "QuestManager") return static_cast<int>(object["components"][0]["fields"]["quests"].size());
    return 0;
}

// A level's quest, from the serve timer to the level's advance, played as its parts ask: the events
// come in order and the stored level moves on by one.
void play_level(Level& l, int level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    ASSERT_TRUE(l.manager && l.player && l.route());
    // Waits for the serve timer, for 12 s at most, rather than starting the quest by hand.
    ASSERT_TRUE(l.sim.run_until([&] { return static_cast<bool>(l.manager->currentQuest); }, 12.0));
    Quest* quest = l.manager->currentQuest.get();
    EXPECT_EQ(quest->game_object(), l.manager->quests[level].get()) << "the level's own quest is served";
    const int parts = static_cast<int>(quest->questParts.size());
    EXPECT_GE(parts, 2);
    EXPECT_LE(parts, 5);
    // Normally ends when the manager drops the finished quest. The guard caps the rounds at the
    // number of parts, so a stuck part cannot loop forever; parts that complete by themselves take
    // no round.
    for (int guard = 0; l.manager->currentQuest && guard < parts; ++guard) {
        QuestPart* part = l.part();
        ASSERT_TRUE(part);
        SCOPED_TRACE("part " + std::to_string(quest->currentQuestPartIndex) + ": " + part->objectiveHint);
        EXPECT_TRUE(l.manager->objectiveHint->active_self());
        EXPECT_EQ(l.manager->objectiveHintText->text(), part->objectiveHint);
        play_part(l, part);
        // A fatal assertion inside play_part leaves only that function, so it has to be noticed
        // here to stop the level.
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(l.part(), part) << "the part completed";
    }
    EXPECT_FALSE(l.manager->currentQuest);
    // Level numbers in events count from 1 and part numbers from 0. A three-part quest at level 0
    // gives M_C_L_1_ST, M_C_L_1_P_0_C, M_C_L_1_P_1_C, M_C_L_1_P_2_C and M_C_L_1_C. The comparison
    // is exact, so a repeated or missing event fails.
    std::vector<std::string> expected{"M_C_L_" + std::to_string(level + 1) + "_ST"};
    for (int i = 0; i < parts; ++i)
        expected.push_back("M_C_L_" + std::to_string(level + 1) + "_P_" + std::to_string(i) + "_C");
    expected.push_back("M_C_L_" + std::to_string(level + 1) + "_C");
    EXPECT_EQ(quest_events(), expected);
    EXPECT_EQ(engine::prefs::get_int("CurrentLevel"), level + 1);
    // Covers everything since the Sim began, the scene load included.
    for (const auto& line : l.sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

}  // namespace

TEST(Levels, EachLevelsQuestCompletesByDoingWhatItsPartsAsk) {
    const int count = quest_count();
    ASSERT_GE(count, 6);
    for (int level = 0; level < count && !HasFatalFailure(); ++level) {
        // A new Level each time, so the events of one quest do not run into the exact comparison
        // for the next.
        Level l(level);
        play_level(l, level);
    }
}

namespace {

// On a road's carriageway or sidewalk: within 11 m of a centre line (every 80 m), inside the city.
bool on_road(const Vec3& p) {
    // Rounding finds the nearest centre line: 150 goes to 160, 10 m away, and counts as near; 140
    // also goes to 160 but lies 20 m off and does not.
    auto near_line = [](float v) { return std::abs(v - 80.0f * std::round(v / 80.0f)) <= 11.0f; };
    return std::abs(p.x) <= 320 && std::abs(p.z) <= 320 && (near_line(p.x) || near_line(p.z));
}

// Inside the central 44 m square of one of the four mission blocks around the middle crossing.
bool in_mission_block(const Vec3& p) {
    // From 18 to 62 is 44 m around 40, halfway between the centre lines at 0 and 80. Taking the
    // absolute value covers the blocks on all four sides of the crossing.
    auto inside = [](float v) { return std::abs(v) >= 18.0f && std::abs(v) <= 62.0f; };
    return inside(p.x) && inside(p.z);
}

}  // namespace

// The campaign uses every part type that completes, plays each cutscene out of the traffic and brings
// the player back after it, and puts every level object where the city leaves room for it.
TEST(Levels, TheCampaignUsesEveryCompletingPartTypeAndKeepsToTheCitysPlaces) {
    // Loaded only for the data of all quests; no quest is played here.
    Level l(0);
    ASSERT_TRUE(l.manager);
    ASSERT_GE(l.manager->quests.size(), 6u);
    std::set<QuestTypes> used;
    for (const auto& object : l.manager->quests) {
        SCOPED_TRACE(object->name());
        auto* quest = object->get_component<Quest>();
        ASSERT_TRUE(quest);
        EXPECT_GE(quest->questParts.size(), 2u);
        EXPECT_LE(quest->questParts.size(), 5u);
        for (std::size_t i = 0; i < quest->questParts.size(); ++i) {
            auto* part = quest->questParts[i]->get_component<QuestPart>();
            ASSERT_TRUE(part);
            SCOPED_TRACE(part->objectiveHint);
            EXPECT_FALSE(part->objectiveHint.empty());
            used.insert(part->questType);
            switch (part->questType) {
            case QuestTypes::Destination:
                ASSERT_TRUE(part->destinaitonSpawnPosition && part->destinationPointTemplate);
                EXPECT_TRUE(on_road(part->destinaitonSpawnPosition->position()) ||
                            in_mission_block(part->destinaitonSpawnPosition->position()));
                break;
            case QuestTypes::Kill:
                // One template for each required kill, which is what play_part counts on when it
                // expects that many gunmen.
                EXPECT_EQ(part->killsRequired, static_cast<int>(part->enemyTemplates.size()));
                for (const auto& preset : part->enemyTemplates) {
                    EXPECT_TRUE(preset.enemyTemplate);
                    // The spawn point is optional in a preset, so its place is checked only when
                    // set. The shared RandomSpawnPoints are checked after the loop.
                    if (preset.spawnPoint) {
                        EXPECT_TRUE(in_mission_block(preset.spawnPoint->position()));
                    }
                }
                break;
            case QuestTypes::Interaction:
                ASSERT_TRUE(part->interactionSpawnPosition && part->interactionObjectTemplate);
                EXPECT_TRUE(in_mission_block(part->interactionSpawnPosition->position()));
                break;
            case QuestTypes::Cutscene: {
                ASSERT_TRUE(part->director);
                // The player is switched off meanwhile: somewhere traffic never drives through, at the
                // start (the centre line between the lanes) or in a park the part before led to.
                if (i > 0) {
                    // An interaction part needs no place check here, as its own case already
                    // demands a mission block. A destination may also lie on a road, so for that
                    // type the block is asked for again.
                    auto* before = quest->questParts[i - 1]->get_component<QuestPart>();
                    EXPECT_TRUE(before->questType == QuestTypes::Interaction ||
                                (before->questType == QuestTypes::Destination &&
                                 in_mission_block(before->destinaitonSpawnPosition->position())))
                        << "the part before leads into a park";
                }
                // Keeps the index below in range and also means that a cutscene can never be a
                // quest's last part.
                ASSERT_LT(i + 1, quest->questParts.size());
                EXPECT_EQ(quest->questParts[i + 1]->get_component<QuestPart>()->questType, QuestTypes::Transformation)
                    << "the player comes back after the cutscene";
                break;
            }
            case QuestTypes::Destruction:
                ASSERT_FALSE(part->buildingsToDestory.empty());
                for (const auto& b : part->buildingsToDestory) {
                    ASSERT_TRUE(b && b->get_component<Destructables>());
                    EXPECT_TRUE(in_mission_block(b->transform()->position()));
                }
                break;
            case QuestTypes::Transformation:
            case QuestTypes::Drop:
                break;
            }
        }
    }
    // Compared as a whole set, so a Drop part in the campaign would fail just as a missing type
    // would.
    EXPECT_EQ(used, (std::set<QuestTypes>{QuestTypes::Destination, QuestTypes::Kill, QuestTypes::Interaction,
                                          QuestTypes::Transformation, QuestTypes::Cutscene, QuestTypes::Destruction}));
    EXPECT_GE(l.manager->RandomSpawnPoints.size(), 2u);
    for (const auto& p : l.manager->RandomSpawnPoints) EXPECT_TRUE(p && in_mission_block(p->position()));
    ASSERT_FALSE(l.manager->informantSpawnPos.empty());
    for (const auto& p : l.manager->informantSpawnPos) EXPECT_TRUE(p && in_mission_block(p->position()));
    ASSERT_TRUE(l.manager->informant);
    EXPECT_FALSE(l.manager->informant->active_self()) << "the informant waits until a quest is offered through him";
}

// A quest offered through the informant: he waits at one of his places with the route on him, and
// talking to him starts the quest.
TEST(Levels, TheInformantOffersAQuestServedThroughHim) {
    // Index 2 is the third quest, hence the 3 in the event name at the end.
    Level l(2);
    ASSERT_TRUE(l.manager);
    ASSERT_EQ(l.manager->quests[2]->get_component<Quest>()->ServingType, 1);
    // Without this the timer could serve a quest of its own and the direct call below would not be
    // the only cause of what is checked.
    if (auto* level = engine::find_object_of_type<LocalGameManager>()) level->stop_all_routines();  // no serve timer
    l.sim.frames(2);
    l.manager->ServeQuestAccordingly();
    GameObject* informant = l.manager->informant.get();
    ASSERT_TRUE(informant->active_self());
    // Any of the listed places will do, so the test does not depend on which one was picked.
    bool at_a_place = false;
    for (const auto& place : l.manager->informantSpawnPos)
        at_a_place = at_a_place || engine::distance(place->position(), informant->transform()->position()) < 0.01f;
    EXPECT_TRUE(at_a_place);
    EXPECT_EQ(l.route()->target.get(), informant->transform());
    EXPECT_TRUE(l.route()->showPath);
    l.go_to(informant->transform()->position() + Vec3(1, 0, 1));
    auto* button = l.manager->interactButton.get();
    ASSERT_TRUE(button->game_object()->active_self());
    EXPECT_TRUE(button->click());
    // Read straight after the click with no frame between: talking to him starts the quest at
    // once.
    ASSERT_TRUE(l.manager->currentQuest);
    EXPECT_EQ(l.manager->currentQuest->game_object(), l.manager->quests[2].get());
    EXPECT_FALSE(informant->active_self());
    EXPECT_EQ(quest_events(), std::vector<std::string>{"M_C_L_3_ST"});
}


namespace {

// Every place a part sends the player, and every place its enemies start from, is reachable over the
// navigation mesh from where the player starts; a building to smash has a reachable side.
void expect_every_target_reachable(Level& l) {
    // Taken from where the character stands when called, so this must run before the level is
    // played and the character moved.
    const Vec3 start = l.character()->transform()->position();
    // The path itself is thrown away; only whether one exists matters.
    auto reachable = [&](const Vec3& to) {
        engine::NavMeshPath path;
        return engine::nav::calculate_path(start, to, path);
    };
    for (const auto& p : l.manager->RandomSpawnPoints) {
        EXPECT_TRUE(reachable(p->position())) << p->game_object()->name();
    }
    for (const auto& p : l.manager->informantSpawnPos) {
        EXPECT_TRUE(reachable(p->position())) << p->game_object()->name();
    }
    for (const auto& object : l.manager->quests) {
        for (const auto& part_object : object->get_component<Quest>()->questParts) {
            auto* part = part_object->get_component<QuestPart>();
            SCOPED_TRACE(object->name() + ": " + part->objectiveHint);
            // A part fills in only the places its type needs, so both are tried and unset ones
            // skipped.
            for (const auto& place : {part->destinaitonSpawnPosition, part->interactionSpawnPosition}) {
                if (!place) continue;
                EXPECT_TRUE(reachable(place->position())) << place->game_object()->name();
            }
            for (const auto& preset : part->enemyTemplates) {
                if (preset.spawnPoint) {
                    EXPECT_TRUE(reachable(preset.spawnPoint->position())) << preset.spawnPoint->game_object()->name();
                }
            }
            for (const auto& building : part->buildingsToDestory) {
                const Vec3 at = building->transform()->position();
                // Steps 3 m out from an extent of 6 m per unit of scale: at scale 1 the points lie
                // 9 m from the centre along x and z. The height is worked out too but not used.
                const Vec3 half = building->transform()->lossy_scale() * 6.0f + Vec3(3, 0, 3);
                bool side = false;
                // The four sides are tried in turn and one is enough, since || asks for no more
                // paths once a side is reachable.
                for (const Vec3& off : {Vec3(half.x, 0, 0), Vec3(-half.x, 0, 0), Vec3(0, 0, half.z), Vec3(0, 0, -half.z)})
                    side = side || reachable(at + off);
                EXPECT_TRUE(side) << building->name();
            }
        }
    }
}

}  // namespace

// In the city itself, with its navigation mesh, traffic, police and population around the player:
// every target can be reached, and the two levels that together ask for every kind of part complete.
TEST(Levels, QuestsCompleteInTheGameplayCityAndEveryTargetIsReachable) {
    // Stored levels count from 0, so these are the fifth and sixth quests.
    for (int level : {4, 5}) {
        Level l(level, "Gameplay");
        // Both rounds load the same city, so its targets are checked only once, before the first
        // quest moves the player.
        if (level == 4) expect_every_target_reachable(l);
        // The default of 100 is used for both reads, so the difference stays right even if the key
        // has not been stored when the level begins.
        const int coins = engine::prefs::get_int("Coins", 100);
        play_level(l, level);
        if (HasFatalFailure()) return;
        auto* ui = UIManager::instance.get().get();
        ASSERT_TRUE(ui && ui->levelComplete);
        EXPECT_TRUE(ui->levelComplete->active_self()) << "the completed level shows its panel";
        EXPECT_FALSE(ui->gamePlay->active_self());
        const int paid = engine::prefs::get_int("Coins", 100) - coins;
        // Three rolls of 75 to 99 each give between 225 and 297 coins. The rolls are not queued
        // here, so only the range can be checked.
        EXPECT_GE(paid, 3 * 75) << "the panel pays its three rolls into the coins";
        EXPECT_LE(paid, 3 * 99);
    }
}
