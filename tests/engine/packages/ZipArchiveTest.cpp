/*
 * Builds small archives with libzip, unpacks them with engine::zip::extract and checks the
 * returned result, the captured log and the files on disk. write_zip turns a list of Items into an
 * archive; where a test needs one that libzip would not write, it reads the bytes back, changes
 * them and writes them out again. A refused or damaged archive has to leave the target as it was,
 * so the failure tests look at whole folders as well as at the result.
 */
#include "engine/packages/zip/ZipArchive.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/testing/Sim.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Entries are written in list order, which lets a test put an acceptable file ahead of a bad one.
// For a Symlink, content is the path the link points to; for a Folder it is not used.
struct Item {
    enum Kind { File, Folder, Symlink };
    std::string name;
    std::string content;
    Kind kind = File;
};

void write_zip(const fs::path& file, const std::vector<Item>& items, bool stored = false) {
    int code = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> open(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code),
                                                  zip_discard);
    ASSERT_NE(open, nullptr) << code;
    zip_t* archive = open.get();
    for (const Item& item : items) {
        zip_int64_t index = -1;
        if (item.kind == Item::Folder) {
            index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 leaves the bytes with the Item: libzip keeps a pointer and reads them in
            // zip_close, so items has to stay alive until then.
            zip_source_t* source = zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
            ASSERT_NE(source, nullptr);
            index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            if (index < 0) zip_source_free(source);
        }
        ASSERT_GE(index, 0) << item.name << ": " << zip_strerror(archive);
        if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // The Unix mode lives in the upper 16 bits of the external attributes. Without the link
        // type there, the entry would be an ordinary file that contains a path.
        if (item.kind == Item::Symlink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
    // A successful zip_close has already freed the handle, so zip_discard must not run on it
    // again. After a failed ASSERT above, the pointer still owns the handle and discards it.
    open.release();
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Every path below root, relative, sorted: the whole state of a folder in one comparable value.
std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    // Links to folders are not entered by default, yet is_directory() follows them, so such a link
    // shows as "sub/" with nothing below it.
    for (const auto& e : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
}

bool logged_error_with(const std::string& part) {
    for (const auto& line : engine::log::captured())
        if (line.level == engine::log::Level::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

// gtest makes a new fixture object for each test, so the temporary folder is a new one too. SetUp
// does not create "data", which lets a test check that a failed extraction left no such folder.
class ZipExtract : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "download");
        engine::log::start_capture();
    }
    void TearDown() override {
        engine::log::stop_capture();
        engine::settings::clear();
    }

    engine::testing::TempDir temp;
    // Members are initialised in declaration order, so temp has to stand before root, and root
    // before archive.
    const fs::path root = temp.path();
    const fs::path archive = root / "download" / "pack.zip";
    fs::path target() const { return root / "data" / "CP Plugin"; }
};

TEST_F(ZipExtract, UnpacksNestedFoldersIntoAFreshTarget) {
    // No entry declares "sub/deep/", so that folder has to be made from the file's name alone;
    // "sub/" and "empty/" have their own entries.
    write_zip(archive, {{"a.png", "top"},
                        {"sub/", "", Item::Folder},
                        {"sub/b.jpg", "middle"},
                        {"sub/deep/c.txt", "bottom"},
                        {"empty/", "", Item::Folder},
                        {"zero.bin", ""}});

    // The slash at the end of the target must not change the reported paths, which are compared
    // with ones built without it.
    auto result = engine::zip::extract(archive, target().string() + "/");

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.error.empty());
    // Files are reported in archive order, the zero-byte one included, and folders are not.
    EXPECT_EQ(result.files, (std::vector<fs::path>{target() / "a.png", target() / "sub/b.jpg",
                                                   target() / "sub/deep/c.txt", target() / "zero.bin"}));
    EXPECT_EQ(tree(target()), (std::vector<std::string>{"a.png", "empty/", "sub/", "sub/b.jpg", "sub/deep/",
                                                        "sub/deep/c.txt", "zero.bin"}));
    EXPECT_EQ(read_text(target() / "sub/deep/c.txt"), "bottom");
    EXPECT_EQ(listing(root / "data"), std::vector<std::string>{"CP Plugin"})
        << "the temporary folder beside the target is gone";
    EXPECT_TRUE(engine::log::contains_prefix("zip: extracted 4 files from "));
}

// The promotion folder keeps its archive beside the unpacked images, and a fresh download unpacks over them.
TEST_F(ZipExtract, ReplacesFilesOfTheSameNameAndKeepsTheOthers) {
    fs::create_directories(target());
    write_text(target() / "old.png", "old");
    write_text(target() / "a.png", "previous");
    write_zip(target() / "pack.zip", {{"a.png", "new"}, {"b.png", "added"}});

    auto result = engine::zip::extract(target() / "pack.zip", target());

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read_text(target() / "a.png"), "new");
    EXPECT_EQ(read_text(target() / "old.png"), "old");
    EXPECT_EQ(tree(target()), (std::vector<std::string>{"a.png", "b.png", "old.png", "pack.zip"}));
}

