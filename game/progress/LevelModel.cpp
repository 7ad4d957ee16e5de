/*
 * Holds level records and reads their entries on demand. LevelModel keeps the raw dictionary, and
 * the controller's getters pass a small reader to readLevelEntry, which supplies the dictionary
 * and turns a data error into a log line and an empty result. Init and then the model's
 * initWithDic must run before the getters have a record to read. LevelSectionModel works the other
 * way: it copies its entries into fields once, when it is initialised.
 */
#include "game/progress/LevelModel.hpp"

#include "game/progress/RecordEntries.hpp"

using record_entries::RecordDataError;

void LevelModel::initWithDic(const std::string& section, const std::string& level,
                             const PListDict& inputHash) {
    // The unlocked flag is not touched here, so a model that is initialised again keeps it.
    sectionNumber = section;
    levelNumber = level;
    levelKey = section + "-" + level;
    hashtable = inputHash;
}

namespace {

// The result type is whatever the reader returns, so the empty braces give 0 for a number and none
// for an optional. Without a model nothing is logged. Only RecordDataError is caught; other
// exceptions pass through.
template <class Read>
auto readLevelEntry(const std::shared_ptr<LevelModel>& model, const char* what, Read read)
    -> decltype(read(PListDict{})) {
    if (!model) return {};
    try {
        return read(model->hashtable);
    } catch (const RecordDataError& error) {
        record_entries::reportDataError(std::string(what) + " of level " + model->levelKey, error);
        return {};
    }
}

}  // namespace

// Puts a new model with key "0-0" in place; whoever shares the old one keeps it.
void LevelModelController::Init() {
    model = std::make_shared<LevelModel>();
}

int LevelModelController::getLevelReward() const {
    return readLevelEntry(model, "the reward",
                          [](const PListDict& h) { return record_entries::integer(h, "levelReward"); });
}

int LevelModelController::getLevelCost() const {
    // The cost is stored as text, unlike the other numbers, and therefore needs integerText.
    return readLevelEntry(model, "the cost",
                          [](const PListDict& h) { return record_entries::integerText(h, "levelCost"); });
}

int LevelModelController::getAiNumber() const {
    return readLevelEntry(model, "the number of opponents",
                          [](const PListDict& h) { return record_entries::integer(h, "levelAiNumber"); });
}

int LevelModelController::getMaxScore() const {
    return readLevelEntry(model, "the score required", [](const PListDict& h) {
        return record_entries::integer(h, "levelScoreRequired");
    });
}

std::optional<std::string> LevelModelController::getItemKey() const {
    // The return type is spelled out because the two return statements would otherwise deduce
    // different types.
    return readLevelEntry(model, "the item required", [](const PListDict& h) -> std::optional<std::string> {
        // Optional: asked for only when the record has it, so a level without one logs nothing.
        if (!h || !h->contains("levelItemReq")) return std::nullopt;
        return record_entries::text(h, "levelItemReq");
    });
}

std::optional<std::string> LevelModelController::getLevelName() const {
    return readLevelEntry(model, "the name",
                          [](const PListDict& h) { return record_entries::text(h, "levelName"); });
}

// Empty without a model, which differs from the "0-0" of a model not yet initialised.
std::string LevelModelController::getKey() const {
    return model ? model->levelKey : std::string();
}

std::string LevelModelController::getSectionNumber() const {
    return model ? model->sectionNumber : std::string();
}

bool LevelModelController::getIfUnlocked() const {
    return model && model->isUnlocked;
}

void LevelModelController::unlockThisLevel() {
    // Changes the flag in the model only; the record in hashtable stays as it is.
    if (model) model->isUnlocked = true;
}

bool LevelSectionModel::initWithDic(const PListDict& inputHash) {
    try {
        // Each field is assigned as soon as it is read, so the ones before a bad entry keep their
        // new values when this returns false.
        if (auto name = record_entries::text(inputHash, "SectionName")) sectionName = *name;
        if (auto money = record_entries::text(inputHash, "MoneyRequired"))
            moneyRequired = record_entries::decimal("MoneyRequired", *money);
        if (auto level = record_entries::text(inputHash, "LevelKeyOpenRequired"))
            levelOpenRequirement = *level;
        if (auto item = record_entries::text(inputHash, "ItemRequired")) itemRequired = *item;
        return true;
    } catch (const RecordDataError& error) {
        // If "SectionName" itself is the bad entry, the line names the section by its earlier
        // value, "1" in a fresh model.
        record_entries::reportDataError("level section " + sectionName, error);
        return false;
    }
}
