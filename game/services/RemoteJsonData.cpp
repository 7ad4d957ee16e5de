#include "game/services/RemoteJsonData.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Web.hpp"
#include "game/core/GlobalGameManager.hpp"

ENGINE_COMPONENT_NAMED(RemoteConfigUtility::RemoteJsonData, "RemoteConfigUtility::RemoteJsonData")
ENGINE_COMPONENT(InternetChecker)

namespace RemoteConfigUtility {

namespace {
// One instance kept across scene loads; a later one removes itself.
template <class T>
bool claim_persistent(engine::Static<engine::Ref<T>>& slot, T* self) {
    if (slot.get()) {
        engine::destroy(self->game_object());
        return false;
    }
    slot = engine::Ref<T>(self);
    engine::dont_destroy_on_load(self->game_object());
    return true;
}
}  // namespace

void RemoteJsonData::describe(engine::Fields& f) {
    f("dataList", dataList);
    f("JsonString", JsonString);
}

void RemoteJsonData::awake() { claim_persistent(Instance, this); }

void RemoteJsonData::start() {
    if (auto* g = GlobalGameManager::Instance()) g->remoteDataList = dataList;
    start_routine(FetchRemoteConfigData());
}

engine::Routine RemoteJsonData::FetchRemoteConfigData() {
    if (auto* g = GlobalGameManager::Instance()) g->remoteDataList = dataList;
    co_await engine::next_frame();
}

void RemoteJsonData::CheckRemoteValue() { start_routine(FetchRemoteConfigData()); }

void RemoteJsonData::ReportUnreadable(const std::string& error) {
    engine::log::warning("Remote values could not be read (" + error + "); the defaults are used");
}

}  // namespace RemoteConfigUtility

void InternetChecker::awake() { RemoteConfigUtility::claim_persistent(instance, this); }

void InternetChecker::start() { start_routine(CheckConnection()); }

std::string InternetChecker::ProbeUrl() {
    return engine::settings::get_string("connectivity.probe_url", "https://www.google.com/");
}

engine::Routine InternetChecker::CheckConnection() {
    auto request = engine::web::get(ProbeUrl());
    co_await request;
    if (!request->ok()) {
        engine::log::info("NOT Internet");
        Is_Internet = false;
    } else {
        engine::log::info("YES Internet");
        Is_Internet = true;
    }
}
