/*
 * Gathers raw input between frames and turns it into a steady picture for each frame. The feed
 * functions mark changes as pending on the runtime's one InputState, and its commit(), subscribed
 * to the frame start, moves them into the values that the query functions read. Named buttons and
 * axes are looked up in the key map, joined from their bound sources, and then joined with the
 * virtual controls of the same name. Stick positions and virtual axis values are levels without a
 * pending copy, so they are stored directly.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::input {
namespace {

// Sticks rest a little off centre; below this they read 0.
constexpr float kDeadZone = 0.2f;

// One thing that is held or not. Changes fed between frames show at the next frame's start.
struct Digital {
    // The last state fed, which may already be ahead of what the current frame shows in held, down
    // and up.
    bool physical = false;
    bool held = false, down = false, up = false;
    bool pending_down = false, pending_up = false;

    void set(bool pressed) {
        // A repeated press without a release, as key repeat sends, must not count as a new press.
        if (pressed == physical) return;
        physical = pressed;
        (pressed ? pending_down : pending_up) = true;
    }
    // A press and release between two frames leave physical false but both pending flags set, so
    // that frame reads down and up with held false, and the tap is not lost.
    void commit() {
        held = physical;
        down = pending_down;
        up = pending_up;
        pending_down = pending_up = false;
    }
};

struct Pad {
    std::array<Digital, static_cast<int>(PadButton::Count)> buttons;
    std::array<float, static_cast<int>(PadAxis::Count)> axes{};
    // Unplugged: kept for one more frame so that its releases show as "up" once.
    bool removed = false, gone = false;
};

float dead_zone(float v) {
    float m = std::fabs(v);
    if (m < kDeadZone) return 0;
    // Rescales the rest of the range so that the value starts from 0 at the edge instead of
    // jumping: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1. The sign is put back at the end.
    return std::copysign(std::min(1.0f, (m - kDeadZone) / (1 - kDeadZone)), v);
}

class InputState : public RuntimeService {
public:
    InputState() : map_(KeyMap::load(paths::persistent_data() / "controls.json")) {
        token_ = Runtime::current().hooks.frame_start.subscribe([this] { commit(); });
    }
    ~InputState() override {
        // The runtime may no longer be current when its services go, so the hook is dropped only
        // if there is one.
        if (auto* rt = Runtime::current_or_null()) rt->hooks.frame_start.unsubscribe(token_);
    }

    void commit() {
        for (auto& k : keys_) k.commit();
        for (int b = 0; b < 3; ++b) {
            mouse_[b].commit();
            // A widget's press ends with the frame after its release; a new press is nobody's yet.
            if (mouse_[b].down || (!mouse_[b].held && !mouse_[b].up)) captured_[b] = false;
            pointer_.down[b] = mouse_[b].down;
            pointer_.held[b] = mouse_[b].held;
            pointer_.up[b] = mouse_[b].up;
        }
        pointer_.position = pending_position_;
        pointer_.delta = pending_delta_;
        pointer_.wheel = pending_wheel_;
        pending_delta_ = {0, 0};
        pending_wheel_ = 0;
        text_ = std::move(pending_text_);
        // A moved-from string has no guaranteed content, so it is cleared before new text is
        // added.
        pending_text_.clear();
        // Comes before the loop that sets gone: a removed pad shows its releases after one commit
        // and is erased by the next.
        std::erase_if(pads_, [](const auto& entry) { return entry.second.gone; });
        for (auto& [id, pad] : pads_) {
            for (auto& b : pad.buttons) b.commit();
            pad.gone = pad.removed;
        }
        for (auto& [name, b] : virtual_buttons_) b.commit();
        for (auto& [name, m] : virtual_motion_) {
            m.value = m.pending;
            m.pending = 0;
        }
    }

    // Gives null for a code out of range, which combined() skips. Controller buttons also end in
    // null, because one binding stands for the buttons of several pads and combined() goes through
    // those itself.
    const Digital* source(const Source& s) const {
        switch (s.kind) {
            case Source::Kind::Key:
                return s.code > 0 && s.code < static_cast<int>(Key::Count) ? &keys_[s.code] : nullptr;
            case Source::Kind::Mouse:
                if (s.code < 0 || s.code >= 3) return nullptr;
                // A captured button reads as idle to the key map only; pointer() still shows it,
                // since commit() copies it from mouse_ directly.
                return captured_[s.code] ? &kIdle : &mouse_[s.code];
            case Source::Kind::Pad: break;
        }
        return nullptr;
    }

    // Held, down and up of a list of sources, over every controller for the controller buttons.
    Digital combined(const std::vector<Source>& list) const {
        Digital out;
        // The flags are joined one by one, so pressing a second source of a button while the first
        // is held reads as down again, and releasing one of them reads as up while held stays
        // true.
        auto add = [&out](const Digital& d) {
            out.held |= d.held;
            out.down |= d.down;
            out.up |= d.up;
        };
        for (const auto& s : list) {
            if (s.kind == Source::Kind::Pad) {
                for (const auto& [id, pad] : pads_)
                    if (s.code >= 0 && s.code < static_cast<int>(PadButton::Count)) add(pad.buttons[s.code]);
            } else if (const Digital* d = source(s)) {
                add(*d);
            }
        }
        return out;
    }

    Digital button(std::string_view name) {
        Digital out;
        bool known = false;
        if (const ButtonBinding* b = map_.button(name)) {
            out = combined(b->sources);
            known = true;
        }
        // Virtual buttons add to the key map's binding of the same name, and also work for names
        // the map does not have.
        if (auto it = virtual_buttons_.find(name); it != virtual_buttons_.end()) {
            out.held |= it->second.held;
            out.down |= it->second.down;
            out.up |= it->second.up;
            known = true;
        }
        if (!known) unknown(name, "button");
        return out;
    }

    float axis(std::string_view name) {
        float value = 0;
        bool known = false;
        if (const AxisBinding* a = map_.axis(name)) {
            known = true;
            float digital = 0;
            // Opposite keys held together cancel out to 0.
            if (combined(a->positive).held) digital += 1;
            if (combined(a->negative).held) digital -= 1;
            if (a->pad != PadAxis::Count) {
                float strongest = 0;
                for (const auto& [id, pad] : pads_) {
                    float v = dead_zone(pad.axes[static_cast<int>(a->pad)]);
                    // The stick pushed furthest wins, whichever way it points, so a second
                    // controller at rest does not weaken the first.
                    if (std::fabs(v) > std::fabs(strongest)) strongest = v;
                }
                digital += strongest * a->pad_scale;
            }
            // Keys and stick together stay within -1..1: a held key and a stick at 0.5 give 1.
            // Mouse movement and the virtual parts are added after this and may go beyond it.
            value = std::clamp(digital, -1.0f, 1.0f);
            // An empty list lets the mouse count at all times. The condition holds back the mouse
            // alone; the stick is already in the value.
            const bool mouse_counts = a->mouse_while.empty() || combined(a->mouse_while).held;
            switch (mouse_counts ? a->mouse : AxisBinding::Mouse::None) {
                case AxisBinding::Mouse::X: value += pointer_.delta.x * a->mouse_scale; break;
                // Pointer y grows downwards, so it is subtracted: 10 pixels up at a scale of 0.1
                // add 1.
                case AxisBinding::Mouse::Y: value -= pointer_.delta.y * a->mouse_scale; break;
                case AxisBinding::Mouse::Wheel: value += pointer_.wheel * a->mouse_scale; break;
                case AxisBinding::Mouse::None: break;
            }
        }
        if (auto it = virtual_axes_.find(name); it != virtual_axes_.end()) {
            value += it->second;
            known = true;
        }
        if (auto it = virtual_motion_.find(name); it != virtual_motion_.end()) {
            value += it->second.value;
            known = true;
        }
        if (!known) unknown(name, "axis");
        return value;
    }

    void unknown(std::string_view name, const char* what) {
        // The kind is part of the key, so a name missing both as a button and as an axis is
        // reported once for each.
        std::string key = std::string(what) + ":" + std::string(name);
        if (reported_.insert(key).second)
            log::warning(std::string("Input ") + what + " \"" + std::string(name) +
                         "\" is neither in the key map nor an on-screen control; it reads as not pressed");
    }

    void move_pointer(float x, float y) {
        // The first position has nothing to be measured from and must not count as a jump from (0,
        // 0). Later moves add up until the next commit.
        if (have_position_) pending_delta_ += Vec2(x, y) - pending_position_;
        pending_position_ = {x, y};
        have_position_ = true;
    }

    // Goes through set(), so what was held shows as up in the next frame. Virtual controls are
    // left as they are.
    void release_all() {
        for (auto& k : keys_) k.set(false);
        for (auto& m : mouse_) m.set(false);
        for (auto& [id, pad] : pads_) {
            for (auto& b : pad.buttons) b.set(false);
            pad.axes.fill(0);
        }
    }

    void remove_pad(int id) {
        auto it = pads_.find(id);
        if (it == pads_.end()) return;
        for (auto& b : it->second.buttons) b.set(false);
        it->second.axes.fill(0);
        it->second.removed = true;
    }

    KeyMap map_;
    std::array<Digital, static_cast<int>(Key::Count)> keys_;
    std::array<Digital, 3> mouse_;
    std::array<bool, 3> captured_{};  // the press of that button went to a widget
    static constexpr Digital kIdle{};
    PointerState pointer_;
    Vec2 pending_position_{0, 0}, pending_delta_{0, 0};
    bool have_position_ = false;
    float pending_wheel_ = 0;
    std::string text_, pending_text_;
    std::map<int, Pad> pads_;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Digital, std::less<>> virtual_buttons_;
    std::map<std::string, float, std::less<>> virtual_axes_;
    struct Motion {
        float value = 0, pending = 0;
    };
    std::map<std::string, Motion, std::less<>> virtual_motion_;
    std::set<std::string> reported_;
    Event<>::Token token_ = 0;
};

InputState& state() { return Runtime::current().service<InputState>(); }

// Keeps both end markers out, so a key that passes can index keys_.
bool valid(Key key) { return key > Key::Unknown && key < Key::Count; }

}  // namespace

const PointerState& pointer() { return state().pointer_; }

bool key_held(Key key) { return valid(key) && state().keys_[static_cast<int>(key)].held; }
bool key_down(Key key) { return valid(key) && state().keys_[static_cast<int>(key)].down; }
bool key_up(Key key) { return valid(key) && state().keys_[static_cast<int>(key)].up; }
// Looks at the keyboard alone, not at pointer or controller buttons.
bool any_key_down() {
    for (const auto& k : state().keys_)
        if (k.down) return true;
    return false;
}

float axis(std::string_view name) { return state().axis(name); }
bool button_held(std::string_view name) { return state().button(name).held; }
bool button_down(std::string_view name) { return state().button(name).down; }
bool button_up(std::string_view name) { return state().button(name).up; }

const std::string& text_entered() { return state().text_; }

int controller_count() {
    int n = 0;
    // A removed pad stays in the map until its releases have shown, so it is left out of the count
    // here.
    for (const auto& [id, pad] : state().pads_) n += pad.removed ? 0 : 1;
    return n;
}

void press_virtual_button(std::string_view name, bool pressed) {
    auto& buttons = state().virtual_buttons_;
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), Digital{}).first;
    it->second.set(pressed);
}

// Setting a name once, even to 0, makes it known, so axis() no longer warns about it.
void set_virtual_axis(std::string_view name, float value) {
    auto& axes = state().virtual_axes_;
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), 0.0f).first;
    it->second = value;
}

void move_virtual_axis(std::string_view name, float amount) {
    auto& motion = state().virtual_motion_;
    auto it = motion.find(name);
    if (it == motion.end()) it = motion.emplace(std::string(name), InputState::Motion{}).first;
    it->second.pending += amount;
}

void feed_key(Key key, bool pressed) {
    if (valid(key)) state().keys_[static_cast<int>(key)].set(pressed);
}
void feed_pointer_move(float x, float y) { state().move_pointer(x, y); }
void feed_pointer_button(int button, bool pressed) {
    if (button >= 0 && button < 3) state().mouse_[button].set(pressed);
}
void capture_pointer_press(int button) {
    auto& s = state();
    // Takes a press that the current frame shows, down included, so that a tap already released
    // can still be captured.
    if (button >= 0 && button < 3 && (s.mouse_[button].held || s.mouse_[button].down)) s.captured_[button] = true;
}
void feed_wheel(float dy) { state().pending_wheel_ += dy; }
void feed_text(std::string_view utf8) { state().pending_text_ += utf8; }

void feed_controller_axis(int controller, PadAxis axis, float value) {
    if (axis == PadAxis::Count) return;
    // Creates the pad if its id is new, so input arriving before the added event is kept.
    state().pads_[controller].axes[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
}
void feed_controller_button(int controller, PadButton button, bool pressed) {
    if (button == PadButton::Count) return;
    state().pads_[controller].buttons[static_cast<int>(button)].set(pressed);
}
void feed_controller_added(int controller) {
    Pad& pad = state().pads_[controller];
    // A pad plugged in again before it was erased carries on with the same entry.
    pad.removed = pad.gone = false;
}
void feed_controller_removed(int controller) { state().remove_pad(controller); }
void release_all() { state().release_all(); }

const KeyMap& key_map() { return state().map_; }
// Swaps the bindings only: held states belong to the physical keys and carry over, and the file is
// not written.
void set_key_map(KeyMap map) { state().map_ = std::move(map); }

}  // namespace engine::input
