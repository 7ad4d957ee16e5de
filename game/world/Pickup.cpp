/*
 * Reports a pickup as collected or as too far away through two static events, and leaves the
 * freeing of its spawn point to the listeners. The player's transform arrives through
 * activePlayerEvent while the pickup is enabled and serves the repeated distance check. Collection
 * does not use it: that goes by the tag of the touching body, with playerShapesInside_ making
 * several shapes of one body count as one touch.
 */
#include "game/world/Pickup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/ActivePlayer.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/core/SoundManager.hpp"
#include "game/world/PickupSpawmPoint.hpp"

ENGINE_COMPONENT(Pickup)

void Pickup::describe(engine::Fields& f) {
    f("spawnPoint", spawnPoint);
    f("pickupType", pickupType);
    f("collectSound", collectSound);
}

void Pickup::on_enable() {
    // The callback captures this, so the token must be kept for on_disable to end the subscription
    // before the pickup goes.
    playerToken_ = ActivePlayer::activePlayerEvent.subscribe([this](engine::Transform* t) { GetPlayer(t); });
}

void Pickup::on_disable() { ActivePlayer::activePlayerEvent.unsubscribe(playerToken_); }

void Pickup::GetPlayer(engine::Transform* newPlayer) { player = newPlayer; }

void Pickup::start() { invoke_repeating("CheckIfPickupInCamView", 3, 3, [this] { CheckIfPickupInCamView(); }); }

void Pickup::on_trigger_enter(engine::Collider& other) {
    engine::Rigidbody* body = other.attached_rigidbody();
    if (!body || !body->game_object()->compare_tag(GlobalStringsContainer::PlayerTag)) return;
    // A destroyed shape must not linger here: its entry would still name a live body and make the
    // player seem to be inside.
    std::erase_if(playerShapesInside_, [](const auto& shape) { return !shape.first || !shape.second; });
    // Asked before the new shape is added, which would otherwise match itself. The shape is
    // recorded even when the body is already inside: if A and B enter and A leaves and returns,
    // B's entry prevents a second collection.
    const bool bodyInside = std::any_of(playerShapesInside_.begin(), playerShapesInside_.end(),
                                        [body](const auto& shape) { return shape.second == body; });
    playerShapesInside_.emplace_back(&other, body);
    if (bodyInside) return;
    // The HUD counts a ramp as a coin; only a real coin pays.
    const PickupType reported = pickupType == PickupType::RAMP ? PickupType::COIN : pickupType;
    PickupTriggeredEvent.raise(reported, this);
    if (auto* sound = SoundManager::Instance(); sound && collectSound) sound->EffectsSounds(collectSound);
    if (pickupType == PickupType::COIN) {
        engine::prefs::set_int(GlobalStringsContainer::COINSPREF,
                               engine::prefs::get_int(GlobalStringsContainer::COINSPREF) + 100);
        engine::prefs::save();
    }
}

void Pickup::on_trigger_exit(engine::Collider& other) {
    // Takes out just the leaving shape; the body counts as outside once its last shape has gone.
    std::erase_if(playerShapesInside_,
                  [&other](const auto& shape) { return !shape.first || shape.first == &other; });
}

void Pickup::CheckIfPickupInCamView() {
    // Without a player there is nothing to measure from, and ramps are exempt from removal by
    // distance.
    if (!player || pickupType == PickupType::RAMP) return;
    if (engine::distance(transform()->position(), player->position()) > pickupDespawnDistance) {
        PickupOutOfCameraViewEvent.raise(pickupType, this);
        engine::destroy(game_object(), 0.1);
    }
}
