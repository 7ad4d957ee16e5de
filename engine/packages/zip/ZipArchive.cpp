/*
 * Unpacks a zip archive into a folder, writing the files elsewhere first so that a refused or
 * damaged archive does not leave half its files in the target. Extraction::run() drives the steps
 * in a fixed order: plan() checks the entries and works out the folders they need,
 * prepare_target() makes the target, unpack() writes into a Staging folder beside it, and
 * move_into_place() renames the results over. Each step returns an empty string on success or the
 * reason it failed, which fail() logs and returns after cleaning up. The later steps rely on the
 * paths plan() has normalised.
 */
#include "engine/packages/zip/ZipArchive.hpp"

#include "engine/storage/Files.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace engine::zip {
namespace {

constexpr long long default_max_entries = 10000;
constexpr long long default_max_total_bytes = 512LL * 1024 * 1024;
// The lower bound of 0 matters for both settings: the byte limit is cast to an unsigned type
// further down, where a negative value would turn into a huge one.
const settings::Integer max_entries_setting("zip.max_entries", default_max_entries, 0,
                                            std::numeric_limits<int>::max(),
                                            "most entries an archive may hold before it is refused");
const settings::Integer max_total_setting("zip.max_total_bytes", default_max_total_bytes, 0,
                                          std::numeric_limits<long long>::max(),
                                          "most bytes an archive may unpack to before it is refused");

// One checked entry. The index is what unpack() opens it by; relative is the path rebuilt from the
// name's parts, and the only one used for writing.
struct Entry {
    zip_uint64_t index = 0;
    std::string name;  // as stored, for messages
    fs::path relative;
    bool directory = false;
};

// Names come from a downloaded file: keep log lines readable whatever bytes they hold.
std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // char may be signed, and then the bytes of a UTF-8 letter would be negative, fall below
        // 0x20 and be escaped. An escape byte comes out as \x1b.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string shown(std::string_view text) { return "\"" + printable(text) + "\""; }

// For a failed zip_open, which leaves a code but no archive to ask. The text belongs to the error
// object, so it is copied before zip_error_fini releases it.
std::string libzip_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string libzip_text(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// Owns the libzip handle. It is discarded rather than closed, as there are no changes to write
// back, and nulling it lets run() close early without the destructor doing so again.
class OpenArchive {
public:
    explicit OpenArchive(zip_t* handle) : handle_(handle) {}
    ~OpenArchive() { close(); }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    zip_t* get() const { return handle_; }
    void close() {
        if (handle_) zip_discard(handle_);
        handle_ = nullptr;
    }

private:
    zip_t* handle_;
};

// Why a stored name may not be unpacked, or empty when it may. The checks run on the name as libzip
// decodes it to UTF-8 (what becomes the file name), and control characters are looked for in the stored
// bytes, since the old code page turns them into printable symbols. libzip itself replaces NUL bytes
// with spaces, so a NUL cannot cut a name short. Backslashes count as separators because archives made
// on Windows use them, and "..\evil" must not slip through as a plain name.
std::string check_name(std::string_view stored, std::string_view name, fs::path& relative, bool& directory) {
    if (name.empty()) return "it has no name";
    for (char c : stored) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "its name holds a control character";
    }
    if (name.front() == '/' || name.front() == '\\') return "its path is absolute";
    // A trailing separator is how a zip marks a folder; check_type() can still set this from the
    // mode, but does not clear it.
    directory = name.back() == '/' || name.back() == '\\';
    relative.clear();
    std::size_t start = 0;
    // Rebuilds the path part by part, dropping empty parts and ".": "a//./b\c" becomes a/b/c. The
    // <= lets a name ending in a separator run one last round with an empty part, after which
    // start is past the end.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b", so no path has to be resolved
        // to judge it.
        if (part == "..") return "its path climbs out with \"..\"";
        if (!part.empty() && part != ".") relative /= fs::path(std::string(part));
        start = end + 1;
    }
    // A name such as "." leaves nothing to write to. "./" is let through as a folder, and plan()
    // skips it.
    if (relative.empty() && !directory) return "it has no file name";
    return {};
}

