#include "engine/core/Settings.hpp"

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

namespace engine::settings {
namespace {

std::mutex g_mutex;
std::map<std::string, std::string, std::less<>> g_values;

}  // namespace

void set(std::string_view key, std::string_view value) {
    std::lock_guard lock(g_mutex);
    g_values.insert_or_assign(std::string(key), std::string(value));
}

void unset(std::string_view key) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_values.find(key); it != g_values.end()) g_values.erase(it);
}

bool has(std::string_view key) {
    std::lock_guard lock(g_mutex);
    return g_values.find(key) != g_values.end();
}

std::string get_string(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(g_mutex);
    auto it = g_values.find(key);
    return it == g_values.end() ? std::string(fallback) : it->second;
}

long long get_int(std::string_view key, long long fallback) {
    std::string text = get_string(key);
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return (ec == std::errc() && p == text.data() + text.size() && !text.empty()) ? v : fallback;
}

double get_double(std::string_view key, double fallback) {
    std::string text = get_string(key);
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return (ec == std::errc() && p == text.data() + text.size() && !text.empty()) ? v : fallback;
}

bool get_bool(std::string_view key, bool fallback) {
    std::string text = get_string(key);
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return fallback;
}

void clear() {
    std::lock_guard lock(g_mutex);
    g_values.clear();
}

}  // namespace engine::settings
