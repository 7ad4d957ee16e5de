#pragma once

// Shared pieces of the cross-promotion tests: images, archives and the promotion objects.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.hpp"
#include "engine/core/Calendar.hpp"
#include "engine/core/Settings.hpp"
#include "engine/media/Texture.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progress/UpdateManager.hpp"
#include "game/services/CPPlugin.hpp"
#include "game/services/CPPluginInitializer.hpp"

namespace crosspromo_test {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::testing::Sim;

// A 2 x 2 RGBA PNG.
inline const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06"
    "\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x0c\x81\x34"
    "\x18\x00\x00\x49\xc8\x09\xf7\xf9\xab\xb6\x0d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);

inline void write_file(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Entry {
    std::string name;
    std::string content;
    bool symlink = false;  // content is the link's target
};

// The bytes of a zip archive holding the entries, names written as given.
inline std::string zip_bytes(const std::vector<Entry>& entries) {
    engine::testing::TempDir temp;
    fs::path file = temp.path() / "archive.zip";
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr) << code;
    if (!archive) return {};
    for (const Entry& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(archive);
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        if (e.symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return read_file(file);
}

inline fs::path cp_folder(const Sim& sim) {
    return sim.data_dir() / "CP Plugin";
}
// The archive is named after the program's package identifier.
inline std::string archive_name() {
    return engine::app::identifier() + ".zip";
}
inline fs::path archive_file(const Sim& sim) {
    return cp_folder(sim) / archive_name();
}

inline std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Every path under a folder, relative and sorted.
inline std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// Steps frames until the condition holds, giving the web worker room between them. The bound only keeps
// a broken build from hanging.
inline bool settle(Sim& sim, const std::function<bool()>& done) {
    return sim.run_until(
        [&] {
            std::this_thread::yield();
            return done();
        },
        600.0);
}

// The downloader's object, as the menu has it: update manager and initializer, wired for the weekly refresh.
struct Loader {
    GameObject* object = nullptr;
    UpdateManager* updates = nullptr;
    CPPluginInitializer* init = nullptr;

    explicit Loader(Sim& sim, bool inSequence = true, bool newImageOnHide = true) {
        object = sim.object("CP Plugin");
        object->set_active(false);
        updates = object->add_component<UpdateManager>();
        updates->redownload.add_persistent(object, "DeleteAndRedownload");
        init = object->add_component<CPPluginInitializer>();
        init->loadInSequence = inSequence;
        init->everyHideNewImage = newImageOnHide;
        object->set_active(true);
    }
};

// The promotion button: CPPlugin with its button (a raw image) as first child.
struct PromoButton {
    GameObject* object = nullptr;
    CPPlugin* cp = nullptr;
    GameObject* button = nullptr;
    engine::ui::RawImage* image = nullptr;

    explicit PromoButton(Sim& sim) {
        object = sim.object("CrossPromotion");
        object->set_active(false);
        button = object->create_child("AdButton");
        image = button->add_component<engine::ui::RawImage>();
        cp = object->add_component<CPPlugin>();
        cp->adImage = image;
        object->set_active(true);
    }
    std::string shown() const { return image->texture() ? image->texture()->name() : std::string(); }
};

// A run on a fixed day, so that the daily check never reads the real calendar.
inline void fix_today(engine::calendar::Date d = {2024, 5, 10}) {
    engine::calendar::set_today_for_tests(d);
}

}  // namespace crosspromo_test
