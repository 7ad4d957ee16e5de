/*
 * Routes each log line to an optional in-memory capture and then to one output, either the
 * installed sink or standard error. The level helpers all funnel into write(), and a single mutex
 * guards the sink and the capture state there. Stopping a capture keeps its lines for the query
 * functions; starting one discards them.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

std::mutex g_mutex;
Sink g_sink;
bool g_capturing = false;
std::vector<Line> g_captured;

}  // namespace

const char* level_name(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    // The sink is copied under the lock and called after its release, so a sink that itself logs
    // does not deadlock on the non-recursive mutex.
    Sink sink;
    {
        std::lock_guard lock(g_mutex);
        if (g_capturing) g_captured.push_back({level, std::string(text)});
        sink = g_sink;
    }
    if (sink) {
        // A sink receives lines even during capture; only the standard error fallback is silenced
        // then.
        sink(level, text);
    } else if (!g_capturing) {
        std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
    }
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

void set_sink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void reset_sink() { set_sink({}); }

void start_capture() {
    std::lock_guard lock(g_mutex);
    g_capturing = true;
    g_captured.clear();
}

void stop_capture() {
    std::lock_guard lock(g_mutex);
    g_capturing = false;
}

const std::vector<Line>& captured() { return g_captured; }

void clear_captured() {
    std::lock_guard lock(g_mutex);
    g_captured.clear();
}

// Takes no lock here because count() locks the same mutex.
bool contains(std::string_view text) { return count(text) > 0; }

bool contains_prefix(std::string_view prefix) {
    std::lock_guard lock(g_mutex);
    for (const auto& l : g_captured)
        if (std::string_view(l.text).substr(0, prefix.size()) == prefix) return true;
    return false;
}

int count(std::string_view text) {
    std::lock_guard lock(g_mutex);
    int n = 0;
    for (const auto& l : g_captured)
        if (l.text == text) ++n;
    return n;
}

}  // namespace engine::log
