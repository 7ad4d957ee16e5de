/*
 * Publishes the scene's tunable values to the global game manager and sets an online flag from one
 * web request. Both behaviours register their instance in awake and do their work in start. The
 * request runs as a routine, so start returns before its answer is in.
 */
#include "game/services/RemoteJsonData.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Web.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT_NAMED(RemoteConfigUtility::RemoteJsonData, "RemoteConfigUtility::RemoteJsonData")
ENGINE_COMPONENT(InternetChecker)

namespace RemoteConfigUtility {


void RemoteJsonData::describe(engine::Fields& f) {
    f("dataList", dataList);
    f("JsonString", JsonString);
}

void RemoteJsonData::awake() { scene_instance::first_wins_unique_persistent(Instance.get(), this); }

void RemoteJsonData::start() {
    // Without a global game manager nothing is published, and no later attempt follows unless
    // CheckRemoteValue is called.
    if (auto* g = GlobalGameManager::Instance()) g->remoteDataList = dataList;
    start_routine(FetchRemoteConfigData());
}

engine::Routine RemoteJsonData::FetchRemoteConfigData() {
    if (auto* g = GlobalGameManager::Instance()) g->remoteDataList = dataList;
    // This co_await is what makes the function a coroutine; without it no Routine would be
    // returned.
    co_await engine::next_frame();
}

void RemoteJsonData::CheckRemoteValue() { start_routine(FetchRemoteConfigData()); }

// Only logs; JsonStringToData still returns its object afterwards.
void RemoteJsonData::ReportUnreadable(const std::string& error) {
    engine::log::warning("Remote values could not be read (" + error + "); the defaults are used");
}

}  // namespace RemoteConfigUtility

void InternetChecker::awake() { scene_instance::first_wins_unique_persistent(instance.get(), this); }

void InternetChecker::start() { start_routine(CheckConnection()); }

namespace {
const engine::settings::Text probe_setting("connectivity.probe_url", "https://robocity.example/online",
                                           "address fetched once at start to tell whether the game is online");
}  // namespace

std::string InternetChecker::ProbeUrl() { return probe_setting.get(); }

engine::Routine InternetChecker::CheckConnection() {
    auto request = engine::web::get(ProbeUrl());
    // Is_Internet keeps its earlier value, false by default, until the request finishes.
    co_await request;
    if (!request->ok()) {
        engine::log::info("NOT Internet");
        Is_Internet = false;
    } else {
        engine::log::info("YES Internet");
        Is_Internet = true;
    }
}