// Each archive holds a harmless file first and a file that already exists in the target, so a refusal
// that came too late would show as a written or replaced file.
TEST_F(ZipExtract, RefusesTheWholeArchiveForOneUnsafeEntry) {
    const std::string outside = (root / "x").string();  // an absolute name inside our own temp folder
    struct Case {
        Item bad;
        std::string reason;
        std::string stored_name = {};  // libzip will not write this name, so it is patched in afterwards
    };
    // Backslashes count as separators, so a name that climbs with them is refused like its slash
    // form. The last name holds a NUL: as a C string it would end after "a" and look harmless, so
    // its length, 13, is passed to keep the rest.
    const std::vector<Case> cases = {
        {{"../evil", "escaped"}, "climbs out"},
        {{"sub/../../evil", "escaped"}, "climbs out"},
        {{"sub\\..\\..\\evil", "escaped"}, "climbs out"},
        {{outside, "escaped"}, "absolute"},
        {{"\\evil", "escaped"}, "absolute"},
        {{"link", "../../x", Item::Symlink}, "symbolic link"},
        {{"bad_name", "odd"}, "control character", std::string("bad\x01name")},
        {{"a_/../../evil", "escaped"}, "climbs out", std::string("a\0/../../evil", 13)},
    };
    fs::create_directories(target());
    write_text(target() / "keep.png", "mine");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad.name);
        engine::log::clear_captured();
        write_zip(archive, {{"good.png", "fine"}, {"keep.png", "overwritten"}, c.bad});
        if (!c.stored_name.empty()) {
            std::string bytes = read_text(archive);
            // The name stands in the archive twice, in the local header and in the central
            // directory, and both must change. Old and new names are equally long (8 and 13 bytes
            // in the two cases), so the offsets and length fields stay right. The search ends
            // because the new name no longer contains the old one.
            for (auto at = bytes.find(c.bad.name); at != std::string::npos; at = bytes.find(c.bad.name))
                bytes.replace(at, c.stored_name.size(), c.stored_name);
            write_text(archive, bytes);
        }

        auto result = engine::zip::extract(archive, target());

        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.files.empty());
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_TRUE(logged_error_with("is refused: ")) << "the log names the entry";
        EXPECT_EQ(tree(target()), std::vector<std::string>{"keep.png"});
        EXPECT_EQ(read_text(target() / "keep.png"), "mine");
        EXPECT_EQ(listing(root / "data"), std::vector<std::string>{"CP Plugin"});
        // Seen from data/CP Plugin, "../evil" would land in data/evil; the root is checked for a
        // path that climbs one level more.
        EXPECT_FALSE(fs::exists(root / "evil"));
        EXPECT_FALSE(fs::exists(root / "data" / "evil"));
        EXPECT_FALSE(fs::exists(outside));
    }
}

TEST_F(ZipExtract, RefusedArchiveLeavesNoTargetFolderItMade) {
    write_zip(archive, {{"good.png", "fine"}, {"../evil", "escaped"}});

    // Neither data, CP Plugin nor nested exists yet, so finding no data afterwards shows that all
    // three levels are gone.
    auto result = engine::zip::extract(archive, target() / "nested");

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(logged_error_with("entry \"../evil\" is refused"));
    EXPECT_FALSE(fs::exists(root / "data"));
}

