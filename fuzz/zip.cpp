// The zip unpacker: any archive is unpacked whole inside the target folder or refused with the target
// left as it was; nothing is ever written beside it.
#include <filesystem>
#include <string>

#include "engine/core/Settings.hpp"
#include "engine/packages/zip/ZipArchive.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace fs = std::filesystem;

namespace {

// Every path under folder, as text relative to it.
std::vector<std::string> everything_in(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec))
        out.push_back(fs::relative(it->path(), folder).string());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::runtime();
        // Small limits, so that a bomb is refused quickly instead of filling the scratch folder.
        engine::settings::set("zip.max_total_bytes", "4194304");
        engine::settings::set("zip.max_entries", "256");
        return true;
    }();
    (void)ready;
    const fs::path box = fuzz::scratch() / "zip";
    const fs::path archive = box / "input.zip";
    const fs::path target = box / "target";
    std::error_code ec;
    fs::remove_all(box, ec);
    fuzz::write_file(archive, std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::write_file(target / "kept.txt", "kept");

    const engine::zip::ExtractResult result = engine::zip::extract(archive, target);
    for (const std::string& name : everything_in(box))
        if (name != "input.zip" && name != "target" && name.rfind("target/", 0) != 0)
            fuzz::fail("something was written beside the target folder: " + name);
    if (!result.ok) {
        if (result.error.empty()) fuzz::fail("a refusal without a reason");
        if (everything_in(target) != std::vector<std::string>{"kept.txt"}) fuzz::fail("a refused archive changed the target");
    }
    for (const fs::path& file : result.files) {
        const auto relative = file.lexically_relative(target);
        if (relative.empty() || *relative.begin() == "..") fuzz::fail("a file was reported outside the target");
    }
    fs::remove_all(box, ec);
    return 0;
}
