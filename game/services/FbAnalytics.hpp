/*
 * Declares the analytics component and a set of static reporting calls that need no instance. The
 * component's three state fields follow its start: the dependency answer is stored first, then
 * collection is switched on, then loading is marked as done. Callers that cannot be sure the
 * component exists use Send. The reporting calls with empty bodies can stay in game code at no
 * cost.
 */
#pragma once

#include <string>

#include "engine/sdk/Analytics.hpp"
#include "game/core/Singleton.hpp"

// Switches the analytics client on at start and carries the game's events to it.
class FbAnalytics : public Singleton<FbAnalytics> {
public:
    // Holds this value until the dependency check has answered.
    engine::analytics::DependencyStatus dependencyStatus = engine::analytics::DependencyStatus::UnavailableOther;
    // Opens the one-argument LogEvent; set just before the login event.
    bool analyticsInitialized = false;
    // Set after InitializeAnalytics has returned, so the login event has been passed on by then.
    bool AnalyticsLoaded = false;

    void LogEvent(const std::string& info);
    void LogEvent(const std::string& info, const std::string& paramenterName, int parameterValue);
    void InitializeAnalytics();
    void AnalyticsLogin();
    void DebugLog(const std::string&) {}
    void ResetAnalyticsData();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();

    void start() override;
    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}
    void describe(engine::Fields& f) override;

    // The service's LogEvent when it exists; reporting never depends on it being there.
    static void Send(const std::string& info);
};

// Reporting operations with fixed name prefixes; most accept the call and send nothing.
class VantaAnalyticsManager {
public:
    static void reportGeneralEvent(const std::string& generalEventString);
    // The type of the last argument picks the overload. A double fits float and int equally well
    // and does not compile, so write 1.5f.
    static void reportGeneralEvent(const std::string& generalEventString, const std::string& ParameterName, float Parameter);
    static void reportGeneralEvent(const std::string& generalEventString, const std::string& ParameterName, int Parameter);
    // A string literal as value lands here, and this form sends nothing.
    static void reportGeneralEvent(const std::string& generalEventString, const std::string& ParameterName,
                                   const std::string& Parameter);
    static void hudButtonPressed(const std::string& buttonName);
    static void reportLevelStart(int) {}
    static void reportLevelComplete(int, int) {}
    static void reportLevelFail(int, int) {}
    static void reportTimeAsRobot(float) {}
    static void reportTimeAsPlane(float) {}
    static void ratePopUpShown() {}
    static void ratePopLaterClicked() {}
    static void ratePopRateUsClicked() {}
    static void healthFinishedReviveShown() {}
    static void reviveUsedFromPop() {}
    static void reviveUsedFromFail() {}
    static int RoundOff(int i, int roundTo);
};