// What is already in the target can clash with the archive's layout; a link there must not be followed.
TEST_F(ZipExtract, RefusesWhenTheTargetFolderClashes) {
    struct Case {
        const char* name;
        void (*arrange)(const fs::path& target, const fs::path& outside);
        std::vector<Item> items;
    };
    // Each list starts with b.png, which clashes with nothing, so a clash noticed only at the
    // second entry would show as a leftover b.png.
    const std::vector<Case> cases = {
        {"folder where the archive has a file",
         [](const fs::path& t, const fs::path&) { fs::create_directories(t / "a.png"); },
         {{"b.png", "fine"}, {"a.png", "file"}}},
        {"file where the archive has a folder",
         [](const fs::path& t, const fs::path&) { write_text(t / "sub", "file"); },
         {{"b.png", "fine"}, {"sub/a.png", "inner"}}},
        {"link to a folder outside",
         [](const fs::path& t, const fs::path& o) { fs::create_directory_symlink(o, t / "sub"); },
         {{"b.png", "fine"}, {"sub/a.png", "escaped"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clash from the previous case is still there, so both folders are rebuilt. remove_all
        // deletes a link itself, not what it points to, and accepts a missing folder.
        fs::remove_all(root / "data");
        fs::remove_all(root / "outside");
        fs::create_directories(target());
        fs::create_directories(root / "outside");
        c.arrange(target(), root / "outside");
        const auto before = tree(target());
        write_zip(archive, c.items);

        auto result = engine::zip::extract(archive, target());

        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(tree(target()), before);
        EXPECT_TRUE(fs::is_empty(root / "outside"));
    }
}

TEST_F(ZipExtract, FailsClearlyOnBrokenArchives) {
    write_zip(archive, {{"a.png", std::string(4000, 'a')}, {"b.png", std::string(4000, 'b')}});
    const std::string good = read_text(archive);
    std::mt19937 random(7);
    std::string noise(2000, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The record a zip reader starts from is the last thing in the file. Half an archive has lost
    // it altogether, and 5 missing bytes leave it incomplete.
    const std::vector<Case> cases = {
        {"random bytes", noise},
        {"empty file", ""},
        {"first half of an archive", good.substr(0, good.size() / 2)},
        {"last bytes cut off", good.substr(0, good.size() - 5)},
    };
    fs::create_directories(target());
    write_text(target() / "keep.png", "mine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::clear_captured();
        write_text(archive, c.bytes);

        auto result = engine::zip::extract(archive, target());

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("not a readable zip archive"), std::string::npos) << result.error;
        EXPECT_TRUE(logged_error_with("zip: could not extract \"" + archive.string() + "\""));
        EXPECT_EQ(tree(target()), std::vector<std::string>{"keep.png"});
    }

    auto missing = engine::zip::extract(root / "nowhere.zip", target());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(logged_error_with("nowhere.zip"));
}

// Damage inside an entry only shows while reading it, after earlier entries were written: they must go.
TEST_F(ZipExtract, DamagedEntryDataLeavesNothingBehind) {
    write_zip(archive, {{"a.png", "first entry, intact"}, {"b.png", "second entry, about to rot"}}, true);
    std::string bytes = read_text(archive);
    auto at = bytes.find("about to rot");
    ASSERT_NE(at, std::string::npos);
    // The content changes while the checksum in the headers does not, so b.png fails its CRC check
    // when read. The length stays the same, which keeps the archive itself readable.
    bytes[at] = 'X';
    write_text(archive, bytes);

    auto result = engine::zip::extract(archive, target());

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("entry \"b.png\" is damaged"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(root / "data"));
}

// Each limit is checked with an archive exactly at it and one byte or entry over it.
TEST_F(ZipExtract, LimitsEntryCountAndUnpackedSize) {
    struct Case {
        const char* setting;
        std::vector<Item> items;
        const char* at_limit;
        const char* over_limit;
        const char* error;
    };
    // Folders count as entries: two files and "sub/" make 3. Sizes add up over the whole archive:
    // 600 + 400 = 1000 bytes fit a limit of 1000 and break one of 999.
    const std::vector<Case> cases = {
        {"zip.max_entries",
         {{"a.png", "1"}, {"sub/", "", Item::Folder}, {"sub/b.png", "2"}},
         "3",
         "2",
         "it has 3 entries, more than zip.max_entries (2)"},
        {"zip.max_total_bytes",
         {{"a.png", std::string(600, 'a')}, {"b.png", std::string(400, 'b')}},
         "1000",
         "999",
         "it unpacks to more than zip.max_total_bytes (999 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        fs::remove_all(root / "data");
        write_zip(archive, c.items);

        // The refused run comes first, while data does not exist; after a successful run its
        // absence could not be checked.
        engine::settings::set(c.setting, c.over_limit);
        auto refused = engine::zip::extract(archive, target());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, c.error);
        EXPECT_FALSE(fs::exists(root / "data"));

        engine::settings::set(c.setting, c.at_limit);
        EXPECT_TRUE(engine::zip::extract(archive, target()).ok);
        engine::settings::unset(c.setting);
    }
}

// An archive that claims tiny sizes is measured by what it really unpacks to.
TEST_F(ZipExtract, CountsRealBytesWhenTheHeadersLie) {
    write_zip(archive, {{"bomb.bin", std::string(200000, 'z')}});
    std::string bytes = read_text(archive);
    // Overwrites four bytes with a little-endian 1, counted from the start of the signature. With
    // one entry in the archive there is one header of each kind to patch.
    auto claim_one_byte = [&](const std::string& signature, std::size_t size_offset) {
        auto at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at + size_offset, 4, std::string("\x01\x00\x00\x00", 4));
    };
    claim_one_byte(std::string("PK\x03\x04", 4), 22);  // local header: uncompressed size
    claim_one_byte(std::string("PK\x01\x02", 4), 24);  // central directory: uncompressed size
    write_text(archive, bytes);
    // The claimed 1 byte is far below this limit and the real 200000 bytes are twice it, so only
    // counting while unpacking can refuse the archive.
    engine::settings::set("zip.max_total_bytes", "100000");

    auto result = engine::zip::extract(archive, target());

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "it unpacks to more than zip.max_total_bytes (100000 bytes)");
    EXPECT_FALSE(fs::exists(root / "data"));
}

}  // namespace
