#pragma once

#include <string>

namespace engine::testing {

struct CommandRun {
    int status = -1;  // as pclose reports it: 0 when the command exited with 0
    std::string output;
};

// Runs a shell command line and collects what it writes to its standard output.
CommandRun run_command(const std::string& command_line);

}  // namespace engine::testing
