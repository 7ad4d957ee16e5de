#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/missions/CutscenePlaying.hpp"
#include "game/progress/CurrentGameState.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/StatsPanel.hpp"
#include "game/progress/VantaSelectorManager.hpp"
#include "game/ui/GameUIStyleManager.hpp"
#include "game/ui/HudPanelHandler.hpp"
#include "game/ui/MenuNavigation.hpp"
#include "game/ui/PermenentUIPanelHandler.hpp"

using Json = nlohmann::ordered_json;
using engine::GameObject;
using engine::testing::Sim;

namespace {

// The permanent interface as the start scene has it, cut down to what the HUD and the handler use.
struct PermanentUi {
    engine::Ref<PermenentUIPanelHandler> handler;
    engine::Ref<HudPanelHandler> hud;
    engine::Ref<GameObject> loadingScreen;
};

PermanentUi permanent_ui(Sim& sim) {
    GameObject* root = sim.object("PermanentUI");
    root->set_active(false);
    PermanentUi ui;
    ui.handler = root->add_component<PermenentUIPanelHandler>();
    GameObject* hudObject = root->create_child("Hud");
    ui.hud = hudObject->add_component<HudPanelHandler>();
    ui.hud->hudPanel = hudObject->create_child("HudPanel");
    ui.hud->backButton = ui.hud->hudPanel->create_child("BackButton");
    ui.hud->powerPanel = ui.hud->hudPanel->create_child("PowerPanel");
    ui.hud->windowTitle = ui.hud->hudPanel->create_child("Title")->add_component<engine::ui::Text>();
    ui.loadingScreen = root->create_child("LoadingScreen");
    ui.handler->hud = ui.hud;
    ui.handler->loadingScreen = ui.loadingScreen;
    root->set_active(true);
    sim.step();
    return ui;
}

// The HUD's texts and power bar fill, as the start scene gives them.
void add_hud_texts(Sim& sim, PermanentUi& ui) {
    ui.hud->fuelText = ui.hud->powerPanel->create_child("FuelText")->add_component<engine::ui::Text>();
    ui.hud->powerPanelFiller = ui.hud->powerPanel->create_child("Fill")->add_component<engine::ui::Image>();
    ui.hud->carCoinsToGo = ui.hud->hudPanel->create_child("CarCoinsToGo")->add_component<engine::ui::Text>();
    ui.hud->robotCoinsToGo = ui.hud->hudPanel->create_child("RobotCoinsToGo")->add_component<engine::ui::Text>();
    sim.step();
}

// Where level play's player is, as its player manager tells it.
struct Player : engine::Behaviour, PlayerLocation {
    engine::GameObject* PlayerCharacter() const override { return game_object(); }
    void awake() override { PlayerLocation::instance = engine::Ref<PlayerLocation>(this); }
};
ENGINE_COMPONENT(Player)

struct Menu : engine::Behaviour, MenuNavigation {
    int backs = 0;
    void navigateBack() override { ++backs; }
};
ENGINE_COMPONENT(Menu)

// The start scene's permanent interface, from its fragment.
void load_permanent_ui(engine::Scene& scene) {
        std::string error;
        const std::string file = engine::paths::asset("scenes/fragments/permanent_ui.json");
        std::ifstream in(file);
        std::stringstream text;
        text << "{\"objects\": " << in.rdbuf() << "}";
        ASSERT_TRUE(engine::documents::load_scene_text(text.str(), file, scene, &error)) << error;
}

// A copy of a scene object with every link to an object outside it, and every button call, left out.
Json without_outside_links(Json j, const std::string& root = "") {
    const std::string own = root.empty() && j.is_object() && j.contains("name") ? j["name"].get<std::string>() : root;
    if (j.is_object()) {
        if (j.contains("ref") && j["ref"].is_string() && j["ref"].get<std::string>().rfind(own, 0) != 0)
            return nullptr;
        Json out = Json::object();
        for (auto& [key, value] : j.items())
            out[key] = key == "persistentCalls" ? Json::array() : without_outside_links(value, own);
        return out;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (auto& value : j) out.push_back(without_outside_links(value, own));
        return out;
    }
    return j;
}

}  // namespace

