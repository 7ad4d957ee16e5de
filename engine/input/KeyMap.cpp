/*
 * Turns control bindings into JSON and back, with built-in defaults underneath. load() reads the
 * file, or writes the defaults out when there is none, and parse() lays each readable entry over a
 * copy of the defaults. A faulty entry is described in the list of problems and leaves its binding
 * untouched, so one typing error does not cost the player the other controls. The text form of a
 * source is shared: parse_source() reads what source_name() writes, and the two have to change
 * together.
 */
#include "engine/input/KeyMap.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"

namespace engine::input {
namespace {

using json = nlohmann::ordered_json;

// The space belongs to the prefix, so that "Pad A" leaves just "A" for the button lookup.
constexpr std::string_view kPadPrefix = "Pad ";

const char* mouse_axis_name(AxisBinding::Mouse m) {
    switch (m) {
        case AxisBinding::Mouse::X: return "X";
        case AxisBinding::Mouse::Y: return "Y";
        case AxisBinding::Mouse::Wheel: return "Wheel";
        case AxisBinding::Mouse::None: break;
    }
    return "";
}

// Serves the literals in defaults(), which have to be spelled the way parse_source() knows them.
std::vector<Source> sources(std::initializer_list<const char*> names) {
    std::vector<Source> out;
    for (const char* n : names) {
        Source s;
        parse_source(n, &s);
        out.push_back(s);
    }
    return out;
}

// An empty list is valid and leaves the action without sources. On failure the output may be half
// filled, so callers read into a temporary and drop it. The problem text starts with a verb
// because the caller puts the binding's name in front.
bool read_sources(const json& list, std::vector<Source>* out, std::string* problem) {
    if (!list.is_array()) {
        *problem = "expects a list of key names";
        return false;
    }
    out->clear();
    for (const auto& item : list) {
        Source s;
        if (!item.is_string() || !parse_source(item.get<std::string>(), &s)) {
            *problem = "has " + item.dump() + ", which is no key, pointer button or controller button";
            return false;
        }
        out->push_back(s);
    }
    return true;
}

bool read_axis(const json& v, AxisBinding* a, std::string* problem) {
    if (!v.is_object()) {
        *problem = "expects an object with positive, negative, mouse or pad";
        return false;
    }
    // Starts from a fresh binding rather than the default map's, so an entry replaces an axis as a
    // whole: fields left out get the values of a new AxisBinding, not those in defaults(). The
    // target is written at the end, once each field has been accepted.
    AxisBinding read;
    read.name = a->name;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        if (k == "positive" || k == "negative" || k == "mouse_while") {
            auto* list = k == "positive" ? &read.positive : k == "negative" ? &read.negative : &read.mouse_while;
            if (!read_sources(*it, list, problem)) {
                *problem = k + " " + *problem;
                return false;
            }
        } else if (k == "mouse") {
            std::string m = it->is_string() ? it->get<std::string>() : "";
            if (m == "X") read.mouse = AxisBinding::Mouse::X;
            else if (m == "Y") read.mouse = AxisBinding::Mouse::Y;
            else if (m == "Wheel") read.mouse = AxisBinding::Mouse::Wheel;
            else {
                *problem = "mouse is " + it->dump() + " (expects \"X\", \"Y\" or \"Wheel\")";
                return false;
            }
        } else if (k == "pad") {
            // A value that is not a string becomes Count as well, so the check below reports it
            // together with unknown names.
            read.pad = it->is_string() ? pad_axis_from_name(it->get<std::string>()) : PadAxis::Count;
            if (read.pad == PadAxis::Count) {
                *problem = "pad is " + it->dump() + ", which is no controller axis";
                return false;
            }
        } else if (k == "mouse_scale" || k == "pad_scale") {
            // Integers pass too, and there is no range check: a negative scale turns the direction
            // round, as the defaults use it.
            if (!it->is_number()) {
                *problem = k + " expects a number";
                return false;
            }
            (k == "mouse_scale" ? read.mouse_scale : read.pad_scale) = it->get<float>();
        } else {
            *problem = "has an unknown field \"" + k + "\"";
            return false;
        }
    }
    *a = std::move(read);
    return true;
}

// Finds the binding by name or appends a new one, which is how a file can add names beyond the
// defaults. The reference points into the vector and holds only until the next append.
template <class Binding>
Binding& entry(std::vector<Binding>& list, const std::string& name) {
    for (auto& b : list)
        if (b.name == name) return b;
    list.push_back(Binding{});
    list.back().name = name;
    return list.back();
}

}  // namespace

