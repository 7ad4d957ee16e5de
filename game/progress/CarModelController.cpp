/*
 * Answers the shop's and stats panel's questions about one model by reading its stored record at
 * the time of the call. Price, ratings and look texts each handle bad entries on their own, so one
 * faulty value does not block the others. A controller without a model gives neutral answers:
 * price 0, zero ratings, an empty key and no look texts.
 */
#include "game/progress/CarModelController.hpp"

#include <initializer_list>
#include <utility>

#include "game/progress/RecordEntries.hpp"

using record_entries::RecordDataError;

namespace {

// Cars and robots name their key field differently; these overloads let the shared template read
// either one.
const std::optional<std::string>& keyOf(const CarModel& model) {
    return model.carKey;
}
const std::optional<std::string>& keyOf(const RobotModel& model) {
    return model.key;
}

// Fills each rating from its integer entry in turn; a bad entry stops there.
void readRatings(const PListDict& record, const std::string& key,
                 std::initializer_list<std::pair<const char*, float*>> ratings) {
    try {
        // Values are written in list order as they are read. If a car's "grip" has the wrong kind,
        // engine and speed keep their values while grip and acceleration stay 0.
        for (const auto& [entry, rating] : ratings)
            *rating = static_cast<float>(record_entries::integer(record, entry));
    } catch (const RecordDataError& error) {
        record_entries::reportDataError("the ratings of " + key, error);
    }
}

}  // namespace

template <class Model, class Specs>
std::string CharacterModelController<Model, Specs>::modelKey() const {
    return carModel ? keyOf(*carModel).value_or("") : std::string();
}

template <class Model, class Specs>
int CharacterModelController<Model, Specs>::getPrice() const {
    if (!carModel) return 0;
    try {
        return record_entries::integer(carModel->myHash, "price");
    } catch (const RecordDataError& error) {
        // A price that cannot be read looks the same to the caller as a price of 0; only the log
        // tells them apart.
        record_entries::reportDataError("the price of " + modelKey(), error);
        return 0;
    }
}

template <class Model, class Specs>
std::optional<std::string> CharacterModelController<Model, Specs>::lookText(const char* entry) const {
    // A missing entry is normal and returns silently, while one of the wrong kind is logged below.
    // The error object there is only built for the report and is not thrown.
    if (!carModel || !carModel->myHash) return std::nullopt;
    const auto found = carModel->myHash->find(entry);
    if (found == carModel->myHash->end()) return std::nullopt;
    if (const auto* text = found->second.template as<std::string>()) return *text;
    record_entries::reportDataError(
        "the look of " + modelKey(),
        RecordDataError(record_entries::describeWrongKind(entry, found->second, "a string")));
    return std::nullopt;
}

// The template's bodies are in this file, so each model and specs pair in use must be listed here.
template class CharacterModelController<CarModel, CarSpecs>;
template class CharacterModelController<RobotModel, RobotSpecs>;

CarSpecs CarModelController::getCarSpecsStruct() {
    // Cleared first, so ratings from an earlier call cannot survive where this read stops early.
    carSpecs = CarSpecs{};
    if (carModel)
        readRatings(carModel->myHash, modelKey(),
                    {{"engine", &carSpecs.engine},
                     {"speed", &carSpecs.speed},
                     {"grip", &carSpecs.grip},
                     {"acceleration", &carSpecs.acceleration}});
    return carSpecs;
}

RobotSpecs RobotModelController::getCarSpecsStruct() {
    carSpecs = RobotSpecs{};
    if (carModel)
        readRatings(carModel->myHash, modelKey(),
                    {{"energy", &carSpecs.energy},
                     {"ammo", &carSpecs.ammo},
                     {"fireRate", &carSpecs.fireRate},
                     {"speed", &carSpecs.speed}});
    return carSpecs;
}
