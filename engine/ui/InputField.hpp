#pragma once

#include <string>

#include "engine/ui/Selectable.hpp"

namespace engine::ui {

enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
};

// A one-line text entry. Its text is shown in text_component, and the placeholder is shown while it
// is empty. Set in code, the text is only cut to the character limit; typed, each character must
// also suit the content type. Limits and backspace count characters (UTF-8), not bytes.
class InputField : public Selectable, public PointerClickHandler {
public:
    void describe(Fields& f) override;
    void awake() override;

    const std::string& text() const { return text_; }
    void set_text(const std::string& t) { set(t, true); }
    void set_text_without_notify(const std::string& t) { set(t, false); }
    // 0: no limit.
    int character_limit() const { return character_limit_; }
    void set_character_limit(int n);
    ContentType content_type() const { return content_type_; }
    void set_content_type(ContentType c) { content_type_ = c; }
    Text* text_component() const { return text_component_.get(); }
    void set_text_component(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* p);

    bool is_focused() const { return focused_; }
    // Focus, as a tap on the field gives it (only when the field can be used).
    bool activate();
    // Focus lost: the edit ends (on_end_edit) if the field had it.
    void deactivate();
    // The player typing: focuses the field, then appends the characters that are allowed. Returns
    // whether the field could be used.
    bool type(const std::string& characters);
    bool backspace();
    // The player pressing enter: the edit ends with the text (on_end_edit). Nothing when the field
    // cannot be used. Returns whether the edit ended.
    bool submit();
    void on_pointer_click(const PointerEventData& data) override;
    void on_disable() override;
    void update() override;

    UiEvent<std::string> on_value_changed;
    UiEvent<std::string> on_end_edit;

private:
    void set(const std::string& t, bool notify);
    bool accepts(const std::string& character, const std::string& so_far) const;
    void show();

    std::string text_;
    int character_limit_ = 0;
    ContentType content_type_ = ContentType::Standard;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine::ui
