#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/JsonRecord.hpp"
#include "game/core/DataList.hpp"

namespace RemoteConfigUtility {

struct KillPoints {
    int robots = 0;
    int cars = 0;
    void describe(engine::Fields& f) {
        f("robots", robots);
        f("cars", cars);
    }
};

// Owns the tunable values and publishes them to the global game manager. The values are the ones
// set in the scene data; no remote configuration is contacted.
class RemoteJsonData : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<RemoteJsonData>> Instance;

    std::shared_ptr<DataList> dataList = std::make_shared<DataList>();
    std::string JsonString;

    void awake() override;
    void start() override;
    engine::Routine FetchRemoteConfigData();
    void CheckRemoteValue();

    template <class T>
    std::string DataToJsonString(T& data) {
        JsonString = engine::json::to_json(data);
        return JsonString;
    }
    template <class T>
    T JsonStringToData(const std::string& jsonString) {
        T out{};
        if (jsonString.empty()) return out;
        std::string error;
        if (!engine::json::from_json(jsonString, out, &error)) ReportUnreadable(error);
        return out;
    }

    void describe(engine::Fields& f) override;

private:
    static void ReportUnreadable(const std::string& error);
};

}  // namespace RemoteConfigUtility

// Probes once, at start, whether a public web page can be reached.
class InternetChecker : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<InternetChecker>> instance;
    bool Is_Internet = false;

    void awake() override;
    void start() override;
    engine::Routine CheckConnection();
    void describe(engine::Fields& f) override { f("Is_Internet", Is_Internet); }

    // The probed page: setting "connectivity.probe_url".
    static std::string ProbeUrl();
};
