#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/testing/Sim.hpp"
#include "game/progress/GlobalDataHandler.hpp"

namespace state_test {

// Runs one of the data handler's routines to its end on the fixed clock.
struct RoutineRunner : engine::Behaviour {
    bool done = false;
    engine::Routine Run(engine::Routine routine) {
        co_await std::move(routine);
        done = true;
    }
};

inline bool run(engine::testing::Sim& sim, engine::Routine routine) {
    auto* runner = sim.add<RoutineRunner>("Runner");
    runner->start_routine(runner->Run(std::move(routine)));
    return sim.run_until([runner] { return runner->done; }, 5.0);
}

// The packaged template copied to the data folder and read back, as a new game starts.
inline GlobalDataHandler* loadTemplateState(engine::testing::Sim& sim) {
    auto* handler = sim.add<GlobalDataHandler>("Data");
    if (!run(sim, handler->copyGameStateFileToPersistentData())) return nullptr;
    if (!run(sim, handler->parseGameStateData())) return nullptr;
    return handler;
}

inline std::string stateFilePath(const engine::testing::Sim& sim) {
    return (sim.data_dir() / "GameStateData.plist").string();
}

}  // namespace state_test
