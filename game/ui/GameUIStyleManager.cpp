/*
 * Looks up a text style by using its enumeration value as an index into the scene's list. A failed
 * lookup logs the style's name and gives null, so callers must check the result.
 */
#include "game/ui/GameUIStyleManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(GameUIStyleManager)

namespace {

std::string nameOf(TextStyles style) {
    // The order must match TextStyles, since the value is the index: 7 gives "ButtonStyleB", while
    // 12 gives "12".
    static const char* const names[] = {"HeadingStyleA", "HeadingStyleB", "HeadingStyleC",
                                        "ContentStyleA", "ContentStyleB", "ContentStyleC",
                                        "ButtonStyleA",  "ButtonStyleB",  "ButtonStyleC"};
    const auto i = static_cast<std::int32_t>(style);
    // A value outside the enumeration reads as its number.
    return i >= 0 && i < static_cast<std::int32_t>(std::size(names)) ? names[i] : std::to_string(i);
}

}  // namespace

void Style::describe(engine::Fields& f) {
    f("font", font);
    f("fontSize", fontSize);
    f("fontColor", fontColor);
    f("ifShadow", ifShadow);
    f("shadowColor", shadowColor);
    f("ifOutline", ifOutline);
    f("outlineColor", outlineColor);
}

void GameUIStyleManager::describe(engine::Fields& f) {
    f("styles", styles);
}

// The pointer leads into styles, so it must not be kept across a change to that vector.
const Style* GameUIStyleManager::GetStyle(TextStyles styleEnum) const {
    const auto i = static_cast<std::int32_t>(styleEnum);
    if (i >= 0 && static_cast<std::size_t>(i) < styles.size()) return &styles[static_cast<std::size_t>(i)];
    engine::log::info("1988 : Style With Enum " + nameOf(styleEnum) + "Not Found , Array out of bounds");
    return nullptr;
}
