// The source tree keeps its one-way order: app -> game -> engine, the game folders in the order below,
// engine/core on engine/math alone, and no component folder reaching the window or the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first; a folder may include its own headers and those of the folders before it.
const std::vector<std::string> kGameOrder = {"core", "services", "progress", "world", "player", "missions", "ui"};

// One quoted project include. The file path is kept with forward slashes, so area_of can cut it
// the same way as the target, which is the text between the quotes.
struct Include {
    std::string file;  // relative to the source tree
    int line;
    std::string target;
};

fs::path source_tree() {
    // Without the variable the tests have to run from the root of the source tree, since scan
    // opens engine, game and app directly below this path and the directory iterator throws when
    // one is missing.
    const char* source = std::getenv("ROBOCITY_SOURCE");
    return source ? fs::path(source) : fs::current_path();
}

// The first two parts of a path: "game/progress", "engine/core".
std::string area_of(const std::string& path) {
    auto first = path.find('/');
    if (first == std::string::npos) return path;
    auto second = path.find('/', first + 1);
    // With no second slash, substr runs to the end: "engine/core/App.hpp" gives "engine/core", but
    // "app/main.cpp" stays whole. That is why breach recognises the program by its prefix and not
    // by an exact area.
    return path.substr(0, second);
}

// Every project include ("engine/...", "game/...", "app/...") and every __has_include of the tree.
void scan(std::vector<Include>& includes, std::vector<std::string>& has_include) {
    const fs::path root = source_tree();
    // Anchored at the line start, so an include behind // does not count. Angle-bracket includes
    // and quoted paths outside the three top folders do not match either.
    static const std::regex include_line(R"(^\s*#\s*include\s*"((engine|game|app)/[^"]+)\")");
    for (const char* top : {"engine", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int n = 1; std::getline(in, text); ++n) {
                // A cheap test that spares the regex most of the work; "__has_include" contains
                // the same word, so those lines still get through.
                if (text.find("include") == std::string::npos) continue;
                std::smatch m;
                if (std::regex_search(text, m, include_line)) includes.push_back({rel, n, m[1]});
                if (text.find("__has_include") != std::string::npos) has_include.push_back(rel + ":" + std::to_string(n));
            }
        }
    }
}

// Why an include breaks the order, or empty when it keeps it.
std::string breach(const Include& inc) {
    const std::string from = area_of(inc.file), to = area_of(inc.target);
    // rfind with position 0 matches only at the start, so it serves as a prefix test.
    const bool from_engine = from.rfind("engine", 0) == 0, to_engine = to.rfind("engine", 0) == 0;
    if (from_engine && !to_engine) return "the engine knows no game and no program";
    if (from.rfind("game", 0) == 0 && to.rfind("app", 0) == 0) return "the game does not know the program";
    if (from == "engine/core" && to_engine && to != "engine/core" && to != "engine/math")
        return "engine/core uses engine/math only";
    // engine/testing may reach the window and the renderer as well as those two folders
    // themselves; the other engine folders may not.
    const bool to_window = to == "engine/render" || to == "engine/platform";
    const bool from_window = from == "engine/render" || from == "engine/platform" || from == "engine/testing";
    if (from_engine && to_window && !from_window) return "component folders do not know the window or the renderer";
    if (from.rfind("game/", 0) == 0 && to.rfind("game/", 0) == 0) {
        auto rank = [](const std::string& area) {
            // Position 5 skips "game/", so "game/ui" is looked up as "ui".
            auto it = std::find(kGameOrder.begin(), kGameOrder.end(), area.substr(5));
            return it == kGameOrder.end() ? -1 : static_cast<int>(it - kGameOrder.begin());
        };
        // Unlisted folders are refused before ranks are compared. Otherwise an unlisted target, at
        // -1, would count as lower than every listed folder and pass unnoticed.
        if (rank(from) < 0) return from + " has no place in the order of the game folders";
        if (rank(to) < 0) return to + " has no place in the order of the game folders";
        // Equal ranks pass, so a folder may use its own headers. From services (1) to progress (2)
        // is a breach; from ui (6) to missions (5) is not.
        if (rank(to) > rank(from)) return to + " comes after " + from + " in the order of the game folders";
    }
    // Includes made by the program end here: none of the rules above restricts what app may use.
    return {};
}

}  // namespace

TEST(Layering, EveryIncludeKeepsTheOneWayOrder) {
    std::vector<Include> includes;
    std::vector<std::string> has_include;
    scan(includes, has_include);
    // An almost empty scan would let the loop below pass without checking anything, so the test
    // stops here first.
    ASSERT_GT(includes.size(), 100u) << "the source tree was not found at " << source_tree();
    for (const Include& inc : includes) {
        const std::string why = breach(inc);
        EXPECT_TRUE(why.empty()) << inc.file << ":" << inc.line << " includes " << inc.target << ": " << why;
    }
    // front() is safe on an empty list here because gtest evaluates the streamed message only when
    // the expectation fails.
    EXPECT_TRUE(has_include.empty()) << "no switches on our own headers: " << has_include.front();
}

TEST(Layering, TheRulesCatchWhatTheyAreFor) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    // Feeds breach directly, without the tree, with both allowed and forbidden pairs. The
    // game/shop case fails although core is the lowest folder, because shop itself is not in the
    // order.
    const Case cases[] = {
        {"game/progress/CarFactory.cpp", "game/services/FbAnalytics.hpp", true},
        {"game/services/CPPlugin.cpp", "game/progress/UpdateManager.hpp", false},
        {"game/core/GlobalGameManager.cpp", "game/progress/GlobalDataHandler.hpp", false},
        {"game/ui/HUD.cpp", "game/missions/QuestManager.hpp", true},
        {"game/shop/Shop.cpp", "game/core/PrefKeys.hpp", false},
        {"engine/core/Runtime.cpp", "engine/math/Math.hpp", true},
        {"engine/core/Runtime.cpp", "engine/storage/Paths.hpp", false},
        {"engine/storage/Paths.cpp", "engine/core/App.hpp", true},
        {"engine/physics/Physics.cpp", "engine/render/Renderer.hpp", false},
        {"engine/render/Renderer.cpp", "engine/physics/Collider.hpp", true},
        {"engine/nav/NavMesh.cpp", "game/core/PrefKeys.hpp", false},
        {"game/core/PrefsMgr.cpp", "app/Autoplay.hpp", false},
        {"app/main.cpp", "game/ui/UserConsentManager.hpp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.target);
        EXPECT_EQ(breach({c.file, 1, c.target}).empty(), c.allowed);
    }
}
