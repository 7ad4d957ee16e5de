#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Marks an enemy's place while the scene is edited: a sphere in the colour of its group, the group
// being the parent's name read as a number (1 to 8). Nothing in play looks at it.
class EnemyPositionGizmo : public engine::Behaviour {
public:
    std::vector<engine::Color> colorArray{{1, 0, 0, 1},
                                             {0, 0, 1, 1},
                                             {0, 0, 0, 1},
                                             {0.5f, 0.5f, 0.5f, 1},
                                             {0, 1, 0, 1},
                                             {1, 1, 1, 1},
                                             {0, 1, 1, 1},
                                             {1, 0, 1, 1}};

    // The colour for the parent's number, or none when the name is not a number from 1 to 8.
    const engine::Color* GizmoColor() const;
    // Draws the marker (three circles of radius 1) through the debug lines.
    void OnDrawGizmos() const;
    void describe(engine::Fields& f) override;
};
