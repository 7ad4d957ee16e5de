#pragma once

#include "engine/core/Event.hpp"

namespace engine {

class Runtime;

// Hands the pointer, the typed text and the editing keys of engine::input to the widgets' event
// system at the start of every frame (after input took in what the window fed it), so the on-screen
// controls and every other widget answer the mouse as they would a touch. Where no widget is under the
// pointer, its events go to what the cameras' physics raycasters see.
class UiPointerDriver {
public:
    explicit UiPointerDriver(Runtime& runtime);
    ~UiPointerDriver();
    UiPointerDriver(const UiPointerDriver&) = delete;
    UiPointerDriver& operator=(const UiPointerDriver&) = delete;

    void feed();

private:
    Runtime& runtime_;
    Event<>::Token token_ = 0;
};

}  // namespace engine