// The HUD follows the scenes by their names in lower case: the main menu with its back button, level
// play with the power bar, and any other scene leaves it as it was.
TEST(HudPanel, FollowsTheScenesByTheirNamesInLowerCase) {
    struct Case {
        const char* scene;
        bool hud, back, power;
    };
    const Case cases[] = {
        {"MainMenu", true, true, false}, {"mainmenu", true, true, false}, {"GamePlay", true, false, true},
        {"Gameplay", true, false, true}, {"Garage", false, true, true},  // untouched from the start below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Sim sim;
        auto ui = permanent_ui(sim);
        ASSERT_TRUE(Singleton<PermenentUIPanelHandler>::Instance());
        ui.hud->hudPanel->set_active(false);
        ui.hud->backButton->set_active(true);
        ui.hud->powerPanel->set_active(true);
        sim.runtime().scenes().create_empty(c.scene);
        sim.step();
        ASSERT_TRUE(ui.hud->hudPanel) << "the permanent interface outlives the scene it came with";
        EXPECT_EQ(ui.hud->hudPanel->active_self(), c.hud);
        EXPECT_EQ(ui.hud->backButton->active_self(), c.back);
        EXPECT_EQ(ui.hud->powerPanel->active_self(), c.power);
    }
}

TEST(HudPanel, ShowsHidesRetitlesAndGoesBackInTheMenu) {
    Sim sim;
    auto ui = permanent_ui(sim);
    ui.hud->showHudPanel(false);
    EXPECT_TRUE(ui.hud->hudPanel->active_self());
    EXPECT_FALSE(ui.hud->backButton->active_self());
    ui.hud->showHudPanel(true);
    EXPECT_TRUE(ui.hud->backButton->active_self());
    ui.hud->changeTitle("GARAGE");
    EXPECT_EQ(ui.hud->windowTitle->text(), "GARAGE");
    ui.hud->changeTitle();
    EXPECT_EQ(ui.hud->windowTitle->text(), "");
    ui.hud->hideHudPanel();
    EXPECT_FALSE(ui.hud->hudPanel->active_self());

    ui.hud->backButtonPressed();  // no menu in this scene: nothing happens
    auto* menu = sim.add<Menu>("MainMenuUIHandler");
    MenuNavigation::current.get() = menu;
    ui.hud->backButtonPressed();
    ui.hud->backButtonPressed();
    EXPECT_EQ(menu->backs, 2);
    sim.runtime().scenes().create_empty("Gameplay");
    ui.hud->backButtonPressed();  // the menu went with its scene
    SUCCEED();
}

// The game state's refresh request reaches the HUD while it is on, once however often it was shown,
// and never after it is gone.
TEST(HudPanel, ListensToTheRefreshRequestWhileItIsOn) {
    Sim sim;
    const std::size_t before = GameStateController::hudRefreshRequested.size();
    auto ui = permanent_ui(sim);
    EXPECT_EQ(GameStateController::hudRefreshRequested.size(), before + 1);
    ui.hud->set_enabled(false);
    ui.hud->set_enabled(true);
    ui.hud->game_object()->set_active(false);
    ui.hud->game_object()->set_active(true);
    EXPECT_EQ(GameStateController::hudRefreshRequested.size(), before + 1);
    GameStateController::hudRefreshRequested.raise();
    engine::destroy(ui.hud->game_object());
    sim.step();
    EXPECT_EQ(GameStateController::hudRefreshRequested.size(), before);
    GameStateController::hudRefreshRequested.raise();
}

// A level's cutscene hides the HUD while it plays and brings it back when it stops; a HUD already
// hidden stays hidden, and a cutscene left with its scene brings nothing back later.
TEST(HudPanel, HidesWhileALevelsCutscenePlays) {
    Sim sim;
    auto ui = permanent_ui(sim);
    sim.runtime().scenes().create_empty("Gameplay");
    sim.step();
    ASSERT_TRUE(ui.hud->hudPanel->active_self());
    CutscenePlaying::changed.raise(true);
    EXPECT_FALSE(ui.hud->hudPanel->active_self());
    CutscenePlaying::changed.raise(false);
    EXPECT_TRUE(ui.hud->hudPanel->active_self());
    EXPECT_FALSE(ui.hud->backButton->active_self());
    EXPECT_TRUE(ui.hud->powerPanel->active_self());

    ui.hud->hideHudPanel();
    CutscenePlaying::changed.raise(true);
    CutscenePlaying::changed.raise(false);
    EXPECT_FALSE(ui.hud->hudPanel->active_self()) << "hidden before the cutscene";

    ui.hud->showHudPanel(false);
    CutscenePlaying::changed.raise(true);
    sim.runtime().scenes().create_empty("Garage");
    sim.step();
    ui.hud->hideHudPanel();
    CutscenePlaying::changed.raise(false);
    EXPECT_FALSE(ui.hud->hudPanel->active_self()) << "the cutscene went with its scene";
}

