/*
 * Turns analytics on once the client's dependency check reports success, and passes events on to
 * it. The check answers through a callback, which enables collection, sets analyticsInitialized
 * and sends the login event. Until then the one-argument LogEvent drops what it is given, and so
 * does Send, which goes through it. The static reporting functions below do not use the component
 * and call the client directly.
 */
#include "game/services/FbAnalytics.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(FbAnalytics)

namespace analytics = engine::analytics;

void FbAnalytics::describe(engine::Fields& f) {
    f("dependencyStatus", dependencyStatus);
    f("analyticsInitialized", analyticsInitialized);
    f("AnalyticsLoaded", AnalyticsLoaded);
}

void FbAnalytics::start() {
    AnalyticsLoaded = false;
    engine::Ref<FbAnalytics> self(this);
    analytics::check_and_fix_dependencies([self](analytics::DependencyStatus status) {
        // The answer may come after the component is gone, so the reference is tested before use.
        if (!self) return;
        self->dependencyStatus = status;
        if (status == analytics::DependencyStatus::Available) {
            self->InitializeAnalytics();
            self->AnalyticsLoaded = true;
        }
    });
}

void FbAnalytics::LogEvent(const std::string& info) {
    if (!analyticsInitialized) return;  // dropped, not queued
    analytics::log_event(info);
    engine::log::info(info);
}

// Goes to the client whatever analyticsInitialized holds.
void FbAnalytics::LogEvent(const std::string& info, const std::string& paramenterName, int parameterValue) {
    analytics::log_event(info, paramenterName, parameterValue);
    engine::log::info(info);
}

void FbAnalytics::InitializeAnalytics() {
    analytics::set_analytics_collection_enabled(true);
    // Must be set before AnalyticsLogin, whose event LogEvent would otherwise drop.
    analyticsInitialized = true;
    AnalyticsLogin();
}

void FbAnalytics::AnalyticsLogin() { LogEvent(analytics::event_login); }

void FbAnalytics::ResetAnalyticsData() { analytics::reset_analytics_data(); }

// Sample events of the client's documentation; nothing in the game calls them.
void FbAnalytics::AnalyticsProgress() { analytics::log_event("progress", "percent", 0.4); }
void FbAnalytics::AnalyticsScore() { analytics::log_event("post_score", "score", 42); }
void FbAnalytics::AnalyticsGroupJoin() { analytics::log_event("join_group", "group_id", "spoon_welders"); }
void FbAnalytics::AnalyticsLevelUp() { analytics::log_event("level_up", "level", 5); }

void FbAnalytics::Send(const std::string& info) {
    // Without an instance the event is dropped silently.
    if (FbAnalytics* fb = Instance()) fb->LogEvent(info);
}

void VantaAnalyticsManager::reportGeneralEvent(const std::string& generalEventString) {
    // "Start" is sent as "HR_Start".
    analytics::log_event("HR_" + generalEventString);
}

void VantaAnalyticsManager::reportGeneralEvent(const std::string& generalEventString, const std::string& ParameterName,
                                               float Parameter) {
    // This form has its own prefix, so "Start" becomes "Lane_Racer_Start"; the int form below adds
    // none.
    analytics::log_event("Lane_Racer_" + generalEventString, ParameterName, static_cast<double>(Parameter));
    engine::log::info("Event reported successfully");
}

void VantaAnalyticsManager::reportGeneralEvent(const std::string& generalEventString, const std::string& ParameterName,
                                               int Parameter) {
    analytics::log_event(generalEventString, ParameterName, Parameter);
    engine::log::info("Event reported successfully");
}

void VantaAnalyticsManager::reportGeneralEvent(const std::string&, const std::string&, const std::string&) {}

void VantaAnalyticsManager::hudButtonPressed(const std::string& buttonName) {
    // Written to the log only; no event is sent.
    engine::log::info(buttonName + "Press Reported");
}

// Nearest multiple of roundTo, which must not be 0. With 10, 27 gives 2.7, then 3 and 30; 25 gives
// 2.5, then 2 and 20; 35 gives 3.5, then 4 and 40. The quotient is a float, so very large values
// lose precision.
int VantaAnalyticsManager::RoundOff(int i, int roundTo) {
    float q = static_cast<float>(i) / static_cast<float>(roundTo);
    return roundTo * static_cast<int>(std::nearbyint(q));  // halves go to the even neighbour
}
