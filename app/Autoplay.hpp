#pragma once

#include <optional>

// Answers the screens that wait for the player when the program runs headless.
class Autoplay {
public:
    // The consent answer from the command line, if one was given.
    explicit Autoplay(std::optional<bool> consent) : consent_(consent) {}
    // Looks at the screens once per frame.
    void after_frame();

private:
    std::optional<bool> consent_;
    bool answered_ = false;
    bool told_ = false;
};
