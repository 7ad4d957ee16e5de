#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Stand-in of the mobile analytics client. Events with at most one parameter are appended as JSON lines,
// {"t": game time, "name": "...", "params": {...}}, to analytics.jsonl in the persistent data folder and
// kept in memory for tests. Collection starts switched off with every runtime: events logged before the
// game switches it on are dropped, not queued.
//
// Settings:
//   analytics.dependency_status        result of the dependency check: available (default), disabled,
//                                      invalid, missing, permission, update_required, updating, other,
//                                      or the status number
//   analytics.dependency_check_frames  frames the check takes before it completes (default 3, at least 1)
//   analytics.echo                     writes "[analytics] NAME {params}" to the log for each event (off)
namespace engine::analytics {

enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
const char* to_string(DependencyStatus status);

// The pending dependency check; a routine may co_await it.
class DependencyCheck {
public:
    struct State {
        bool done = false;
        DependencyStatus status = DependencyStatus::UnavailableOther;
    };
    explicit DependencyCheck(std::shared_ptr<const State> state) : state_(std::move(state)) {}
    bool is_done() const { return state_->done; }
    // UnavailableOther until done.
    DependencyStatus status() const { return state_->status; }

private:
    std::shared_ptr<const State> state_;
};

// Checks (and, on a device, repairs) what the client needs. Completes a few frames later on the main
// thread, between frames, where it calls on_done with the result.
DependencyCheck check_and_fix_dependencies(std::function<void(DependencyStatus)> on_done = {});

void set_analytics_collection_enabled(bool enabled);
bool analytics_collection_enabled();

// The client's standard event names.
inline constexpr const char* event_login = "login";

void log_event(std::string_view name);
void log_event(std::string_view name, std::string_view parameter, int value);
void log_event(std::string_view name, std::string_view parameter, long value);
void log_event(std::string_view name, std::string_view parameter, long long value);
void log_event(std::string_view name, std::string_view parameter, double value);
void log_event(std::string_view name, std::string_view parameter, std::string_view value);

// Clears what the client holds for this installation: the events in memory and analytics.jsonl.
void reset_analytics_data();

// ---- what reached the client (tests, the headless program)
struct LoggedEvent {
    std::string name;
    nlohmann::ordered_json params;  // an object: empty, or one parameter
    double time = 0;                // game time when logged
};
std::vector<LoggedEvent> events();
std::vector<std::string> names();
// Names of the events that were logged while collection was off, in order.
std::vector<std::string> dropped();
std::filesystem::path log_file();

}  // namespace engine::analytics
