#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/progress/PListValue.hpp"

// One level of the catalogue, known by its section and its number in the section.
class LevelModel {
public:
    std::string sectionNumber = "0";
    std::string levelNumber = "0";
    std::string levelName;
    std::string levelKey = "0-0";
    bool isUnlocked = false;
    // The controller reads these from hashtable instead.
    std::int32_t levelMoneyReward = 0;
    std::int32_t levelAiNumber = 0;
    std::int32_t levelScoreRequired = 0;
    std::int32_t levelCost = 0;
    std::optional<std::string> levelItemReq;
    PListDict hashtable;

    // The key is section + "-" + level (section 2, level 5: "2-5").
    void initWithDic(const std::string& section, const std::string& level, const PListDict& inputHash);
};

// Wraps one level record. A record entry of the wrong kind ends the getter that reads it with an
// error line; it then gives 0 or none.
class LevelModelController {
public:
    std::shared_ptr<LevelModel> model;

    void Init();
    int getLevelReward() const;                       // "levelReward"
    int getLevelCost() const;                         // "levelCost", a text holding a decimal integer
    int getAiNumber() const;                          // "levelAiNumber"
    int getMaxScore() const;                          // "levelScoreRequired"
    std::optional<std::string> getItemKey() const;    // "levelItemReq" when the record has it
    std::optional<std::string> getLevelName() const;  // "levelName"
    std::string getKey() const;
    std::string getSectionNumber() const;
    bool getIfUnlocked() const;
    void unlockThisLevel();
};

// A group of levels and what opens it.
class LevelSectionModel {
public:
    std::string sectionName = "1";            // "SectionName"
    std::int32_t moneyRequired = 0;           // "MoneyRequired", a text holding a decimal integer
    std::string levelOpenRequirement;         // "LevelKeyOpenRequired"
    std::string itemRequired;                 // "ItemRequired"
    PListDict allLevels = make_plist_dict();  // nothing fills it

    // A missing entry keeps its field (the look-up logs it); an entry of the wrong kind ends the
    // initialisation there: false with an error line.
    bool initWithDic(const PListDict& inputHash);
};
