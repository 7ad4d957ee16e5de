#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}
class QuestPart;

// A quest: its parts in order, exactly one of them active while it runs.
class Quest : public engine::Behaviour {
public:
    int ServingType = 0;
    std::vector<engine::Ref<engine::GameObject>> questParts;
    int currentQuestPartIndex = 0;
    engine::Ref<QuestPart> currentQuestPart;

    void StartQuest();
    void StartNextQuestPart();
    void CompleteQuest();

    void describe(engine::Fields& f) override;
};
