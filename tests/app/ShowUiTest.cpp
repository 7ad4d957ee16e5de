#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Sim.hpp"

namespace {

// The lines the program printed with --show-ui (standard output only), in order.
std::vector<std::string> shown(const std::string& args) {
    const char* bin = std::getenv("ROBOCITY_BIN");
    const char* assets = std::getenv("ROBOCITY_ASSETS");
    std::string cmd = std::string(bin ? bin : ".") + "/robocity --headless --fast --show-ui --assets " +
                      (assets ? assets : "assets") +
                      " --set connectivity.probe_url=file:///dev/null --set crosspromo.base_url=file:///nonexistent " +
                      args + " 2>/dev/null";
    std::vector<std::string> lines;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return lines;
    std::array<char, 4096> buf{};
    std::string all;
    while (std::fgets(buf.data(), buf.size(), p)) all += buf.data();
    ::pclose(p);
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);)
        if (line.find("] ui ") != std::string::npos) lines.push_back(line);
    return lines;
}

// The game time of the first line holding the text, or -1.
double time_of(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return std::stod(l.substr(1));
    return -1;
}

}  // namespace

TEST(ShowUi, AHeadlessStartUpPrintsTheTermsPanelThenTheSplashTextsAsThePlayerSeesThem) {
    engine::testing::TempDir data;
    auto lines = shown("--data-dir " + data.path().string() + " --consent yes --seconds 16");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(time_of(lines, "ConsentCanvas/TermsPanel/Title: \"Before you play\""), -1);
    EXPECT_NE(time_of(lines, "ConsentCanvas/TermsPanel/YesButton/Label: \"YES\""), -1);
    double cows = time_of(lines, "SplashCanvas/LoadingText: \"FINDING COWS\"");
    double env = time_of(lines, "SplashCanvas/LoadingText: \"PREPARING ENVIRONMENT\"");
    double feeding = time_of(lines, "\"FEEDING COWS\"");
    double area = time_of(lines, "\"ANALYZING AREA\"");
    double starting = time_of(lines, "\"STARTING ROZERAV NOW\"");
    ASSERT_GT(cows, 0);
    EXPECT_GT(env, cows);
    // Three seconds of game time between the texts, to the frame.
    EXPECT_NEAR(feeding - env, 3.0, 0.02);
    EXPECT_NEAR(area - feeding, 3.0, 0.02);
    EXPECT_NEAR(starting - area, 3.0, 0.02);
    EXPECT_NE(time_of(lines, "MenuCanvas/Pages/mainMenu/Title: \"ROBOCITY\""), -1);
    // Each text is printed when it appears or changes, not every frame.
    int cows_lines = 0;
    for (const auto& l : lines) cows_lines += l.find("\"FINDING COWS\"") != std::string::npos;
    EXPECT_EQ(cows_lines, 1);
    // The empty text the loading line starts with is not shown.
    EXPECT_EQ(time_of(lines, "LoadingText: \"\""), -1);
}
