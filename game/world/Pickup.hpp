#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "engine/media/AudioClip.hpp"

namespace engine {
class Rigidbody;
}

class PickupSpawmPoint;

enum class PickupType : std::int32_t {
    COIN = 0,
    DIAMOND = 1,
    WEAPON = 2,
    HEALTH = 3,
    RAMP = 4,
};

// Something the player collects by touching it. It says so through a class-wide event (the spawner
// and the HUD counters listen); a coin also pays 100 coins at once.
class Pickup : public engine::Behaviour {
public:
    engine::Ref<PickupSpawmPoint> spawnPoint;
    PickupType pickupType = PickupType::COIN;
    engine::AudioClipPtr collectSound;  // played as an effect of the sound manager when collected

    static inline engine::StaticEvent<PickupType, Pickup*> PickupTriggeredEvent;
    static inline engine::StaticEvent<PickupType, Pickup*> PickupOutOfCameraViewEvent;

    void GetPlayer(engine::Transform* newPlayer);
    void CheckIfPickupInCamView();

    void on_enable() override;
    void on_disable() override;
    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void describe(engine::Fields& f) override;

private:
    engine::Ref<engine::Transform> player;
    // Nothing sets it: any pickup that knows the player is farther than this from it.
    float pickupDespawnDistance = 0;
    std::uint64_t playerToken_ = 0;
    // The player's shapes now inside the volume, with their body: a body of several shapes enters
    // once, when its first shape does.
    std::vector<std::pair<engine::Ref<engine::Collider>, engine::Ref<engine::Rigidbody>>> playerShapesInside_;
};
