#include <gtest/gtest.h>

#include <string>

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

// A purchase of 500 charged to the store: the counter scrambles for a second and settles on 700.
TEST(CoinsAndGemsUI, RunsDownToTheChargedBalanceWithScrambledDigits) {
    Sim sim;
    prefs::set_int(PrefKeys::Coins, 1200);
    Counters c(sim);
    prefs::set_int(PrefKeys::Coins, 700);
    c.ui->UpdateCoinsUI(-500);
    sim.run_for(0.5);
    EXPECT_TRUE(all_digits(c.coins())) << c.coins();
    sim.run_for(0.6);
    EXPECT_EQ(c.coins(), "700");
}

// Told of a spend the store never saw, the counter keeps showing the balance.
TEST(CoinsAndGemsUI, AnUnchargedAmountIsNeverShown) {
    Sim sim;
    prefs::set_int(PrefKeys::Coins, 1200);
    Counters c(sim);
    c.ui->UpdateCoinsUI(-500);
    AddCoinsButton::VideoAdShownEvent.raise(200);
    sim.run_for(1.5);
    EXPECT_EQ(c.coins(), "1200");
}

// Two coin pickups a moment apart (each adds 100 to the store), then a ramp (adds nothing): the second
// update starts from the number under the scrambled digits, and the counter settles on the store.
TEST(CoinsAndGemsUI, TwoQuickPickupsAndARampSettleOnTheStoredBalance) {
    Sim sim;
    prefs::set_int(PrefKeys::Coins, 1000);
    Counters c(sim);
    prefs::set_int(PrefKeys::Coins, 1100);
    sim.run_for(0.3);
    EXPECT_TRUE(all_digits(c.coins())) << c.coins();
    prefs::set_int(PrefKeys::Coins, 1200);
    sim.run_for(0.3);
    EXPECT_TRUE(all_digits(c.coins())) << c.coins();
    sim.run_for(1.0);
    EXPECT_EQ(c.coins(), "1200");
    sim.run_for(2.0);  // the ramp: nothing stored, nothing shown
    EXPECT_EQ(c.coins(), "1200");
}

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
