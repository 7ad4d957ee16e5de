#pragma once

#include <string>

#include "engine/core/FieldJson.hpp"

namespace engine {
class GameObject;
class Scene;

// Scene and template documents: JSON under the asset folder, read through the component registry.
//
//   { "objects": [ <object>, ... ] }                         assets/scenes/<Name>.json
//   <object>                                                 assets/templates/<Name>.json
//   <object> = { "name": "Player", "tag": "Player", "layer": 0, "active": true,
//                "position": [0,0,0], "rotation": [0,90,0] (Euler degrees), "scale": [1,1,1],
//                "components": [ { "type": "Rigidbody", "enabled": true, "fields": { ... } } ],
//                "children": [ <object>, ... ] }
//
// A reference field holds null, {"ref": "Root/Child"} (a path of names from a root object of the
// same document) or {"template": "Name"}. A document that does not fit is rejected as a whole, with a
// message naming the file, the object and the field.
namespace documents {

bool load_scene(const std::string& file, Scene& scene, std::string* error);
GameObject* load_template(const std::string& file, const std::string& name, std::string* error);
// Reads the scene document text (tests build documents in memory).
bool load_scene_text(const std::string& text, const std::string& file, Scene& scene, std::string* error);

// assets/scenes/build.json: {"scenes": ["Start", "Splash", ...]}; the position is the build index.
std::vector<std::string> read_build_list();

}  // namespace documents
}  // namespace engine
