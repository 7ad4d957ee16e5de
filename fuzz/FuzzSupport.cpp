/*
 * Gives a fuzz target its scratch folder, runtime, file writer and failure exit. The first
 * runtime() call also makes the scratch folder, and since that folder is finished before the
 * runtime is, it is removed after the runtime is destroyed. An abort through fail() skips those
 * destructors, so the folder stays.
 */
#include "fuzz/FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Paths.hpp"

namespace fuzz {
namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        // The process id keeps fuzzers running side by side out of each other's folders.
        path = base / ("robocity-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& scratch() {
    static Scratch folder;
    return folder.path;
}

engine::Runtime& runtime() {
    static std::unique_ptr<engine::Runtime> rt = [] {
        // Sink and paths are set before the Runtime is constructed, so they already apply during
        // its construction.
        engine::log::set_sink([](engine::log::Level, std::string_view) {});
        engine::paths::set_persistent_data(scratch() / "data");
        engine::paths::set_assets((scratch() / "assets").string());
        return std::make_unique<engine::Runtime>(std::make_unique<engine::FixedClock>(60.0));
    }();
    return *rt;
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
