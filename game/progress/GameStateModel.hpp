#pragma once

#include "game/progress/PListValue.hpp"

// The loaded game-state document as the state controller sees it: the root dictionary and the
// bought-items dictionary inside it (the same objects, not copies, so changes land in what is saved).
class GameStateModel {
public:
    PListDict gameStateTable;
    PListDict boughtItemKeys;

    // Takes the root; the bought items come from its "isBought" entry (none when missing or not a dict).
    void initWithDic(const PListDict& inputHash);
};
