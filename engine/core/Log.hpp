#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

const char* level_name(Level level);

// Where lines go besides capture. The program prints to standard error; a sink replaces that.
using Sink = std::function<void(Level, std::string_view)>;
void set_sink(Sink sink);
void reset_sink();

// Capture keeps every line in memory so that tests can assert on exact texts.
void start_capture();
void stop_capture();
const std::vector<Line>& captured();
void clear_captured();
bool contains(std::string_view text);              // some captured line equals text
bool contains_prefix(std::string_view prefix);     // some captured line starts with prefix
int count(std::string_view text);

}  // namespace engine::log