// Tries the pointer form first, then the controller prefix, then the key names. The output is
// written only on success.
bool parse_source(std::string_view name, Source* out) {
    // The length is checked first, which makes reading the sixth character valid. "Mouse1" gives
    // code 1; "Mouse3" does not match and goes on to the key names.
    if (name.size() == 6 && name.substr(0, 5) == "Mouse" && name[5] >= '0' && name[5] <= '2') {
        *out = {Source::Kind::Mouse, name[5] - '0'};
        return true;
    }
    // Starting at 0, substr() cuts a shorter name off at its end instead of throwing, so no length
    // check is needed.
    if (name.substr(0, kPadPrefix.size()) == kPadPrefix) {
        PadButton b = pad_button_from_name(name.substr(kPadPrefix.size()));
        if (b == PadButton::Count) return false;
        *out = {Source::Kind::Pad, static_cast<int>(b)};
        return true;
    }
    Key k = key_from_name(name);
    if (k == Key::Unknown) return false;
    *out = {Source::Kind::Key, static_cast<int>(k)};
    return true;
}

// The spelling stored in the file, in contrast to source_label(), whose text parse_source() is not
// meant to read.
std::string source_name(const Source& s) {
    switch (s.kind) {
        case Source::Kind::Mouse: return "Mouse" + std::to_string(s.code);
        case Source::Kind::Pad: return std::string(kPadPrefix) + std::string(pad_button_name(static_cast<PadButton>(s.code)));
        case Source::Kind::Key: break;
    }
    return std::string(key_name(static_cast<Key>(s.code)));
}

std::string source_label(const Source& s) {
    static constexpr std::string_view kMouseLabels[] = {"Left Mouse Button", "Right Mouse Button",
                                                        "Middle Mouse Button"};
    switch (s.kind) {
        case Source::Kind::Mouse:
            // A code outside the label table falls back to the stored spelling instead of reading
            // past its end.
            return s.code >= 0 && s.code < 3 ? std::string(kMouseLabels[s.code]) : source_name(s);
        case Source::Kind::Pad:
            return std::string(kPadPrefix) + pad_button_label(static_cast<PadButton>(s.code));
        case Source::Kind::Key:
            break;
    }
    return key_label(static_cast<Key>(s.code));
}

