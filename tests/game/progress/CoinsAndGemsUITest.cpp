#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/AddCoinsButton.hpp"
#include "game/progress/CoinsAndGemsUI.hpp"

using engine::testing::Sim;
namespace prefs = engine::prefs;
namespace ui = engine::ui;

namespace {

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

struct Counters {
    CoinsAndGemsUI* ui = nullptr;
    explicit Counters(Sim& sim) {
        auto* object = sim.object("Currency");
        object->set_active(false);
        ui = object->add_component<CoinsAndGemsUI>();
        ui->coinsText = object->create_child("Coins")->add_component<ui::Text>();
        ui->gemsText = object->create_child("Gems")->add_component<ui::Text>();
        object->set_active(true);
    }
    std::string coins() const { return ui->coinsText->text(); }
    std::string gems() const { return ui->gemsText->text(); }
};

}  // namespace

TEST(CoinsAndGemsUI, ShowsTheStoredBalancesWhenEnabled) {
    Sim sim;
    prefs::set_int(PrefKeys::Coins, 1200);
    prefs::set_int(PrefKeys::Gems, 7);
    Counters c(sim);
    EXPECT_EQ(c.coins(), "1200");
    EXPECT_EQ(c.gems(), "7");
}

// The coin counter against what happens to the stored balance. Each step may store a new balance, tell
// the counter of an amount (`UpdateCoinsUI`), raise an advert's reward, then runs the game for a while
// and looks at the counter: scrambled digits on their way, or the text it has settled on.
struct Step {
    std::optional<int> stored = std::nullopt;
    std::optional<int> told = std::nullopt;
    std::optional<int> advertReward = std::nullopt;
    double seconds = 0;
    const char* shows = nullptr;  // null: scrambling digits
};
struct BalanceCase {
    const char* what;
    int start;
    std::vector<Step> steps;
};

class CoinCounter : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(CoinCounter, FollowsTheStoredBalance) {
    const BalanceCase& c = GetParam();
    Sim sim;
    prefs::set_int(PrefKeys::Coins, c.start);
    Counters counters(sim);
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        const Step& step = c.steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        if (step.stored) prefs::set_int(PrefKeys::Coins, *step.stored);
        if (step.told) counters.ui->UpdateCoinsUI(*step.told);
        if (step.advertReward) AddCoinsButton::VideoAdShownEvent.raise(*step.advertReward);
        sim.run_for(step.seconds);
        if (step.shows)
            EXPECT_EQ(counters.coins(), step.shows);
        else
            EXPECT_TRUE(all_digits(counters.coins())) << counters.coins();
    }
}

INSTANTIATE_TEST_SUITE_P(
    CoinsAndGemsUI, CoinCounter,
    ::testing::Values(
        // A purchase of 500 charged to the store: the counter scrambles for a second and settles on 700.
        BalanceCase{"RunsDownToTheChargedBalanceWithScrambledDigits", 1200,
                    {{.stored = 700, .told = -500, .seconds = 0.5}, {.seconds = 0.6, .shows = "700"}}},
        // Told of a spend the store never saw, the counter keeps showing the balance.
        BalanceCase{"AnUnchargedAmountIsNeverShown", 1200,
                    {{.told = -500, .advertReward = 200, .seconds = 1.5, .shows = "1200"}}},
        // Two coin pickups a moment apart (each adds 100 to the store), then a ramp (adds nothing): the
        // second update starts from the number under the scrambled digits, and the counter settles on the
        // store.
        BalanceCase{"TwoQuickPickupsAndARampSettleOnTheStoredBalance", 1000,
                    {{.stored = 1100, .seconds = 0.3},
                     {.stored = 1200, .seconds = 0.3},
                     {.seconds = 1.0, .shows = "1200"},
                     {.seconds = 2.0, .shows = "1200"}}}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.what); });

TEST(CoinsAndGemsUI, GemsFollowTheirStoreAndStopListeningWhenDisabled) {
    Sim sim;
    prefs::set_int(PrefKeys::Gems, 10);
    Counters c(sim);
    prefs::set_int(PrefKeys::Gems, 15);
    sim.run_for(1.1);
    EXPECT_EQ(c.gems(), "15");

    c.ui->game_object()->set_active(false);
    prefs::set_int(PrefKeys::Gems, 40);
    AddCoinsButton::VideoAdShownEvent.raise(200);
    sim.run_for(1.1);
    EXPECT_EQ(c.gems(), "15");
    c.ui->game_object()->set_active(true);
    EXPECT_EQ(c.gems(), "40");
}