// A loading screen shown for a scene load is hidden as soon as the next scene is active.
TEST(PermanentInterfaceHandler, HidesTheLoadingScreenWhenTheNextSceneIsActive) {
    Sim sim;
    auto ui = permanent_ui(sim);
    ui.loadingScreen->set_active(true);
    sim.frames(3);
    EXPECT_TRUE(ui.loadingScreen->active_self());
    sim.runtime().scenes().create_empty("Anything");
    EXPECT_FALSE(ui.loadingScreen->active_self());

    // The start scene again: its second copy removes itself, the first keeps working.
    auto second = permanent_ui(sim);
    sim.step();
    EXPECT_FALSE(second.handler);
    EXPECT_EQ(Singleton<PermenentUIPanelHandler>::Instance(), ui.handler.get());
}

TEST(GameUIStyles, GivesTheStyleOfAnIndexOrLogsThatThereIsNone) {
    Sim sim;
    auto* styles = sim.add<GameUIStyleManager>("Styles");
    styles->styles.resize(4);
    styles->styles[3].fontSize = 42;
    const Style* content = styles->GetStyle(TextStyles::ContentStyleA);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->fontSize, 42);
    EXPECT_TRUE(styles->GetStyle(TextStyles::HeadingStyleA));
    EXPECT_FALSE(styles->GetStyle(TextStyles::ContentStyleB));
    EXPECT_TRUE(sim.logged("1988 : Style With Enum ContentStyleBNot Found , Array out of bounds"));
    EXPECT_FALSE(styles->GetStyle(TextStyles::ButtonStyleC));
    EXPECT_TRUE(sim.logged("1988 : Style With Enum ButtonStyleCNot Found , Array out of bounds"));
    EXPECT_EQ(Singleton<GameUIStyleManager>::Instance(), styles);
}

// The start scene's permanent interface carries the HUD wired, hidden until the main menu, and the
// loading screen hidden; its back button reaches the menu.
TEST(HudPanel, TheStartScenesPermanentInterfaceCarriesItWired) {
    Sim sim;
    engine::SceneManager::register_builder("HudTestStart", load_permanent_ui);
    ASSERT_TRUE(sim.runtime().scenes().load_now("HudTestStart"));
    sim.step();
    auto* handler = Singleton<PermenentUIPanelHandler>::Instance();
    ASSERT_TRUE(handler && handler->hud && handler->loadingScreen && handler->shopPanel &&
                handler->unlockItemManager && handler->carStatsPanel);
    HudPanelHandler& hud = *handler->hud;
    ASSERT_TRUE(hud.hudPanel && hud.backButton && hud.powerPanel && hud.powerPanelFiller && hud.windowTitle &&
                hud.coinText && hud.fuelText && hud.carCoinsToGo && hud.robotCoinsToGo);
    StatsPanel& stats = *handler->carStatsPanel;
    EXPECT_FALSE(stats.game_object()->active_self()) << "the menu's pages bring the car statistics up";
    ASSERT_TRUE(stats.carName && stats.robotName && stats.powerSprite && stats.durabilitySprite &&
                stats.speedSprite && stats.nitroSprite && stats.powerSprite_R && stats.durabilitySprite_R &&
                stats.speedSprite_R && stats.nitroSprite_R);
    EXPECT_FALSE(hud.hudPanel->active_self());
    EXPECT_FALSE(handler->loadingScreen->active_self());
    ASSERT_TRUE(Singleton<GameUIStyleManager>::Instance());
    EXPECT_EQ(Singleton<GameUIStyleManager>::Instance()->styles.size(), 9u);

    sim.runtime().scenes().create_empty("MainMenu");
    sim.step();
    EXPECT_TRUE(hud.hudPanel->active_in_hierarchy());
    EXPECT_TRUE(hud.backButton->active_in_hierarchy());
    EXPECT_FALSE(hud.powerPanel->active_self());
    auto* menu = sim.add<Menu>("MainMenuUIHandler");
    MenuNavigation::current.get() = menu;
    EXPECT_TRUE(hud.backButton->get_component<engine::ui::Button>()->click());
    EXPECT_EQ(menu->backs, 1);

    handler->loadingScreen->set_active(true);
    stats.game_object()->set_active(true);  // as the main page shows it
    hud.changeTitle("Welcome Officer");
    sim.runtime().scenes().create_empty("Gameplay");
    sim.step();
    EXPECT_FALSE(handler->loadingScreen->active_self());
    EXPECT_FALSE(stats.game_object()->active_self()) << "the menu's car statistics stay behind";
    EXPECT_EQ(hud.windowTitle->text(), "") << "the menu's title stays behind over the level";
    EXPECT_FALSE(hud.backButton->active_self());
    EXPECT_TRUE(hud.powerPanel->active_in_hierarchy());
    // In level play the bar takes no presses: level play's own controls at the top stay usable.
    for (auto* graphic : hud.hudPanel->get_components_in_children<engine::ui::Graphic>())
        EXPECT_FALSE(graphic->raycast_target()) << graphic->game_object()->name();
}

