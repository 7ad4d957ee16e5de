#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"

class Pickup;
enum class PickupType : std::int32_t;

// The coin and gem counters. Each shows the stored balance ("Coins", "Gems"); when the balance moves,
// the counter runs from the number it stands for towards the new balance over a second, its digits
// scrambling on the way.
class CoinsAndGemsUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::ui::Text> gemsText;

    // The argument is what the caller expects the balance to move by; the counter runs to the
    // balance itself, so an amount that was not charged or paid is never shown.
    void UpdateCoinsUI(int coinsToAdd);
    void UpdateGemsUI(int gemsToAdd);
    void UpdateCurrencyBasedOnPickup(PickupType pickupType, Pickup* pickupObj);

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void describe(engine::Fields& f) override;

    // One counter: the number it runs from and to, and its running tween.
    struct Counter {
        long long from = 0;
        long long to = 0;
        engine::tween::Tween running;
        // The number the counter stands for now (between from and to while it runs).
        long long shown() const;
    };

private:
    void follow(engine::ui::Text* text, Counter& counter, const char* key);
    void showAtOnce(engine::ui::Text* text, Counter& counter, const char* key);

    Counter coins_;
    Counter gems_;
    engine::Event<int>::Token videoToken_{};
};
