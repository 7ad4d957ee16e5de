#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/media/Mesh.hpp"

namespace engine {

// How a part of a composite model moves on its own while the model is drawn.
enum class PartMotion {
    None,
    Wheel,  // turns about its x axis by the distance the model travels along its forward axis
    Rotor,  // spins about its y axis at `speed` degrees per second of game time
    Limb,   // swings about its x axis by up to `speed` degrees with the model's stride, `phase` apart
};

// What moves a model's parts at one moment.
struct ModelPose {
    float travelled = 0;  // metres along the model's forward axis (backwards counts down): wheels
    float walked = 0;     // metres over the ground: the stride of limbs
    double time = 0;      // game seconds: rotors
    float reach = 0;      // 0 to 1: how far into an attack (limbs swing by their `reach`)
};

// One piece of a composite model: a mesh placed in the model's space. The part stands at position
// and rotation; its mesh is moved by offset (in the mesh's own units, so a limb can hang from its
// pivot) and then scaled.
struct ModelPart {
    std::string name;
    std::string mesh;
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    Vec3 scale{1};
    Vec3 offset{0};
    Vec4 color{1, 1, 1, 0};  // rgb; alpha 1 when the renderer's material colour paints the part
    float glow = 0;
    PartMotion motion = PartMotion::None;
    float speed = 0;
    float phase = 0;  // degrees
    float reach = 0;  // degrees a limb swings forward (negative) at the height of an attack

    // Where the part's mesh stands in the model, with the part's own motion turned by `angle` degrees.
    Mat4 matrix(float angle = 0) const;
    // How far the part's motion has turned it at the pose, in degrees; wheel_radius in metres.
    float angle(const ModelPose& pose, float wheel_radius) const;
};

// A model made of parts, written as data in assets/models/<Name>.json:
//   { "parts": [ { "name": "Body", "mesh": "Box", "position": [0, 0.8, 0], "scale": [1.9, 0.7, 4.4],
//                  "color": [1, 1, 1], "paint": true },
//                { "name": "WheelFL", "mesh": "Wheel", "position": [-0.85, 0.35, 1.4],
//                  "scale": [0.3, 0.7, 0.7], "color": [1, 1, 1], "motion": "wheel" } ] }
// Optional per part: "rotation", "offset", "glow" (0 to 1), "speed", "phase", "reach".
struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    MeshPtr rest_mesh;    // every part at rest, merged
    MeshPtr fixed_mesh;   // the parts that do not move, merged (null when all of them move)
    MeshPtr far_mesh;     // every part at rest as seen far away: coarse meshes, no parts under 0.3 m
    std::vector<int> moving;  // indices of the parts that move

    // The drawn radius of the model's wheels (for turning them by distance): the first wheel part's.
    float wheel_radius() const;
};

using ModelPtr = std::shared_ptr<const Model>;

namespace models {

// The model of that name from the asset folder, read on first use; a missing or malformed file gives
// null with a warning that names the file (and the part). A part naming an unknown mesh is refused.
ModelPtr get(const std::string& name);
// Reads a model document (tests build them in memory).
ModelPtr parse(const std::string& name, const std::string& text, std::string* error);

}  // namespace models
}  // namespace engine