// In level play the HUD's title, power bar, fuel, counters and shop button lie clear of each other and of
// level play's own controls at the top (its pause button, quest timer and objective), on a 1280x720
// and a 1920x1080 screen.
TEST(HudPanel, InLevelPlayNothingAtTheTopOverlaps) {
    Sim sim;
    engine::SceneManager::register_builder("HudLayoutStart", load_permanent_ui);
    // Level play's canvas alone, as the city has it, its links to the rest of the city left out. The
    // HUD knows level play by the scene's name in any case; this spelling leaves the city's own scene
    // to the other tests.
    engine::SceneManager::register_builder("GamePlay", [](engine::Scene& scene) {
        // With the first-run tutorial's canvas, whose step panels come up in the same corner.
        Json doc{{"objects", Json::array()}};
        for (const char* name : {"gameplay_base", "tutorial"}) {
            const std::string file = engine::paths::asset(std::string("scenes/fragments/") + name + ".json");
            std::ifstream in(file);
            Json city = Json::parse(in, nullptr, false);
            ASSERT_TRUE(city.is_object()) << file;
            for (Json& object : city["objects"])
                if (object["name"] == "MissionCanvas" || object["name"] == "TutorialCanvas")
                    doc["objects"].push_back(without_outside_links(object));
        }
        std::string error;
        ASSERT_TRUE(engine::documents::load_scene_text(doc.dump(), "gameplay_base.json", scene, &error)) << error;
    });
    ASSERT_TRUE(sim.runtime().scenes().load_now("HudLayoutStart"));
    sim.step();
    auto* handler = Singleton<PermenentUIPanelHandler>::Instance();
    ASSERT_TRUE(handler && handler->hud && handler->hud->windowTitle);
    handler->hud->changeTitle("Welcome Officer");
    ASSERT_TRUE(sim.runtime().scenes().load_now("GamePlay"));
    sim.step();

    const char* top[] = {"PermanentUI/Canvas/Hud/HudPanel/WindowTitle", "PermanentUI/Canvas/Hud/HudPanel/PowerPanel",
                         "PermanentUI/Canvas/Hud/HudPanel/PowerPanel/FuelText",
                         "PermanentUI/Canvas/CoinsLabel", "PermanentUI/Canvas/CoinsText",
                         "PermanentUI/Canvas/GemsLabel", "PermanentUI/Canvas/GemsText",
                         "PermanentUI/Canvas/ShopButton", "MissionCanvas/GameplayUi/PauseButton",
                         "MissionCanvas/GameplayUi/QuestTimer", "MissionCanvas/ObjectiveHint",
                         "TutorialCanvas/Move", "MissionCanvas/GameplayUi/ObjectivePanel"};
    std::vector<GameObject*> widgets;
    for (const char* path : top) {
        const std::string whole = path;
        const auto slash = whole.find('/');
        GameObject* root = GameObject::find(whole.substr(0, slash));
        engine::Transform* t = root ? root->transform()->find(whole.substr(slash + 1)) : nullptr;
        GameObject* go = t ? t->game_object() : nullptr;
        ASSERT_TRUE(go) << path;
        widgets.push_back(go);
    }
    EXPECT_TRUE(widgets[1]->active_in_hierarchy()) << "the power bar shows in level play";
    widgets.back()->set_active(true);  // the objective, as the level-play manager shows it
    // The tutorial's steps come before any quest, so they and the quest's hint are never up together.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        for (auto* canvas : engine::find_objects_of_type<engine::ui::Canvas>())
            if (canvas->is_root_canvas()) canvas->fit_screen(w, h);
        std::vector<engine::ui::Quad> boxes;
        for (GameObject* go : widgets) {
            const auto box = engine::ui::screen_box(go);
            ASSERT_TRUE(box) << go->name();
            EXPECT_GE(box->rect.x0, 0) << go->name();
            EXPECT_LE(box->rect.x1, w) << go->name();
            boxes.push_back(box->rect);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& a = boxes[i];
                const auto& b = boxes[j];
                const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                const bool never_together = std::string(top[i]) == "MissionCanvas/ObjectiveHint" &&
                                            std::string(top[j]) == "TutorialCanvas/Move";
                if (!never_together) {
                    EXPECT_TRUE(apart) << top[i] << " overlaps " << top[j];
                }
            }
    }
}

