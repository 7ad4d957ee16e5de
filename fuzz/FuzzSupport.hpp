#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {
class Runtime;
}

// What the fuzz targets share: one quiet runtime per process, on the fixed clock, with data and asset
// folders of its own under a scratch folder that goes when the process ends normally.
namespace fuzz {

// Logs are dropped (a fuzzer runs millions of inputs); the first call makes the runtime and folders.
engine::Runtime& runtime();
// A folder for the files a target writes: on /dev/shm when there is one, so inputs do not wear a disk.
const std::filesystem::path& scratch();
// Writes bytes to a file, replacing it.
void write_file(const std::filesystem::path& file, std::string_view bytes);
// Stops the run with a message: a property the target checks does not hold.
[[noreturn]] void fail(std::string_view what);

}  // namespace fuzz
