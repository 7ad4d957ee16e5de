// Scene and template documents: whatever the text, the loader accepts it whole or rejects it with a
// message, leaves no object of a rejected document behind and never stays in building mode.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Documents.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

void drop_all(engine::Scene& scene) {
    for (engine::GameObject* root : scene.root_game_objects()) engine::Runtime::current().destroy_immediate(root);
}

// Templates the inputs may refer to by name, a pair of them reaching each other.
void write_templates() {
    const auto folder = fuzz::scratch() / "assets" / "templates";
    fuzz::write_file(folder / "Wheel.json", R"({"name": "Wheel", "position": [0, 0.4, 1.2]})");
    fuzz::write_file(folder / "Loop.json", R"({"name": "Loop", "components": [{"type": "GameManager",
        "fields": {"ActivePlayer": {"template": "Back"}}}]})");
    fuzz::write_file(folder / "Back.json", R"({"name": "Back", "components": [{"type": "GameManager",
        "fields": {"ActivePlayer": {"template": "Loop"}}}]})");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::runtime();
        write_templates();
        return true;
    }();
    (void)ready;
    engine::Runtime& rt = fuzz::runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::Scene scene("Fuzz", -1);
    std::string error;
    const bool loaded = engine::documents::load_scene_text(text, "Fuzz.json", scene, &error);
    if (!loaded && error.empty()) fuzz::fail("a scene was rejected without a message");
    if (!loaded && !scene.root_game_objects().empty()) fuzz::fail("a rejected scene left objects behind");
    drop_all(scene);

    const auto file = fuzz::scratch() / "assets" / "templates" / "Input.json";
    fuzz::write_file(file, text);
    error.clear();
    engine::GameObject* root = engine::documents::load_template(file.string(), "Input", &error);
    if (rt.building()) fuzz::fail("the loader stayed in building mode");
    if (!root && error.empty()) fuzz::fail("a template was rejected without a message");
    if (root) rt.destroy_immediate(root);
    rt.step(1.0 / 60.0);
    return 0;
}
