/*
 * Builds the whole catalogue from the static data root: cars, then robots, then level sections
 * with their levels. Loading is tolerant: a bad record is logged and left out, and the rest still
 * goes in. The false result therefore means that something was missing or refused, not that the
 * catalogue is empty. Each step passes its own result up, and initWithStaticData combines them.
 */
#include "game/progress/Catalogue.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/progress/RecordEntries.hpp"

namespace {

// The array under key of the static data root, or none with an error line.
PListList rootArray(const PListDict& root, const char* key) {
    // A null root falls through to the "no array" error, the same as a missing key.
    if (root) {
        const auto entry = root->find(key);
        if (entry != root->end()) {
            if (const auto* list = entry->second.as<PListList>(); list && *list) return *list;
            engine::log::error(std::string("The static data's \"") + key + "\" is " +
                               record_entries::kindWithArticle(entry->second) +
                               ", not an array; it is left out");
            return nullptr;
        }
    }
    engine::log::error(std::string("The static data has no \"") + key + "\" array");
    return nullptr;
}

// The element as a record, or none with an error line naming where it stands.
PListDict recordAt(const PListValue& element, const std::string& where) {
    // The inner handle is tested too, so a returned record can be used without another null check.
    if (const auto* dict = element.as<PListDict>(); dict && *dict) return *dict;
    engine::log::error(where + " is " + record_entries::kindWithArticle(element) +
                       ", not a dict; it is left out");
    return nullptr;
}

// One loader serves cars and robots; keyOf supplies the model's key field, which has a different
// name in each. A missing array fails at once, but an empty one is a success.
template <class Model, class Controller, class Factory, class KeyOf>
bool loadCharacters(const PListDict& root, const char* arrayKey, const char* what, Factory& factory,
                    KeyOf keyOf) {
    const PListList records = rootArray(root, arrayKey);
    if (!records) return false;
    bool all = true;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const std::string where = std::string(what) + " record " + std::to_string(i);
        const PListDict record = recordAt((*records)[i], where);
        auto model = std::make_shared<Model>();
        if (!record || !model->initWithDic(record)) {
            // recordAt has already logged an element that is no dict, so only a failed initWithDic
            // adds a line here.
            if (record) engine::log::error(where + " did not load; it is left out");
            all = false;
            continue;
        }
        const auto& key = keyOf(*model);
        if (!key) {
            engine::log::error(where + " has no \"key\"; it is left out");
            all = false;
            continue;
        }
        auto controller = std::make_shared<Controller>();
        controller->carModel = std::move(model);
        // The add stands to the left of && so that it still runs after an earlier failure. With
        // the operands swapped, one bad record would keep the later ones out.
        all = factory.addCarModelController(*key, std::move(controller)) && all;
    }
    return all;
}

// The section must not be null. Level numbers count from 1 by place in the array, so the second
// level of section 3 is logged as "Level 3-2" if it is no dict.
bool loadLevels(const PListDict& section, const std::string& sectionNumber, LevelFactory& factory) {
    const auto entry = section->find("Levels");
    if (entry == section->end()) return true;  // a section announced before its levels exist
    const auto* levels = entry->second.as<PListList>();
    if (!levels || !*levels) {
        engine::log::error("The \"Levels\" of section " + sectionNumber + " is " +
                           record_entries::kindWithArticle(entry->second) +
                           ", not an array; they are left out");
        return false;
    }
    bool all = true;
    for (std::size_t i = 0; i < (*levels)->size(); ++i) {
        const std::string levelNumber = std::to_string(i + 1);
        const PListDict record = recordAt((**levels)[i], "Level " + sectionNumber + "-" + levelNumber);
        if (!record) {
            all = false;
            continue;
        }
        auto controller = std::make_shared<LevelModelController>();
        // Init goes before the first use of the controller's model on the next line.
        controller->Init();
        controller->model->initWithDic(sectionNumber, levelNumber, record);
        // The key is asked for only now, after the model has its section number, level number and
        // record.
        all = factory.addLevelModelController(controller->getKey(), controller) && all;
    }
    return all;
}

}  // namespace

bool Catalogue::initWithStaticData(const PListDict& staticData) {
    // Emptied first, so that loading again does not run into its own earlier keys as duplicates.
    carFactory.Init();
    robotFactory.Init();
    levelFactory.Init();
    levelSections.clear();

    bool all = loadCharacters<CarModel, CarModelController>(
        staticData, "Cars", "Car", carFactory, [](const CarModel& m) -> const auto& { return m.carKey; });
    // Robots are loaded whatever happened to the cars; the earlier result is only combined
    // afterwards.
    all = loadCharacters<RobotModel, RobotModelController>(
              staticData, "Robots", "Robot", robotFactory,
              [](const RobotModel& m) -> const auto& { return m.key; }) &&
          all;

    const PListList sections = rootArray(staticData, "LevelSections");
    // Without sections the load ends as failed, but the cars and robots already added stay.
    if (!sections) return false;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        // The number comes from the place in the array, so a section that is left out does not
        // renumber the rest: if the first is bad, the second is still "2".
        const std::string sectionNumber = std::to_string(i + 1);
        const PListDict record = recordAt((*sections)[i], "Level section " + sectionNumber);
        if (!record) {
            all = false;
            continue;
        }
        auto section = std::make_shared<LevelSectionModel>();
        if (!section->initWithDic(record)) {
            engine::log::error("Level section " + sectionNumber +
                               " did not load; it and its levels are left out");
            all = false;
            continue;
        }
        // The section is stored before its levels are read, so it stays in the catalogue even if
        // some of them are refused.
        levelSections.emplace(sectionNumber, section);
        all = loadLevels(record, sectionNumber, levelFactory) && all;
    }
    return all;
}
