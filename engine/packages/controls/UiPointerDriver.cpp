#include "engine/packages/controls/UiPointerDriver.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/controls/PhysicsRaycaster.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

UiPointerDriver::UiPointerDriver(Runtime& runtime) : runtime_(runtime) {
    input::pointer();  // input takes in the frame's events first; this runs after it
    token_ = runtime_.hooks.frame_start.subscribe([this] { feed(); });
    runtime_.service<ui::UiSystem>().events().world_raycast = PhysicsRaycaster::object_at;
}

UiPointerDriver::~UiPointerDriver() {
    runtime_.hooks.frame_start.unsubscribe(token_);
    if (auto* ui = runtime_.find_service<ui::UiSystem>()) ui->events().world_raycast = nullptr;
}

void UiPointerDriver::feed() {
    auto& ui = runtime_.service<ui::UiSystem>();
    const input::PointerState& p = input::pointer();
    // The picture's pixels count from the top, the widgets' from the bottom. Without a window the
    // canvases keep their own size (1920 x 1080 unless a scene says otherwise).
    float height = ui.screen().y > 0 ? ui.screen().y : 1080.0f;
    ui::PointerFrame f;
    f.position = {p.position.x, height - p.position.y};
    f.down = p.down[0];
    f.held = p.held[0];
    f.up = p.up[0];
    f.wheel = p.wheel;
    f.text = input::text_entered();
    f.backspace = input::key_down(input::Key::Backspace);
    f.submit = input::key_down(input::Key::Return);
    ui.events().process(f);
    // A press on a widget is the widget's, not the game's: the pause button does not also punch.
    if (f.down && ui.events().over_widget()) input::capture_pointer_press(0);
}

}  // namespace engine