// In level play the power bar fills with the player's health (full while there is no player) and the
// fuel text shows the game state's fuel, again whenever the fuel changes.
TEST(HudPanel, InLevelPlayThePowerBarIsThePlayersHealthAndTheFuelTextTheGameStatesFuel) {
    Sim sim;
    auto ui = permanent_ui(sim);
    add_hud_texts(sim, ui);
    sim.add<GlobalDataHandler>("GlobalDataHandler");
    sim.runtime().scenes().create_empty("Gameplay");
    sim.step();
    EXPECT_EQ(ui.hud->fuelText->text(), "Fuel 100") << "a new player's fuel, from the packaged state";
    EXPECT_FLOAT_EQ(ui.hud->powerPanelFiller->fill_amount(), 1.0f);

    auto* character = sim.add<engine::CharacterController>("Player");
    character->game_object()->add_component<Player>();
    struct Case {
        float health, fill;
    };
    for (const Case& c : {Case{1000, 1}, Case{250, 0.25f}, Case{0, 0}, Case{-5, 0}}) {
        character->health = c.health;
        sim.step();
        EXPECT_FLOAT_EQ(ui.hud->powerPanelFiller->fill_amount(), c.fill) << c.health;
    }

    GameStateController* state = current_game_state::get();
    ASSERT_TRUE(state);
    state->addToNitro(-30);
    EXPECT_EQ(ui.hud->fuelText->text(), "Fuel 70");
}

// A working copy of the game state that does not read shows no fuel, says why once, and stays as it
// was: nothing the player saved is written over.
TEST(HudPanel, AGameStateThatDoesNotReadShowsNoFuelAndIsLeftAsItWas) {
    Sim sim;
    const auto file = engine::paths::persistent_data() / "GameStateData.plist";
    {
        std::ofstream out(file);
        out << "<plist><dict><key>fuel</key>";
    }
    auto ui = permanent_ui(sim);
    add_hud_texts(sim, ui);
    sim.runtime().scenes().create_empty("Gameplay");
    sim.step();
    sim.runtime().scenes().create_empty("GamePlay");
    sim.step();
    EXPECT_EQ(ui.hud->fuelText->text(), "");
    int errors = 0;
    for (const auto& line : sim.logs())
        if (line.text.find("could not be read; the HUD shows no fuel") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    std::ifstream in(file);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "<plist><dict><key>fuel</key>");
}

// In the main menu the coins-to-go texts count the stored coins against the lowest locked price the
// car and robot carousels tell; they stay empty until told, and level play empties them.
TEST(HudPanel, InTheMenuTheCoinsToGoCountTowardsTheCheapestLockedCarAndRobot) {
    Sim sim;
    auto ui = permanent_ui(sim);
    add_hud_texts(sim, ui);
    sim.runtime().scenes().create_empty("MainMenu");
    sim.step();
    EXPECT_EQ(ui.hud->carCoinsToGo->text(), "");
    EXPECT_EQ(ui.hud->robotCoinsToGo->text(), "");
    struct Case {
        bool robots;
        int price, coins;
        const char* shown;
    };
    for (const Case& c : {Case{false, 1500, 0, "Next car: 1500 to go"}, Case{false, 1500, 1499, "Next car: 1 to go"},
                          Case{false, 1500, 1500, "Next car: unlock now"}, Case{false, -1, 0, "All cars unlocked"},
                          Case{true, 2000, 500, "Next robot: 1500 to go"}, Case{true, 0, 0, "Next robot: unlock now"},
                          Case{true, -1, 9000, "All robots unlocked"}}) {
        engine::prefs::set_int(PrefKeys::Coins, c.coins);
        VantaSelectorManager::nextUnlockPriceChanged.raise(c.robots, c.price);
        sim.step();
        EXPECT_EQ((c.robots ? ui.hud->robotCoinsToGo : ui.hud->carCoinsToGo)->text(), c.shown);
    }
    // Coins earned since: the count follows the store.
    VantaSelectorManager::nextUnlockPriceChanged.raise(false, 3000);
    engine::prefs::set_int(PrefKeys::Coins, 1000);
    sim.step();
    EXPECT_EQ(ui.hud->carCoinsToGo->text(), "Next car: 2000 to go");

    sim.runtime().scenes().create_empty("Gameplay");
    sim.step();
    EXPECT_EQ(ui.hud->carCoinsToGo->text(), "");
    EXPECT_EQ(ui.hud->robotCoinsToGo->text(), "");
}
