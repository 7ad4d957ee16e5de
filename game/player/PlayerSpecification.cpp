/*
 * Looks up the selected form's record by index each time the panel is enabled and shows its name
 * and three ratings, so a selection changed while the panel was off appears at the next opening.
 */
#include "game/player/PlayerSpecification.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/GlobalGameManager.hpp"

ENGINE_COMPONENT(PlayerSpecification)

void Player::describe(engine::Fields& f) {
    f("name", name);
    f("power", power);
    f("damge", damge);
    f("range", range);
}

void PlayerSpecification::describe(engine::Fields& f) {
    f("players", players);
    f("playerName", playerName);
    f("powerBar", powerBar);
    f("damageBar", damageBar);
    f("rangeBar", rangeBar);
}

void PlayerSpecification::on_enable() {
    GlobalGameManager* manager = GlobalGameManager::Instance();
    if (!manager) return;
    const int i = manager->GetCurrentAnimalIndex();
    // A stored selection the list does not hold (a form taken out of the game) shows nothing.
    if (i < 0 || i >= static_cast<int>(players.size())) {
        engine::log::warning("PlayerSpecification: no statistics for form " + std::to_string(i));
        return;
    }
    const Player& p = players[static_cast<std::size_t>(i)];
    if (playerName) playerName->set_text(p.name);
    // The ratings are passed on unscaled, so the records must already hold them in the units the
    // bar's fill uses. Each widget is tested on its own, so a panel may leave some unset.
    if (powerBar) engine::tween::fill_amount(powerBar.get(), p.power, 1);
    if (damageBar) engine::tween::fill_amount(damageBar.get(), p.damge, 1);
    if (rangeBar) engine::tween::fill_amount(rangeBar.get(), p.range, 1);
}