// The pointer goes into the map's own list, so it must not be kept across a change or replacement
// of the map.
const ButtonBinding* KeyMap::button(std::string_view name) const {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const AxisBinding* KeyMap::axis(std::string_view name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

KeyMap KeyMap::defaults() {
    using M = AxisBinding::Mouse;
    KeyMap m;
    // Names are matched exactly, here and in the file: an entry with another spelling adds a new
    // button and leaves the default one bound.
    m.buttons = {
        {"Jump", sources({"Space", "Pad A"})},
        {"Run", sources({"LeftShift", "RightShift", "Pad RightShoulder"})},
        {"Transform", sources({"T", "Pad Y"})},
        {"Interact", sources({"F", "Pad X"})},
        {"MeeleButton", sources({"Mouse0", "J", "Pad B"})},
        {"GroundSmash", sources({"1"})},
        {"BlastAttack", sources({"2"})},
        {"FireBall", sources({"3"})},
        {"BeamAttack", sources({"4"})},
        {"Kick", sources({"K"})},
        {"Pause", sources({"Escape", "Pad Start"})},
    };
    // Fields in order: name, positive, negative, mouse, mouse scale, pad axis, pad scale,
    // mouse_while. Sticks report down as positive, hence the -1 on Vertical: a stick pushed up to
    // -0.6 is -0.5 after the dead zone and reads 0.5.
    m.axes = {
        {"Horizontal", sources({"D", "Right", "Pad DpadRight"}), sources({"A", "Left", "Pad DpadLeft"}), M::None,
         0.1f, PadAxis::LeftX, 1.0f, {}},
        {"Vertical", sources({"W", "Up", "Pad DpadUp"}), sources({"S", "Down", "Pad DpadDown"}), M::None, 0.1f,
         PadAxis::LeftY, -1.0f, {}},
        {"Mouse X", {}, {}, M::X, 0.1f, PadAxis::RightX, 1.0f, {}},
        {"Mouse Y", {}, {}, M::Y, 0.1f, PadAxis::RightY, -1.0f, {}},
        {"Mouse ScrollWheel", {}, {}, M::Wheel, 0.1f, PadAxis::Count, 1.0f, {}},
        // The camera turns with the mouse while the right button is held, so the pointer stays free
        // for the interface; moving the mouse up lowers the camera's pitch, so it looks up.
        {"Horizontal Camera", {}, {}, M::X, 0.1f, PadAxis::RightX, 1.0f, sources({"Mouse1"})},
        {"Vertical Camera", {}, {}, M::Y, -0.1f, PadAxis::RightY, 1.0f, sources({"Mouse1"})},
        {"Mouse X1", sources({"E"}), sources({"Q"}), M::None, 0.1f, PadAxis::RightX, 1.0f, {}},
    };
    return m;
}

KeyMap KeyMap::parse(std::string_view json_text, std::vector<std::string>* problems) {
    KeyMap m = defaults();
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // check catches along with valid JSON that is no object.
    auto doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems->push_back("it is not a JSON object; the default controls are used and the file is left as it is");
        return m;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "buttons" && it.key() != "axes") {
            problems->push_back("unknown section \"" + it.key() + "\" (expects \"buttons\" and \"axes\")");
            // An unknown section is reported and passed over; the remaining sections are still
            // read.
            continue;
        }
        if (!it->is_object()) {
            problems->push_back("\"" + it.key() + "\" is not an object of names");
            continue;
        }
        for (auto e = it->begin(); e != it->end(); ++e) {
            std::string problem;
            bool ok = false;
            if (it.key() == "buttons") {
                std::vector<Source> read;
                ok = read_sources(*e, &read, &problem);
                // The map is touched only after the whole entry was read, which is what keeps the
                // default in place on an error.
                if (ok) entry(m.buttons, e.key()).sources = std::move(read);
            } else {
                AxisBinding read;
                read.name = e.key();
                ok = read_axis(*e, &read, &problem);
                if (ok) entry(m.axes, e.key()) = std::move(read);
            }
            if (!ok) problems->push_back(it.key() + " \"" + e.key() + "\" " + problem + "; its default is kept");
        }
    }
    return m;
}

// The ordered JSON type keeps the order of insertion, so the file lists the bindings in the order
// of the map.
std::string KeyMap::to_json() const {
    json doc = json::object();
    auto names = [](const std::vector<Source>& list) {
        json out = json::array();
        for (const auto& s : list) out.push_back(source_name(s));
        return out;
    };
    doc["buttons"] = json::object();
    for (const auto& b : buttons) doc["buttons"][b.name] = names(b.sources);
    doc["axes"] = json::object();
    for (const auto& a : axes) {
        json v = json::object();
        if (!a.positive.empty()) v["positive"] = names(a.positive);
        if (!a.negative.empty()) v["negative"] = names(a.negative);
        // A missing mouse or pad is left out rather than written as a name, because read_axis()
        // would reject such a value. The scale and mouse_while mean nothing without their device
        // and go with it.
        if (a.mouse != AxisBinding::Mouse::None) {
            v["mouse"] = mouse_axis_name(a.mouse);
            v["mouse_scale"] = a.mouse_scale;
            if (!a.mouse_while.empty()) v["mouse_while"] = names(a.mouse_while);
        }
        if (a.pad != PadAxis::Count) {
            v["pad"] = std::string(pad_axis_name(a.pad));
            v["pad_scale"] = a.pad_scale;
        }
        doc["axes"][a.name] = std::move(v);
    }
    return doc.dump(2) + "\n";
}

KeyMap KeyMap::load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form reports a failed lookup without throwing.
    if (!std::filesystem::exists(file, ec)) {
        KeyMap m = defaults();
        // Written out so that a player finds the controls to edit.
        write_file_replacing(file.string(), m.to_json());
        return m;
    }
    auto text = read_file(file);
    if (!text) {
        // A file that exists but cannot be read is not written over, so the player's edits
        // survive.
        log::error(file.string() + ": cannot be read; the default controls are used");
        return defaults();
    }
    std::vector<std::string> problems;
    KeyMap m = parse(*text, &problems);
    // Problems are logged one by one with the file's name, and the file itself is not corrected.
    for (const auto& p : problems) log::error(file.string() + ": " + p);
    return m;
}

}  // namespace engine::input
