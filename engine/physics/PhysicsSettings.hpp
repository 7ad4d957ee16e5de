#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// A scene's physics settings, as scene data: the pairs of layers that never meet (traffic and
// pedestrians, say). While it is enabled its list is the world's layer matrix, every other pair
// meeting; when it is disabled (its scene unloaded) every layer meets again. With several enabled,
// the one enabled last holds. Changes to the list take effect at apply().
class PhysicsSettings : public Behaviour {
public:
    struct LayerPair {
        int first = 0;
        int second = 0;
        void describe(Fields& f);
        bool operator==(const LayerPair&) const = default;
    };
    std::vector<LayerPair> ignored_layer_pairs;

    void apply();

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
