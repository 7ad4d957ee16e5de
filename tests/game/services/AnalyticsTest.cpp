/*
 * Checks the analytics service from its dependency check to the events sent, then the helpers that
 * build event names and round numbers. The service begins the check in its first frame, and
 * FbAnalytics::Send drops events until it has passed, for the whole run if it fails, and also when
 * no service exists.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Settings.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/testing/Sim.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

using engine::testing::Sim;
namespace analytics = engine::analytics;

TEST(FbAnalyticsService, DropsEventsUntilTheCheckCompletesThenLogsInAndSends) {
    Sim sim;
    auto* fb = sim.add<FbAnalytics>("FbAnalytics");
    sim.step();  // start() begins the dependency check
    FbAnalytics::Send("MainMenu");
    // Does not wait for the check: this event is recorded first, ahead of the login, while the
    // "MainMenu" sent just before it is lost.
    VantaAnalyticsManager::reportGeneralEvent(AnalyticsEvents::InGame, AnalyticsEvents::EnemyKilledParameter, 1);
    EXPECT_FALSE(fb->analyticsInitialized);
    ASSERT_TRUE(sim.run_until([&] { return fb->AnalyticsLoaded; }, 1.0));
    FbAnalytics::Send(AnalyticsEvents::QuestStart(1));
    EXPECT_EQ(analytics::names(), (std::vector<std::string>{"InGame", "login", "M_C_L_1_ST"}));
    auto events = analytics::events();
    EXPECT_EQ(events[0].params.dump(), R"({"EnemyKilled":1})");
    std::ifstream file(sim.data_dir() / "analytics.jsonl");
    std::string line;
    int lines = 0;
    bool saw_login = false;
    while (std::getline(file, line)) {
        ++lines;
        saw_login = saw_login || line.find("\"login\"") != std::string::npos;
    }
    // One line for each recorded event: InGame, login and the quest start. The dropped event
    // leaves no line.
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(saw_login);
}

TEST(FbAnalyticsService, AFailedDependencyCheckKeepsAnalyticsOffForTheRun) {
    Sim sim;
    // Has to be set before the first frame, because start() begins the check there.
    engine::settings::set("analytics.dependency_status", "missing");
    auto* fb = sim.add<FbAnalytics>("FbAnalytics");
    sim.run_for(1.0);
    EXPECT_FALSE(fb->analyticsInitialized);
    EXPECT_NE(fb->dependencyStatus, analytics::DependencyStatus::Available);
    FbAnalytics::Send("MainMenu");
    EXPECT_TRUE(analytics::names().empty());
}

TEST(FbAnalyticsService, ReportingWithoutTheServiceCarriesOn) {
    Sim sim;
    FbAnalytics::Send("MainMenu");
    VantaAnalyticsManager::reportGeneralEvent("SHOP", "opened", std::string("yes"));
    VantaAnalyticsManager::hudButtonPressed("Jump");
    EXPECT_TRUE(sim.logged("JumpPress Reported"));
    EXPECT_TRUE(analytics::names().empty()) << "the three-text report never sends";
}

TEST(AnalyticsNames, LevelEventsAndRoundOff) {
    EXPECT_EQ(AnalyticsEvents::QuestStart(0 + 1), "M_C_L_1_ST");
    EXPECT_EQ(AnalyticsEvents::QuestPartComplete(1, 0), "M_C_L_1_P_0_C");
    EXPECT_EQ(AnalyticsEvents::QuestComplete(1), "M_C_L_1_C");
    EXPECT_EQ(AnalyticsEvents::TutorialStep(0), "TUT_PT_0");
    EXPECT_EQ(AnalyticsEvents::UnlockTimerDone(3), "TMR_C_3");
    // Rounds to the nearest multiple, and an exact half goes to the even one: 30/20 is 1.5 and
    // gives 2, so 40; 50/20 is 2.5 and also gives 2, so 40; 10/20 is 0.5 and gives 0; 29/20 is
    // 1.45 and gives 1, so 20.
    struct { int i, to, want; } cases[] = {{30, 20, 40}, {50, 20, 40}, {10, 20, 0}, {70, 20, 80}, {29, 20, 20}};
    for (auto c : cases) EXPECT_EQ(VantaAnalyticsManager::RoundOff(c.i, c.to), c.want) << c.i << "/" << c.to;
}
