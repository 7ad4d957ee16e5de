/*
 * Runs the command through a pipe and blocks until it exits; status stays -1 when the pipe cannot
 * be opened.
 */
#include "engine/testing/Command.hpp"

#include <array>
#include <cstdio>

namespace engine::testing {

CommandRun run_command(const std::string& command_line) {
    CommandRun r;
    FILE* p = ::popen(command_line.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    r.status = ::pclose(p);
    return r;
}

}  // namespace engine::testing