// Only plain files and folders are unpacked; links and device nodes are what an attack would use. The
// Unix mode sits in the upper half of the attributes; it is read whatever system the archive names, since
// some Windows tools store links that way too, and the other systems leave those bits zero.
std::string check_type(zip_t* archive, zip_uint64_t index, bool& directory) {
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes) != 0)
        return "its attributes cannot be read";
    // For example attributes 0xA1FF0000 shift down to 0xA1FF, whose type bits 0xA000 mean a
    // symbolic link. A type of zero means no Unix mode was stored, and the name alone decides.
    const mode_t type = (attributes >> 16) & S_IFMT;
    if (type == S_IFLNK) return "it is a symbolic link";
    if (type == S_IFDIR) directory = true;
    if (type != 0 && type != S_IFREG && type != S_IFDIR) return "it is a special file";
    return {};
}

using Fd = UniqueFd;

// write() may take fewer bytes than offered or be interrupted by a signal, so it goes on from
// where it got to. On false, errno tells why.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string errno_text() { return std::strerror(errno); }

// A fresh folder of our own beside the target, on the same file system so that moving is a rename.
class Staging {
public:
    explicit Staging(const fs::path& target) {
        // Shared by all instances and atomic, so two extractions in one process get different
        // numbers, while the process id keeps processes apart. Target /data/maps gives a name like
        // /data/.maps.unpacking-812-0.
        static std::atomic<unsigned> counter{0};
        const std::string base =
            "." + target.filename().string() + ".unpacking-" + std::to_string(::getpid());
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = target.parent_path() / (base + "-" + std::to_string(counter++));
            std::error_code ec;
            // False without an error means the folder is already there, perhaps left by an earlier
            // process with the same id, so the next number is tried. A real error would most
            // likely repeat, so it ends the search.
            if (fs::create_directory(candidate, ec)) {
                root_ = candidate;
                return;
            }
            if (ec) {
                error_ = ec.message();
                return;
            }
        }
        error_ = "no free name for a temporary folder";
    }
    // Takes the parked originals with it, so after a failed move they must have been put back
    // before this runs.
    ~Staging() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    bool ok() const { return !root_.empty(); }
    const std::string& error() const { return error_; }
    // Unpacked and parked files get separate folders, so an entry that happens to be called
    // "replaced" cannot collide with the parked ones.
    fs::path files() const { return root_ / "files"; }
    fs::path replaced() const { return root_ / "replaced"; }

private:
    fs::path root_;
    std::string error_;
};

// The settings are read into this once at the start of run(), so a change half-way cannot make
// plan() and copy() work to different limits.
struct Limits {
    long long max_entries = default_max_entries;
    long long max_total_bytes = default_max_total_bytes;
};

// The state of a single extraction. Lists and byte count grow as the steps run and are not reset,
// so an object is good for one run().
class Extraction {
public:
    Extraction(fs::path archive, fs::path target)
        : archive_(std::move(archive)), target_(std::move(target)) {}

