/*
 * Keeps a JSON snapshot of the game data under one preference key. On awake, a stored snapshot is
 * loaded into gameData; without one, the current gameData is written out. ToJson produces the text
 * by listing the fields, shortening the floats in the resulting tree and dumping it without
 * indentation.
 */
#include "game/progress/GameDataHandler.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/JsonRecord.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"

ENGINE_COMPONENT(GameDataHandler)

namespace {

// The reflection hands floats over as doubles (0.1f becomes 0.10000000149011612); a float field is
// written as the shortest decimal that reads back to the same float (0.1).
void shortenFloats(engine::Json& j) {
    // Objects and arrays are walked by reference, so nested numbers are changed in place.
    if (j.is_structured()) {
        for (auto& element : j) shortenFloats(element);
        return;
    }
    if (!j.is_number_float()) return;
    const double wide = j.get<double>();
    const float narrow = static_cast<float>(wide);
    // Lets through only finite doubles that a float holds exactly. 0.10000000149011612 survives
    // the trip to float and back and is shortened; a true double 0.1 does not and stays as it is.
    if (!std::isfinite(wide) || static_cast<double>(narrow) != wide) return;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, narrow);
    if (written.ec != std::errc()) return;
    double shortest = 0;
    // The float's text "0.1" is parsed again as a double, so the dump prints 0.1 instead of the
    // long form.
    if (std::from_chars(text, written.ptr, shortest).ec == std::errc()) j = shortest;
}

}  // namespace

void GameDataHandler::describe(engine::Fields& f) {
    f("gameData", gameData);
}

GameDataHandler* GameDataHandler::Instance() {
    // The found object is cached; the search runs again only while the reference is empty, and the
    // result is null if there is no handler to find.
    if (!instance.get())
        instance = engine::Ref<GameDataHandler>(engine::find_object_of_type<GameDataHandler>());
    return instance.get().get();
}

void GameDataHandler::Instance(GameDataHandler* value) {
    instance = engine::Ref<GameDataHandler>(value);
}

std::string GameDataHandler::ToJson(GameData& data) {
    engine::Json j = engine::write_fields(engine::list_fields(data));
    shortenFloats(j);
    // Texts from the scene data that are not valid UTF-8 are stored with replacement characters
    // rather than failing the save.
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void GameDataHandler::awake() {
    if (engine::prefs::has_key(PrefKeys::GameState))
        start_routine(LoadSave());
    else
        start_routine(UpdateSave());
}

engine::Routine GameDataHandler::LoadSave() {
    const std::string text = engine::prefs::get_string(PrefKeys::GameState);
    // Parsed into a separate object so that a failure part of the way through cannot leave
    // gameData half filled.
    GameData loaded;
    std::string error;
    if (engine::json::from_json(text, loaded, &error))
        gameData = std::move(loaded);
    else
        engine::log::error("The saved game snapshot \"" + std::string(PrefKeys::GameState) +
                           "\" could not be read (" + error +
                           "); it is kept as it is and the scene's snapshot is used");
    // The co_await makes this function a coroutine, as its return type requires; the loading is
    // already finished by this point.
    co_await engine::next_frame();
}

engine::Routine GameDataHandler::UpdateSave() {
    engine::prefs::set_string(PrefKeys::GameState, ToJson(gameData));
    engine::log::info("Saved");
    engine::prefs::save();
    co_await engine::next_frame();
}
