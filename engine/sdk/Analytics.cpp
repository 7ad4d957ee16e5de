/*
 * Records named game events in memory and as JSON lines in a file, and simulates a dependency
 * check that completes some frames later. Each log_event overload builds a params object and ends
 * in send, which either drops the event or stamps, writes and keeps it. One mutex guards the
 * client state and the file, while the check runs apart from it through jobs posted to the main
 * thread. The query functions for logged and dropped events hand out copies taken under that
 * mutex.
 */
#include "engine/sdk/Analytics.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::analytics {
namespace {

using Json = nlohmann::ordered_json;

struct Client {
    std::optional<bool> collection_enabled;  // unset: the client's default (setting)
    bool write_failed = false;  // logged once until a write works again
    std::vector<LoggedEvent> events;
    std::vector<std::string> dropped;
};

// Guards g_client and the writes to the log file. It is not recursive, so collecting and
// append_line take no lock themselves and rely on the caller holding it.
std::mutex g_mutex;
Static<Client> g_client;

// The order follows the values of DependencyStatus: a position in this array is cast to the enum
// by configured_status and used as an index by to_string, so both lists must change together.
constexpr const char* kStatusNames[] = {"available", "disabled",        "invalid",  "missing",
                                        "permission", "update_required", "updating", "other"};

const settings::Choice status_setting("analytics.dependency_status",
                                      {std::begin(kStatusNames), std::end(kStatusNames)}, 0,
                                      "what the analytics dependency check reports");
const settings::Integer check_frames_setting("analytics.dependency_check_frames", 3, 1, 1000000,
                                             "frames the analytics dependency check takes");
const settings::Flag collection_setting("analytics.collection_on_start", true,
                                        "analytics collects events from the start, before it is switched");
const settings::Flag echo_setting("analytics.echo", false, "every analytics event is logged as it is sent");

DependencyStatus configured_status() { return static_cast<DependencyStatus>(status_setting.get()); }

using CheckState = DependencyCheck::State;

// Counts frames down by reposting itself: with 3, the posted jobs carry 3, 2 and 1, and the third
// one finishes the check. The status is fixed by the caller, so changing the setting meanwhile has
// no effect on a running check.
void complete_after(std::shared_ptr<CheckState> state, DependencyStatus status, long long frames,
                    std::function<void(DependencyStatus)> on_done) {
    main_thread::post([state, status, frames, on_done = std::move(on_done)]() mutable {
        if (frames > 1) {
            complete_after(state, status, frames - 1, std::move(on_done));
            return;
        }
        state->status = status;
        state->done = true;
        if (on_done) on_done(status);
    });
}

void append_line(Client& client, const LoggedEvent& e) {
    Json line{{"t", e.time}, {"name", e.name}, {"params", e.params}};
    std::filesystem::path file = log_file();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    // The flush brings a failed write to light now, before the stream's destructor would swallow
    // it. After failures on two events in a row only the first warns; a later success clears the
    // flag, so the next failure warns again.
    if (out && out.flush()) {
        client.write_failed = false;
        return;
    }
    if (!client.write_failed)
        log::warning("analytics: cannot write " + file.string() + ": " + std::strerror(errno) +
                     "; events are kept in memory only");
    client.write_failed = true;
}

// Collection is on until the game switches it off, unless the setting
// "analytics.collection_on_start" says otherwise.
bool collecting(const Client& client) {
    return client.collection_enabled.value_or(collection_setting.get());
}

void send(std::string_view name, Json params) {
    std::lock_guard lock(g_mutex);
    Client& client = g_client;
    if (name.empty()) {
        log::warning("analytics: an event without a name was dropped");
        return;
    }
    if (!collecting(client)) {
        client.dropped.emplace_back(name);
        return;
    }
    Runtime* rt = Runtime::current_or_null();
    // params is moved from here on, so the lines below read e.params. Without a runtime the time
    // is 0.
    LoggedEvent e{std::string(name), std::move(params), rt ? rt->time_state().time : 0.0};
    if (echo_setting.get())
        log::info("[analytics] " + e.name + (e.params.empty() ? "" : " " + e.params.dump()));
    // The event is kept in memory whether or not its line reached the file. Both happen under one
    // lock, so the file and the list have the same order.
    append_line(client, e);
    client.events.push_back(std::move(e));
}

template <class T>
void send_with(std::string_view name, std::string_view parameter, T value) {
    Json params = Json::object();
    params[std::string(parameter)] = value;
    send(name, std::move(params));
}

}  // namespace

const char* to_string(DependencyStatus status) {
    int i = static_cast<int>(status);
    return i >= 0 && i < 8 ? kStatusNames[i] : "other";
}

DependencyCheck check_and_fix_dependencies(std::function<void(DependencyStatus)> on_done) {
    auto state = std::make_shared<CheckState>();
    long long frames = check_frames_setting.get();
    complete_after(state, configured_status(), frames, std::move(on_done));
    return DependencyCheck(state);
}

void set_analytics_collection_enabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_client->collection_enabled = enabled;
}

bool analytics_collection_enabled() {
    std::lock_guard lock(g_mutex);
    return collecting(g_client);
}

void log_event(std::string_view name) { send(name, Json::object()); }
void log_event(std::string_view name, std::string_view parameter, int value) { send_with(name, parameter, value); }
// Without this overload a long argument would be ambiguous between int, long long and double.
void log_event(std::string_view name, std::string_view parameter, long value) { send_with(name, parameter, value); }
void log_event(std::string_view name, std::string_view parameter, long long value) {
    send_with(name, parameter, value);
}
void log_event(std::string_view name, std::string_view parameter, double value) {
    send_with(name, parameter, value);
}
void log_event(std::string_view name, std::string_view parameter, std::string_view value) {
    send_with(name, parameter, std::string(value));
}

void reset_analytics_data() {
    std::lock_guard lock(g_mutex);
    g_client->events.clear();
    g_client->dropped.clear();
    std::error_code ec;
    // A file that does not exist is not an error for remove, so resetting twice logs nothing. The
    // collection switch keeps its value.
    std::filesystem::remove(log_file(), ec);
    if (ec) log::warning("analytics: cannot remove " + log_file().string() + ": " + ec.message());
}

std::vector<LoggedEvent> events() {
    std::lock_guard lock(g_mutex);
    return g_client->events;
}

std::vector<std::string> names() {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> out;
    for (const auto& e : g_client->events) out.push_back(e.name);
    return out;
}

std::vector<std::string> dropped() {
    std::lock_guard lock(g_mutex);
    return g_client->dropped;
}

std::filesystem::path log_file() { return paths::persistent_data() / "analytics.jsonl"; }

}  // namespace engine::analytics
