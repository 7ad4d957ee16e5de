/*
 * Checks how a GameData snapshot becomes text, is stored under the "GameState" preference and is
 * read back by a GameDataHandler at the next start. The handler tests build a scene from JSON
 * through loadScene, mostly by way of startWith, and compare the handler's gameData with the
 * stored text. Readable stored text wins over the snapshot in the scene, which is written out when
 * the key is absent. Tests of a later start call sim.restart() and load a scene again, so the
 * preferences carry the state across. The remaining tests cover the handler's Instance slot, the
 * MinigameData holder that outlives a scene load, and the packaged scene fragment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Documents.hpp"
#include "engine/storage/JsonRecord.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "game/progress/GameDataHandler.hpp"
#include "game/progress/MinigameData.hpp"

using engine::Json;
using engine::testing::Sim;
namespace prefs = engine::prefs;

namespace {

// The scene's objects, built from document text and woken as a scene load does.
bool loadScene(Sim& sim, const Json& objects, const std::string& file = "test scene") {
    // The objects are created and their fields filled between begin_building and end_building, and
    // the roots are woken after that. A handler therefore finds its gameData in place when it
    // wakes.
    auto& rt = sim.runtime();
    rt.begin_building();
    std::string error;
    const bool ok = engine::documents::load_scene_text(Json{{"objects", objects}}.dump(), file,
                                                       *rt.scenes().active(), &error);
    rt.end_building();
    // A failed load is reported with the loader's own message but does not stop here. The false
    // result makes startWith return nullptr, and the ASSERT_TRUE in the caller then ends the test.
    EXPECT_TRUE(ok) << error;
    for (auto* root : rt.scenes().active()->root_game_objects()) rt.wake(root);
    return ok;
}

// A start scene whose handler carries the given snapshot.
GameDataHandler* startWith(Sim& sim, const Json& gameData) {
    // Json::array is spelled out because nlohmann reads a braced list of string and value pairs as
    // an object, while "components" has to be a list.
    Json handler = {
        {"name", "GameDataHandler"},
        {"components", Json::array({{{"type", "GameDataHandler"}, {"fields", {{"gameData", gameData}}}}})}};
    if (!loadScene(sim, Json::array({handler}))) return nullptr;
    // The look-up comes after one full frame, so the handler has done its start-up work by the
    // time a test sees it.
    sim.step();
    return engine::find_object_of_type<GameDataHandler>();
}

// Members such as levelDescription, stamina and handling are left out on purpose of the input, so
// the text below also shows which defaults the loader fills in.
const Json kSceneSnapshot = Json::parse(R"({"data":{
    "levelModel":[{"levelTitle":"Wake-up Call","totalEnemies":8,"maxInWaves":3,"locked":false}],
    "robotModel":[{"price":2500,"health":140,"healthRecovery":0.1}],
    "bikeModel":[{"isLocked":true,"price":3000,"topSpeed":165.5}]}})");

// What ToJson gives for kSceneSnapshot, compared byte for byte, so member order and blanks count.
// Float members keep a decimal part (health 140 becomes 140.0) while int members do not (price
// stays 3000).
const char* const kSceneSnapshotText =
    R"({"data":{"levelModel":[{"levelTitle":"Wake-up Call","levelDescription":"","totalEnemies":8,"maxInWaves":3,)"
    R"("playerType":"Robot","locked":false,"unlockNextOnSucces":true,"imageLink":"","objective":""}],)"
    R"("robotModel":[{"isLocked":false,"price":2500,"health":140.0,"healthRecovery":0.1,"stamina":0.0,)"
    R"("staminaRecovery":0.0}],"bikeModel":[{"isLocked":true,"price":3000,"acceleration":0.0,"brakingPower":0.0,)"
    R"("topSpeed":165.5,"handling":0.0}]}})";

// A file that cannot be opened gives an empty string, which then fails the caller's own check on
// the content.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SnapshotText, MembersFollowTheFieldsWithoutBlanks) {
    GameData one;
    // One default level shows the default of each member, and the two untouched lists must appear
    // as [] rather than be left out.
    one.data.levelModel.emplace_back();
    EXPECT_EQ(
        GameDataHandler::ToJson(one),
        R"({"data":{"levelModel":[{"levelTitle":"Level","levelDescription":"","totalEnemies":0,"maxInWaves":0,)"
        R"("playerType":"Robot","locked":true,"unlockNextOnSucces":true,"imageLink":"","objective":""}],)"
        R"("robotModel":[],"bikeModel":[]}})");

    // Floats are written in the shortest form that reads back to the same float.
    GameData floats;
    floats.data.robotModel.push_back({});
    // Widened to double, 0.1f would print as 0.10000000149011612, so the search below fails if the
    // writer goes through double. The whole number 180 has to come out as 180.0.
    floats.data.robotModel[0].healthRecovery = 0.1f;
    floats.data.robotModel[0].stamina = 1e-7f;
    floats.data.robotModel[0].health = 180;
    const std::string text = GameDataHandler::ToJson(floats);
    EXPECT_NE(text.find(R"("health":180.0,"healthRecovery":0.1,"stamina":1e-07,)"), std::string::npos)
        << text;
    GameData back;
    ASSERT_TRUE(engine::json::from_json(text, back));
    // Exact comparison is right here, because the text must give back the very same float and not
    // just a close one.
    EXPECT_EQ(back.data.robotModel[0].healthRecovery, 0.1f);
    EXPECT_EQ(back.data.robotModel[0].stamina, 1e-7f);
}

TEST(SnapshotStore, TheFirstStartWritesTheScenesSnapshotOnceAndLaterStartsOnlyReadIt) {
    Sim sim;
    // The rest depends on an empty store: with the key present the handler would read it and write
    // nothing.
    ASSERT_FALSE(prefs::has_key("GameState"));
    GameDataHandler* first = startWith(sim, kSceneSnapshot);
    ASSERT_TRUE(first);
    EXPECT_EQ(prefs::get_string("GameState"), kSceneSnapshotText);
    EXPECT_EQ(sim.log_count("Saved"), 1);
    // The file is read before the test saves or quits, so the handler itself must have flushed.
    // The content is kept to compare with at the end.
    const std::string storeFile = readFile(prefs::file_path());
    EXPECT_NE(storeFile.find("GameState"), std::string::npos);  // flushed at once

    sim.restart();
    Json otherScene = kSceneSnapshot;
    // The changed title tells the two sources apart: "Wake-up Call" can come only from the store,
    // the new title only from the scene.
    otherScene["data"]["levelModel"][0]["levelTitle"] = "Changed in a later version";
    GameDataHandler* second = startWith(sim, otherScene);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->gameData.data.levelModel.at(0).levelTitle, "Wake-up Call");
    EXPECT_EQ(second->gameData.data.robotModel.at(0).healthRecovery, 0.1f);
    EXPECT_EQ(GameDataHandler::ToJson(second->gameData), kSceneSnapshotText);
    // The count was 1 before the restart and is 0 now, so it covers just the second start.
    EXPECT_EQ(sim.log_count("Saved"), 0);
    // A second of frames and a regular quit give a late or closing write the chance to show up in
    // the comparisons below.
    sim.run_for(1.0);
    sim.quit();
    EXPECT_EQ(prefs::get_string("GameState"), kSceneSnapshotText);
    EXPECT_EQ(readFile(prefs::file_path()), storeFile);
}

TEST(SnapshotStore, AfterTheDataIsWipedTheNextStartWritesTheScenesSnapshotAgain) {
    Sim sim;
    ASSERT_TRUE(startWith(sim, kSceneSnapshot));
    // The wipe is saved before the restart, since a restart keeps just what has reached the disk.
    prefs::delete_all();
    prefs::save();
    sim.restart();
    Json otherScene = kSceneSnapshot;
    // An empty bike list makes the second snapshot differ from the first, so old data that came
    // back would be noticed.
    otherScene["data"]["bikeModel"] = Json::array();
    GameDataHandler* handler = startWith(sim, otherScene);
    ASSERT_TRUE(handler);
    EXPECT_EQ(sim.log_count("Saved"), 1);
    EXPECT_TRUE(handler->gameData.data.bikeModel.empty());
    EXPECT_EQ(prefs::get_string("GameState"), GameDataHandler::ToJson(handler->gameData));
}

TEST(SnapshotStore, AStoredTextThatCannotBeReadIsKeptAndTheScenesSnapshotUsed) {
    struct Case {
        const char* what;
        const char* stored;
        // With nullptr just the common start of the message is checked, and the wording of the
        // reason is left open.
        const char* reason;
    } cases[] = {
        {"cut short", R"({"data":{"levelModel":[)", "not valid JSON"},
        {"not an object", R"([1,2])", "expected a JSON object"},
        {"a list that is text", R"({"data":{"levelModel":"none"}})", nullptr},
        {"a price that is text", R"({"data":{"robotModel":[{"price":"cheap"}]}})", nullptr},
        {"a price beyond 32 bits", R"({"data":{"bikeModel":[{"price":5000000000}]}})", nullptr},
        {"empty", "", "not valid JSON"},
    };
    // A new Sim for each row keeps the log and the store of one case out of the next.
    for (const auto& c : cases) {
        Sim sim;
        prefs::set_string("GameState", c.stored);
        // Saved before the restart, so that the handler meets the text as something left by an
        // earlier run.
        prefs::save();
        sim.restart();
        GameDataHandler* handler = startWith(sim, kSceneSnapshot);
        ASSERT_TRUE(handler) << c.what;
        // The scene's snapshot must be used whole. A price of 5000000000 is above 2147483647, the
        // largest 32-bit int, and must be refused rather than cut down to fit.
        EXPECT_EQ(GameDataHandler::ToJson(handler->gameData), kSceneSnapshotText) << c.what;
        EXPECT_EQ(prefs::get_string("GameState"), c.stored) << c.what;
        EXPECT_EQ(sim.log_count("Saved"), 0) << c.what;
        const std::string prefix = "The saved game snapshot \"GameState\" could not be read (";
        const auto& logs = sim.logs();
        // The line is matched by its beginning, so whatever detail follows the reason does not
        // matter.
        const auto line = std::find_if(logs.begin(), logs.end(), [&](const engine::log::Line& l) {
            return l.text.starts_with(prefix + (c.reason ? c.reason : ""));
        });
        ASSERT_NE(line, logs.end()) << c.what;
        EXPECT_EQ(line->level, engine::log::Level::Error) << c.what;
        // Quitting must not write the scene's snapshot over the unreadable text either, so the
        // store is looked at again after a restart.
        sim.quit();
        sim.restart();
        EXPECT_EQ(prefs::get_string("GameState"), c.stored) << c.what;
    }
}

TEST(SnapshotStore, MembersMissingFromTheTextKeepTheirDefaults) {
    Sim sim;
    // The handler is started without a save or restart, so it reads the value from the running
    // store. The extra member "unknown" must be ignored and not make the text unreadable.
    prefs::set_string("GameState", R"({"data":{"levelModel":[{"levelTitle":"Only"}],"unknown":1}})");
    GameDataHandler* handler = startWith(sim, kSceneSnapshot);
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->gameData.data.levelModel.size(), 1u);
    const LevelModelFly& level = handler->gameData.data.levelModel[0];
    EXPECT_EQ(level.levelTitle, "Only");
    EXPECT_EQ(level.playerType, "Robot");
    // The scene's level has locked set to false, so true can come only from the member's default.
    EXPECT_TRUE(level.locked);
    EXPECT_TRUE(handler->gameData.data.robotModel.empty());  // a new snapshot, not the scene's
}

TEST(SnapshotHandler, InstanceFindsTheLoadedHandlerAndCanBeSet) {
    Sim sim;
    // With no handler loaded the look-up gives nullptr, and that miss is not remembered: the same
    // call finds the handler after the load.
    EXPECT_EQ(GameDataHandler::Instance(), nullptr);
    GameDataHandler* handler = startWith(sim, kSceneSnapshot);
    EXPECT_EQ(GameDataHandler::Instance(), handler);
    auto* other = sim.add<GameDataHandler>("Other");
    EXPECT_EQ(GameDataHandler::Instance(), handler);  // remembered
    GameDataHandler::Instance(other);
    EXPECT_EQ(GameDataHandler::Instance(), other);
    // The step after destroy lets the removal take effect before Instance is asked again.
    engine::destroy(other->game_object());
    sim.step();
    EXPECT_EQ(GameDataHandler::Instance(), handler);  // an empty slot is filled by a look-up again
}

TEST(SnapshotMinigame, TheFirstHolderSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    Sim sim;
    engine::SceneManager::register_builder("SnapshotNext", [](engine::Scene&) {
        engine::GameObject::create("Second")->add_component<MinigameData>();
    });
    auto* first = sim.add<MinigameData>("First");
    // The value 40 marks the first holder, so the check after the load can tell it from the new
    // one built by "SnapshotNext".
    first->obtainedScor = 40;
    EXPECT_EQ(MinigameData::instance.get().get(), first);
    sim.runtime().scenes().load_now("SnapshotNext");
    // The second holder gets a frame to remove itself before the holders are counted.
    sim.step();
    ASSERT_TRUE(MinigameData::instance.get());
    EXPECT_EQ(MinigameData::instance.get()->obtainedScor, 40);
    EXPECT_EQ(engine::find_objects_of_type<MinigameData>().size(), 1u);
}

TEST(SnapshotSceneData, ThePackagedHandlerLoadsAndStoresItsSnapshot) {
    Sim sim;
    const std::string file = engine::paths::asset("scenes/fragments/snapshot.json");
    // The false argument turns exceptions off: bad or empty text gives a discarded value, which
    // fails the is_array check with the file's name.
    const Json fragment = Json::parse(readFile(file), nullptr, false);
    ASSERT_TRUE(fragment.is_array()) << file;
    ASSERT_TRUE(loadScene(sim, fragment, file));
    sim.step();
    GameDataHandler* handler = GameDataHandler::Instance();
    ASSERT_TRUE(handler);
    const DataModel& data = handler->gameData.data;
    // The sizes are lower bounds, so entries can be added to the packaged data without touching
    // this test.
    EXPECT_GE(data.levelModel.size(), 5u);
    EXPECT_GE(data.robotModel.size(), 4u);
    EXPECT_GE(data.bikeModel.size(), 4u);
    EXPECT_FALSE(data.levelModel[0].locked);
    EXPECT_FALSE(data.robotModel[0].isLocked);
    EXPECT_FALSE(data.bikeModel[0].isLocked);
    EXPECT_TRUE(MinigameData::instance.get());

    // Reading the stored text and writing it again must give the handler's own text, which shows
    // that nothing in the packaged data is lost on the way through the store.
    GameData stored;
    ASSERT_TRUE(engine::json::from_json(prefs::get_string("GameState"), stored));
    EXPECT_EQ(GameDataHandler::ToJson(stored), GameDataHandler::ToJson(handler->gameData));
    EXPECT_EQ(stored.data.bikeModel.back().topSpeed, data.bikeModel.back().topSpeed);
}

}  // namespace
