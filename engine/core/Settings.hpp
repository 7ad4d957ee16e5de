#pragma once

#include <string>
#include <string_view>

// Engine and game settings: plain text values under dotted keys ("web.timeout_seconds").
// The program fills them from the command line (--set key=value) and from settings.json in the
// persistent data folder; tests set them directly. Every new Runtime starts from an empty set.
namespace engine::settings {

void set(std::string_view key, std::string_view value);
void unset(std::string_view key);
bool has(std::string_view key);
std::string get_string(std::string_view key, std::string_view fallback = {});
long long get_int(std::string_view key, long long fallback = 0);
double get_double(std::string_view key, double fallback = 0.0);
bool get_bool(std::string_view key, bool fallback = false);
void clear();

}  // namespace engine::settings