    ExtractResult run() {
        ExtractResult result;
        limits_.max_entries = max_entries_setting.get();
        limits_.max_total_bytes = max_total_setting.get();

        int code = 0;
        OpenArchive archive(zip_open(archive_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (!archive.get()) return fail("it is not a readable zip archive (" + libzip_text(code) + ")");
        // Comes before prepare_target(), so an archive refused here leaves the file system as it
        // was.
        if (std::string error = plan(archive.get()); !error.empty()) return fail(error);
        if (std::string error = prepare_target(); !error.empty()) return fail(error);

        // Built only now because its name and place derive from target_, which prepare_target()
        // has just made absolute and freed of a trailing slash.
        const Staging& staging = staging_.emplace(target_);
        if (!staging.ok())
            return fail("cannot make a temporary folder beside the target: " + staging.error());
        for (const Entry& entry : entries_) {
            if (std::string error = unpack(archive.get(), entry, staging.files()); !error.empty())
                return fail(error);
        }
        archive.close();
        if (std::string error = move_into_place(staging); !error.empty()) return fail(error);
        // Deletes the parked originals, which are needed only until every file is in place.
        staging_.reset();

        for (const Entry& entry : entries_)
            if (!entry.directory) result.files.push_back(target_ / entry.relative);
        result.ok = true;
        const std::size_t count = result.files.size();
        log::info("zip: extracted " + std::to_string(count) + (count == 1 ? " file" : " files") + " from " +
                  shown(archive_.string()) + " into " + shown(target_.string()));
        return result;
    }

    // Also called from extract() when run() throws, so it has to cope with any stage: staging_ may
    // be empty and created_target_ may hold nothing.
    ExtractResult fail(const std::string& reason) {
        staging_.reset();  // first, so that the folders made for the target are empty again
        remove_created_target();
        log::error("zip: could not extract " + shown(archive_.string()) + " into " + shown(target_.string()) +
                   ": " + reason);
        ExtractResult result;
        result.error = reason;
        return result;
    }

private:
    // Checks every entry before anything is written, so that one bad entry refuses the whole archive.
    std::string plan(zip_t* archive) {
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        if (count < 0) return "its entries cannot be listed";
        if (count > limits_.max_entries)
            return "it has " + std::to_string(count) + " entries, more than zip.max_entries (" +
                   std::to_string(limits_.max_entries) + ")";

        // Both sets hold normalised paths, so "a//b" and "a/b" count as the same file.
        std::set<fs::path> files;
        std::set<fs::path> folders;
        // The headers can lie in both directions; their sizes only refuse early what would fail anyway.
        const auto limit = static_cast<zip_uint64_t>(limits_.max_total_bytes);
        zip_uint64_t declared = 0;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
                return "entry " + std::to_string(i) + " cannot be read (" + libzip_text(archive) + ")";
            // stat.name is already converted to UTF-8; this asks for the bytes as stored, which
            // check_name() searches for control characters.
            const char* raw = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
            const std::string stored = raw ? raw : "";
            Entry entry{i, stat.name, {}, false};
            std::string why = check_name(stored, entry.name, entry.relative, entry.directory);
            if (why.empty()) why = check_type(archive, i, entry.directory);
            if (!why.empty()) {
                const bool controls = printable(stored) != stored;  // show those bytes, not their symbols
                return "entry " + shown(controls ? stored : entry.name) + " is refused: " + why;
            }
            if (entry.relative.empty()) continue;  // "./": the target folder itself

            if (entry.directory) {
                // Catches a folder named after a file; the other order is caught below, because
                // "a/b" puts "a" among the folders before a file "a" arrives. A folder listed
                // twice is harmless and passes.
                if (files.count(entry.relative))
                    return "entry " + shown(entry.name) + " is both a file and a folder";
            } else {
                if (folders.count(entry.relative))
                    return "entry " + shown(entry.name) + " is both a file and a folder";
                if (!files.insert(entry.relative).second)
                    return "entry " + shown(entry.name) + " appears twice";
                if (stat.valid & ZIP_STAT_SIZE) {
                    // declared never exceeds limit, so the subtraction cannot wrap, while adding
                    // first could. With a limit of 100 and 70 declared, a size of 40 is refused
                    // because it is more than 30.
                    if (stat.size > limit - declared) return over_size_limit();  // no overflow either
                    declared += stat.size;
                }
            }
            // Archives need not list their folders, so they are derived from each path. For
            // "a/b/c.txt" the chain is a/b, a; walking it backwards records a before a/b, and the
            // set keeps each from being recorded twice.
            fs::path folder = entry.directory ? entry.relative : entry.relative.parent_path();
            std::vector<fs::path> chain;
            for (; !folder.empty(); folder = folder.parent_path()) chain.push_back(folder);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (files.count(*it)) return "entry " + shown(entry.name) + " is inside a file";
                if (folders.insert(*it).second) folders_in_order_.push_back(*it);
            }
            entries_.push_back(std::move(entry));
        }
        return {};
    }

