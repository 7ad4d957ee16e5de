#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProgramRun.hpp"
#include "engine/testing/Sim.hpp"

namespace {

// The analytics events of a run as printed: "[    5.033] M_C_L_1_ST", in order.
std::vector<std::string> events_in(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("] info: [analytics] ");
        if (line.rfind('[', 0) == 0 && at != std::string::npos)
            out.push_back(line.substr(0, at + 1) + " " + line.substr(at + 20));
    }
    return out;
}

std::vector<std::string> names_of(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.substr(e.find("] ") + 2));
    return out;
}

// What the first `levels` quests of the city send, in order: start, each part, completion.
std::vector<std::string> quest_events(int levels) {
    std::ifstream in(std::string(std::getenv("ROBOCITY_ASSETS")) + "/scenes/fragments/levels.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::size_t> parts;
    std::vector<std::string> order;
    for (const auto& o : doc["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c["type"] == "Quest") parts[o["name"]] = c["fields"]["questParts"].size();
            if (c["type"] == "QuestManager")
                for (const auto& q : c["fields"]["quests"]) order.push_back(q["ref"]);
        }
    std::vector<std::string> out;
    for (int l = 1; l <= levels && l <= static_cast<int>(order.size()); ++l) {
        const std::string level = "M_C_L_" + std::to_string(l);
        out.push_back(level + "_ST");
        for (std::size_t i = 0; i < parts[order[l - 1]]; ++i) out.push_back(level + "_P_" + std::to_string(i) + "_C");
        out.push_back(level + "_C");
    }
    return out;
}

nlohmann::json prefs_of(const engine::testing::TempDir& data) {
    std::ifstream in(data.path() / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// The mission test's one quest, played by itself from the briefing to the beacon.
TEST(Autoplay, PlaysTheMissionTestQuestAndSumsUp) {
    engine::testing::TempDir data;
    ProgramRun run = robocity("--autoplay --levels 1 --scene MissionTest --data-dir " + data.path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(names_of(events_in(run.output)),
              (std::vector<std::string>{"login", "M_C_L_1_ST", "M_C_L_1_P_0_C", "M_C_L_1_P_1_C", "M_C_L_1_P_2_C",
                                        "M_C_L_1_C"}))
        << run.output;
    EXPECT_EQ(prefs_of(data)["CurrentLevel"], 1);
    EXPECT_NE(run.output.find("autoplay: finished\n  levels completed: 1\n  current level: 2\n"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\n  simulated seconds: [0-9.]+\n  speed: ([1-9][0-9]+|[0-9]\\.[0-9])x real time\n")))
        << run.output;
}

// Nothing to play: the run gives up, says where it stood and ends with a failure.
TEST(Autoplay, ARunWithoutProgressEndsAsStuck) {
    engine::testing::TempDir data;
    ProgramRun run = robocity("--autoplay --scene Showcase --data-dir " + data.path().string());
    EXPECT_EQ(WEXITSTATUS(run.status), 3) << run.output;
    EXPECT_NE(run.output.find("error: autoplay: stuck: no progress for 120 s; scene Showcase\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("autoplay: stuck\n  levels completed: 0\n"), std::string::npos) << run.output;
}

// From a first launch through the menu into the city, three levels one after the other, each
// quest's events in order, and the campaign stored at the fourth level.
TEST(Autoplay, PlaysTheFirstThreeLevelsFromTheStartUp) {
    engine::testing::TempDir data;
    ProgramRun run = robocity("--autoplay --levels 3 --fps 15 --seed 3 --data-dir " + data.path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> quests;
    for (const auto& name : names_of(events_in(run.output)))
        if (name.rfind("M_C_L_", 0) == 0) quests.push_back(name);
    EXPECT_EQ(quests, quest_events(3)) << run.output;
    // A first launch: the tutorial comes first, step by step, once.
    std::vector<std::string> tutorial;
    for (const auto& name : names_of(events_in(run.output)))
        if (name.rfind("TUT_", 0) == 0) tutorial.push_back(name);
    EXPECT_EQ(tutorial, (std::vector<std::string>{"TUT_ST", "TUT_PT_0", "TUT_PT_1", "TUT_PT_2", "TUT_PT_3", "TUT_PT_4",
                                                  "TUT_END"}))
        << run.output;
    EXPECT_EQ(prefs_of(data)["CurrentLevel"], 3);
    EXPECT_NE(run.output.find("autoplay: finished\n  levels completed: 3\n  current level: 4\n"), std::string::npos)
        << run.output;
    // Each level is played from the menu: its pages into the city, a car and a robot chosen on the
    // first visit (the menu keeps them for the later ones), after the intro and its space mission.
    auto count = [&run](const std::string& line) {
        std::size_t n = 0;
        for (auto at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1)) ++n;
        return n;
    };
    // Three levels, and the city loaded afresh once the tutorial ended.
    EXPECT_EQ(count("Scene 'Gameplay' loaded"), 4u);
    EXPECT_EQ(count("autoplay: presses SELECT"), 2u);
    EXPECT_EQ(count("autoplay: presses START"), 5u) << "asked for a car, then a robot, then on; once a visit later";
    for (const char* once : {"autoplay: presses SKIP", "autoplay: presses LAUNCH", "autoplay: presses CONTINUE",
                             "Scene 'SpaceCombat' loaded"})
        EXPECT_EQ(count(once), 1u) << once;
    EXPECT_EQ(prefs_of(data)["PlayedIntro"], 1);
}

// The same seed, the same run: every event at the same game time, in the city with its traffic.
TEST(Autoplay, TwoRunsWithTheSameSeedSendTheSameEventsAtTheSameTimes) {
    std::vector<std::string> runs[2];
    for (auto& events : runs) {
        engine::testing::TempDir data;
        ProgramRun run =
            robocity("--autoplay --levels 1 --fps 15 --seed 7 --scene Gameplay --data-dir " + data.path().string());
        ASSERT_EQ(run.status, 0) << run.output;
        events = events_in(run.output);
    }
    EXPECT_GT(runs[0].size(), 5u);
    EXPECT_EQ(runs[0], runs[1]);
}
