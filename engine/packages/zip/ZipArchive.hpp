#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Unpacking downloaded zip archives (libzip underneath).
//
// An archive is all or nothing: every entry is checked before anything is written, and one entry that
// could land outside the target folder (absolute name, a ".." component, a symbolic link or other special
// file, a control character in the name) refuses the whole archive. The entries are unpacked into a
// temporary folder beside the target and moved into place only when all of them were read completely, so a
// corrupt archive, a limit or a full disk leaves the target folder exactly as it was. Files already in the
// target folder stay; an entry of the same name replaces its file.
//
// Settings:
//   zip.max_entries      most entries an archive may have (default 10000)
//   zip.max_total_bytes  most bytes all entries may unpack to, counted while decompressing
//                        (default 536870912, 512 MiB)
namespace engine::zip {

struct ExtractResult {
    bool ok = false;
    std::string error;                         // why it failed; empty when ok
    std::vector<std::filesystem::path> files;  // files written, as target / entry name, in archive order
};

// Unpacks archive into target, creating target (and its folders) when missing. Never throws; a failure
// is logged as an error and returned with ok false and nothing written.
ExtractResult extract(const std::filesystem::path& archive, const std::filesystem::path& target);

}  // namespace engine::zip