    std::string over_size_limit() const {
        return "it unpacks to more than zip.max_total_bytes (" + std::to_string(limits_.max_total_bytes) +
               " bytes)";
    }

    std::string prepare_target() {
        std::error_code ec;
        target_ = fs::absolute(target_, ec);
        if (ec) return "the target folder cannot be resolved: " + ec.message();
        if (!target_.has_filename()) target_ = target_.parent_path();  // "folder/" names the folder
        // Notes each missing folder from the target upwards, so that a failure removes only what
        // this run made. With just /data there, /data/x/y records /data/x/y, then /data/x.
        // symlink_status does not follow links, so a dangling link counts as existing and is not
        // taken for ours. The root is its own parent, hence the break.
        for (fs::path p = target_; !p.empty() && !fs::exists(fs::symlink_status(p, ec));
             p = p.parent_path()) {
            created_target_.push_back(p);
            if (p == p.parent_path()) break;
        }
        fs::create_directories(target_, ec);
        if (ec || !fs::is_directory(target_, ec)) return "the target folder cannot be made: " + ec.message();
        return {};
    }

    void remove_created_target() {
        std::error_code ec;
        // Errors are ignored, as fail() already has a reason to report. A folder that something
        // else has put files into is not empty and stays.
        for (const fs::path& p : created_target_) fs::remove(p, ec);  // deepest first; only while empty
        created_target_.clear();
    }

    std::string unpack(zip_t* archive, const Entry& entry, const fs::path& root) {
        const fs::path destination = root / entry.relative;
        std::error_code ec;
        // Parents are made here as well, since the archive may have no entry for them or list them
        // later.
        fs::create_directories(entry.directory ? destination : destination.parent_path(), ec);
        if (ec) return "writing " + shown(destination.string()) + " failed: " + ec.message();
        if (entry.directory) return {};

        zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
        if (!file) return "entry " + shown(entry.name) + " cannot be read (" + libzip_text(archive) + ")";
        std::string error = copy(file, entry, destination);
        zip_fclose(file);
        return error;
    }

