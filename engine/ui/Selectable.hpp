#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

// A widget the player can use. It can be used when it is interactable, enabled on an active object,
// and no enabled canvas group on it or above it says otherwise.
class Selectable : public Behaviour {
public:
    void describe(Fields& f) override;

    bool interactable() const { return interactable_; }
    void set_interactable(bool i) { interactable_ = i; }
    bool is_interactable() const;
    // The graphic that shows the widget's state (tinted by the window).
    Graphic* target_graphic() const { return target_graphic_.get(); }
    void set_target_graphic(Graphic* g) { target_graphic_ = g; }

private:
    bool interactable_ = true;
    Ref<Graphic> target_graphic_;
};

class Button : public Selectable, public PointerClickHandler {
public:
    void describe(Fields& f) override;

    // A press as the player makes it: the click listeners run only when the button can be used.
    // Returns whether they ran.
    virtual bool click();
    void on_pointer_click(const PointerEventData& data) override;

    UiEvent<> on_click;
};

}  // namespace engine::ui
