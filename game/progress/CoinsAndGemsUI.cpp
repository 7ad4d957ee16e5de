/*
 * Keeps two text counters in step with the coin and gem balances in the preference store. Enabling
 * shows both balances at once; after that update polls them each frame, and follow starts a count
 * when one has moved. The ad event and the public update methods go through the same follow, so
 * their amounts are ignored and repeated calls for an unchanged balance do nothing.
 */
#include "game/progress/CoinsAndGemsUI.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/AddCoinsButton.hpp"

ENGINE_COMPONENT(CoinsAndGemsUI)

namespace tween = engine::tween;
namespace prefs = engine::prefs;

namespace {
constexpr float kCountSeconds = 1.0f;
}

void CoinsAndGemsUI::describe(engine::Fields& f) {
    f("coinsText", coinsText);
    f("gemsText", gemsText);
}

long long CoinsAndGemsUI::Counter::shown() const {
    // The duration test also keeps the division below from dividing by zero.
    if (!running.is_active() || running.duration() <= 0) return to;
    const double t = std::min(1.0, static_cast<double>(running.elapsed()) / running.duration());
    // Has to match the linear ease set in follow: from 100 to 200, a quarter of the way through,
    // this gives 125.
    return from + static_cast<long long>((to - from) * t);
}

void CoinsAndGemsUI::on_enable() {
    engine::Ref<CoinsAndGemsUI> self(this);
    videoToken_ = AddCoinsButton::VideoAdShownEvent.subscribe([self](int amount) {
        if (self) self->UpdateCoinsUI(amount);
    });
    showAtOnce(coinsText.get(), coins_, PrefKeys::Coins);
    showAtOnce(gemsText.get(), gems_, PrefKeys::Gems);
}

void CoinsAndGemsUI::on_disable() {
    AddCoinsButton::VideoAdShownEvent.unsubscribe(videoToken_);
    coins_.running.kill();
    gems_.running.kill();
}

// The balances move from many places (pickups, rewards, purchases); the counters notice each frame.
void CoinsAndGemsUI::update() {
    follow(coinsText.get(), coins_, PrefKeys::Coins);
    follow(gemsText.get(), gems_, PrefKeys::Gems);
}

void CoinsAndGemsUI::UpdateCoinsUI(int) {
    follow(coinsText.get(), coins_, PrefKeys::Coins);
}

void CoinsAndGemsUI::UpdateGemsUI(int) {
    follow(gemsText.get(), gems_, PrefKeys::Gems);
}

void CoinsAndGemsUI::UpdateCurrencyBasedOnPickup(PickupType, Pickup*) {
    UpdateCoinsUI(0);
    UpdateGemsUI(0);
}

void CoinsAndGemsUI::showAtOnce(engine::ui::Text* text, Counter& counter, const char* key) {
    counter.running.kill();
    counter.from = counter.to = prefs::get_int(key, 0);
    if (text) text->set_text(std::to_string(counter.to));
}

void CoinsAndGemsUI::follow(engine::ui::Text* text, Counter& counter, const char* key) {
    const long long balance = prefs::get_int(key, 0);
    // Compares with the target, not the number on display, so a count under way is not restarted
    // each frame.
    if (balance == counter.to || !text) return;
    // Must be read before the kill, because shown() gives the target once the tween is inactive.
    // If the balance becomes 300 while a count to 200 stands at 125, the new count goes on from
    // 125.
    const long long from = counter.shown();
    counter.running.kill();
    counter.from = from;
    counter.to = balance;
    counter.running = tween::number(text, from, balance, kCountSeconds, true)
                          .set_ease(tween::Ease::Linear)
                          .set_target(this);
}