    // Counts the bytes that really come out of the decompressor: the sizes in the headers are the
    // archive's own claim.
    std::string copy(zip_file_t* file, const Entry& entry, const fs::path& destination) {
        // O_EXCL makes the open fail if the path exists. That also covers names plan() sees as
        // different but the file system does not, such as "A" and "a" where case is ignored.
        // Permissions come from 0666 and the umask, not from the archive.
        Fd out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (out.get() < 0) return "writing " + shown(destination.string()) + " failed: " + errno_text();
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            // Read until 0 instead of up to the declared size, so libzip reaches the end of the
            // data, where it compares the checksum and reports a mismatch as an error.
            zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            if (n < 0)
                return "entry " + shown(entry.name) + " is damaged (" +
                       zip_error_strerror(zip_file_get_error(file)) + ")";
            if (n == 0) break;
            total_bytes_ += static_cast<zip_uint64_t>(n);
            // The count runs over all entries, not this one alone, and is checked before the
            // write, so the staged files never hold more than the limit.
            if (total_bytes_ > static_cast<zip_uint64_t>(limits_.max_total_bytes)) return over_size_limit();
            if (!write_all(out.get(), buffer.data(), static_cast<std::size_t>(n)))
                return "writing " + shown(destination.string()) + " failed: " + errno_text();
        }
        // Closed by hand because some file systems report a failed write only now, and the
        // destructor could not pass that on. release() keeps it from closing the descriptor a
        // second time.
        if (::close(out.release()) != 0)
            return "writing " + shown(destination.string()) + " failed: " + errno_text();
        return {};
    }

    // Everything is unpacked; now the folders are made and the files renamed into the target. Files that
    // are replaced are parked in the staging folder first, so a failure half-way puts them back.
    std::string move_into_place(const Staging& staging) {
        std::error_code ec;
        // These two loops only look, so a conflict found here needs no undo. A link in place of a
        // folder is refused because files renamed through it would land wherever it points.
        for (const fs::path& folder : folders_in_order_) {
            auto status = fs::symlink_status(target_ / folder, ec);
            if (fs::is_symlink(status))
                return shown(folder.string()) + " is a symbolic link in the target folder";
            if (fs::exists(status) && !fs::is_directory(status))
                return shown(folder.string()) + " is a file in the target folder, the archive needs a folder";
        }
        for (const Entry& entry : entries_) {
            if (!entry.directory && fs::is_directory(fs::symlink_status(target_ / entry.relative, ec)))
                return shown(entry.relative.string()) +
                       " is a folder in the target folder, the archive has a file";
        }

        std::vector<fs::path> made_folders;
        std::vector<fs::path> placed;
        std::vector<std::pair<fs::path, fs::path>> parked;  // original place, parked copy
        // Works backwards: new files go first, then the originals return to their places, and last
        // the new folders, deepest first, since a folder can only be removed once empty.
        auto undo = [&] {
            std::error_code ignored;
            for (auto it = placed.rbegin(); it != placed.rend(); ++it) fs::remove(*it, ignored);
            for (auto it = parked.rbegin(); it != parked.rend(); ++it)
                fs::rename(it->second, it->first, ignored);
            for (auto it = made_folders.rbegin(); it != made_folders.rend(); ++it) fs::remove(*it, ignored);
        };

        for (const fs::path& folder : folders_in_order_) {
            const fs::path path = target_ / folder;
            // Returns false without an error for a folder that was already there, so undo() does
            // not try to remove it.
            if (fs::create_directory(path, ec)) made_folders.push_back(path);
            if (ec) {
                undo();
                return "making folder " + shown(path.string()) + " failed: " + ec.message();
            }
        }
        fs::create_directory(staging.replaced(), ec);
        for (const Entry& entry : entries_) {
            if (entry.directory) continue;
            const fs::path destination = target_ / entry.relative;
            if (fs::exists(fs::symlink_status(destination, ec))) {
                // Numbered names need no subfolders and keep files with the same name from
                // different folders apart.
                fs::path park = staging.replaced() / std::to_string(parked.size());
                fs::rename(destination, park, ec);
                if (ec) {
                    undo();
                    return "replacing " + shown(destination.string()) + " failed: " + ec.message();
                }
                // Recorded only once the rename has worked, and before the new file moves in: if
                // that move fails, undo() already knows to put this one back.
                parked.emplace_back(destination, park);
            }
            fs::rename(staging.files() / entry.relative, destination, ec);
            if (ec) {
                undo();
                return "moving " + shown(destination.string()) + " into place failed: " + ec.message();
            }
            placed.push_back(destination);
        }
        return {};
    }

    fs::path archive_;
    // As the caller gave it until prepare_target() makes it absolute; the paths in the result are
    // built from it.
    fs::path target_;
    Limits limits_;
    std::vector<Entry> entries_;
    std::vector<fs::path> folders_in_order_;  // every folder the entries need, parents first
    std::vector<fs::path> created_target_;    // target folders that did not exist, deepest first
    // Bytes decompressed so far over all entries, compared with max_total_bytes.
    zip_uint64_t total_bytes_ = 0;
    // Optional so that run() can create it late, and both run() and fail() can delete the folder
    // at a chosen moment.
    std::optional<Staging> staging_;
};

}  // namespace

// The extraction lives outside the try so that its state survives an exception, such as running
// out of memory, and fail() can still clean up; the caller gets a failed result instead of the
// exception.
ExtractResult extract(const fs::path& archive, const fs::path& target) {
    Extraction extraction(archive, target);
    try {
        return extraction.run();
    } catch (const std::exception& e) {
        return extraction.fail(e.what());
    }
}

}  // namespace engine::zip
