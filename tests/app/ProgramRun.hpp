#pragma once

#include <cstdlib>
#include <string>

#include "engine/testing/Command.hpp"

using ProgramRun = engine::testing::CommandRun;

// Runs the program on the fixed clock (--fast), so a run of 20 s of game time takes a moment;
// headless unless told otherwise (launch is what comes before the other options). An `env` that names
// ROBOCITY_ASSETS decides the asset folder itself; otherwise the tests' folder is given with --assets.
inline ProgramRun robocity(const std::string& args, const std::string& launch = "--headless",
                           const std::string& env = "") {
    const char* bin = std::getenv("ROBOCITY_BIN");
    const char* assets = env.find("ROBOCITY_ASSETS") == std::string::npos ? std::getenv("ROBOCITY_ASSETS") : nullptr;
    std::string cmd = env + std::string(bin ? bin : ".") + "/robocity " + launch + " --fast " +
                      (assets && args.find("--assets") == std::string::npos ? std::string("--assets ") + assets + " " : "") +
                      "--set connectivity.probe_url=file:///dev/null --set crosspromo.base_url=file:///nonexistent " + args + " 2>&1";
    return engine::testing::run_command(cmd);
}
