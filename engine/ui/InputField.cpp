/*
 * Holds an edited string and mirrors it into a text component and a placeholder. Typing filters
 * each character through accepts and then joins the path that code uses: set cuts the text to the
 * limit, stores it, shows it and tells the listeners, in that order. Focus is a flag that activate
 * raises and that deactivate, submit or disabling lowers; update turns it into a blinking caret.
 */
#include "engine/ui/InputField.hpp"

#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

namespace {

// Lengths count characters, not bytes: a limit or a backspace never cuts a UTF-8 sequence in half.
bool continuation(char c) {
    // Continuation bytes have the bits 10xxxxxx: 0xA9 masks to 0x80 and is one, while the lead
    // byte 0xC3 masks to 0xC0 and is not.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t length(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += !continuation(c);
    return n;
}

// The first `limit` characters.
std::string first_chars(const std::string& s, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Cuts at the lead byte of the first character too many. With "añb" and limit 2, b at byte
        // 3 finds n at 2, so the three bytes of "añ" stay.
        if (!continuation(s[i]) && n++ == limit) return s.substr(0, i);
    }
    return s;
}

// The characters of typed text, each with its UTF-8 bytes.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (char c : s) {
        // A stray continuation byte at the start gets an entry of its own, so back() is not called
        // on an empty vector and no entry is empty; accepts reads ch[0] on that ground.
        if (continuation(c) && !out.empty())
            out.back().push_back(c);
        else
            out.emplace_back(1, c);
    }
    return out;
}

}  // namespace

void InputField::describe(Fields& f) {
    Selectable::describe(f);
    f("text", text_);
    f("characterLimit", character_limit_);
    f("contentType", content_type_);
    f("textComponent", text_component_);
    f("placeholder", placeholder_);
    f("onValueChanged", on_value_changed);
    f("onEndEdit", on_end_edit);
}

void InputField::awake() {
    Selectable::awake();
    // Assigned directly, not through set: listeners hear nothing of the cut, and show runs even
    // when the text was already short enough.
    if (character_limit_ > 0) text_ = first_chars(text_, static_cast<std::size_t>(character_limit_));
    show();
}

void InputField::set_character_limit(int n) {
    character_limit_ = n < 0 ? 0 : n;
    // Runs the current text through the new limit; listeners are told only if that shortened it.
    // Passing text_ itself works because set builds its own copy before assigning.
    set_text(text_);
}

void InputField::set_text_component(Text* t) {
    text_component_ = t;
    show();
}

void InputField::set_placeholder(Graphic* p) {
    placeholder_ = p;
    show();
}

void InputField::set(const std::string& t, bool notify) {
    std::string nt = character_limit_ > 0 ? first_chars(t, static_cast<std::size_t>(character_limit_)) : t;
    // Compared after the cut: with limit 3 and "abc" held, setting "abcd" changes nothing and
    // raises no event.
    if (nt == text_) return;
    text_ = std::move(nt);
    // Shown before the event, so a listener finds the widgets already up to date.
    show();
    if (notify) on_value_changed.invoke(text_);
}

void InputField::show() {
    if (text_component_) {
        bool hidden = content_type_ == ContentType::Password || content_type_ == ContentType::Pin;
        // One asterisk per character, not per byte, so "é" shows as one.
        text_component_->set_text(hidden ? std::string(length(text_), '*') : text_);
    }
    if (placeholder_) placeholder_->set_enabled(text_.empty());
}

// Judges one character against the text before it, which suffices because typing only appends. In
// an empty DecimalNumber field "-1.5.2" becomes "-1.52": the second point is refused and the digit
// after it still taken.
bool InputField::accepts(const std::string& ch, const std::string& so_far) const {
    char c = ch[0];
    auto uc = static_cast<unsigned char>(c);
    // Letters beyond ASCII (accented names) count as letters; digits and signs are ASCII only.
    if (uc >= 0x80)
        return content_type_ == ContentType::Standard || content_type_ == ContentType::Autocorrected ||
               content_type_ == ContentType::Name || content_type_ == ContentType::Password;
    // The unsigned value matters: the cctype functions are undefined for negative arguments other
    // than EOF.
    bool digit = std::isdigit(uc) != 0;
    switch (content_type_) {
        case ContentType::IntegerNumber:
            return digit || (c == '-' && so_far.empty());
        case ContentType::Pin:
            return digit;
        case ContentType::DecimalNumber:
            return digit || (c == '-' && so_far.empty()) ||
                   (c == '.' && so_far.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return std::isalnum(uc) != 0;
        case ContentType::Name:
            // Letters, and single spaces or apostrophes between them.
            if (std::isalpha(uc)) return true;
            // The empty check must come before back(). A leading space is refused, and "O''B"
            // comes out as "O'B".
            return (c == ' ' || c == '\'') && !so_far.empty() && so_far.back() != ' ' &&
                   so_far.back() != '\'';
        case ContentType::EmailAddress:
            return std::isalnum(uc) != 0 || std::string("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string::npos;
        // Standard, Autocorrected and Password take any ASCII character but line breaks.
        default:
            return c != '\n' && c != '\r';
    }
}

bool InputField::activate() {
    if (!is_interactable()) return false;
    focused_ = true;
    return true;
}

void InputField::deactivate() {
    if (!focused_) return;
    // Lowered before the event, so a listener that calls deactivate again does not end the edit
    // twice.
    focused_ = false;
    on_end_edit.invoke(text_);
}

bool InputField::type(const std::string& characters) {
    if (!activate()) return false;
    // Collected in a copy, so a whole string typed at once raises at most one on_value_changed.
    std::string t = text_;
    // Qualified because the parameter hides the function of the same name. A refused character is
    // skipped, while a full field ends the loop.
    for (const std::string& ch : ui::characters(characters)) {
        if (character_limit_ > 0 && length(t) >= static_cast<std::size_t>(character_limit_)) break;
        if (accepts(ch, t)) t += ch;
    }
    set_text(t);
    return true;
}

bool InputField::backspace() {
    if (!activate()) return false;
    // The empty check keeps the unsigned length from wrapping below zero. An empty field still
    // returns true.
    if (!text_.empty()) set_text(first_chars(text_, length(text_) - 1));
    return true;
}

bool InputField::submit() {
    if (!is_interactable()) return false;
    // Focus is forced first because deactivate does nothing without it; thus on_end_edit also
    // fires for a field that was not focused.
    focused_ = true;
    deactivate();
    return true;
}

void InputField::on_pointer_click(const PointerEventData& data) {
    if (data.button == PointerButton::Left) activate();
}

void InputField::on_disable() {
    Selectable::on_disable();
    // Focus is dropped without on_end_edit, unlike in deactivate.
    focused_ = false;
    if (text_component_) text_component_->set_caret_visible(false);
}

// The caret blinks in real time while the field has the focus.
void InputField::update() {
    if (!text_component_) return;
    double t = Runtime::current().time_state().unscaled_time;
    // Shown in the first half of each second: 12.3 gives 0.3 and shows it, 12.7 hides it. The
    // setter ignores equal values, so the text's revision moves only when the caret flips.
    text_component_->set_caret_visible(focused_ && std::fmod(t, 1.0) < 0.5);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::InputField, "InputField")
