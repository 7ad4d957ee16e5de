#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/testing/Sim.hpp"

namespace plist_test {

// A whole document around the given content of the root dict.
inline std::string document(std::string_view rootDictContent) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
)") + std::string(rootDictContent) +
           "\n</dict>\n</plist>\n";
}

// A file name inside a temporary folder, as text.
inline std::string file_in(const engine::testing::TempDir& folder, std::string_view name) {
    return (folder.path() / name).string();
}

// The names in a folder, sorted.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every captured log line, in order.
inline std::vector<std::string> logged_lines() {
    std::vector<std::string> texts;
    for (const auto& line : engine::log::captured()) texts.push_back(line.text);
    return texts;
}

// A test-case name from a parameter's description ("version 1.1" -> "version_1_1").
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

// Log capture for one test.
struct CapturedLog {
    CapturedLog() { engine::log::start_capture(); }
    ~CapturedLog() { engine::log::stop_capture(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
};

}  // namespace plist_test
