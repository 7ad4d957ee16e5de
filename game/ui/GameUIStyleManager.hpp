#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/Singleton.hpp"

enum class TextStyles : std::int32_t {
    HeadingStyleA = 0,
    HeadingStyleB = 1,
    HeadingStyleC = 2,
    ContentStyleA = 3,
    ContentStyleB = 4,
    ContentStyleC = 5,
    ButtonStyleA = 6,
    ButtonStyleB = 7,
    ButtonStyleC = 8,
};

// How one kind of text looks.
struct Style {
    engine::ui::FontPtr font;
    std::int32_t fontSize = 14;
    engine::Color fontColor;
    bool ifShadow = false;
    engine::Color shadowColor{0, 0, 0, 1};
    bool ifOutline = false;
    engine::Color outlineColor{0, 0, 0, 1};

    void describe(engine::Fields& f);
};

// The registry of text styles, one per TextStyles value, as the scene gives them.
class GameUIStyleManager : public Singleton<GameUIStyleManager> {
public:
    std::vector<Style> styles;

    // The style at that index, or none (with a log line) when the array is shorter.
    const Style* GetStyle(TextStyles styleEnum) const;

    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}
    void describe(engine::Fields& f) override;
};
