/*
 * Reads whole files, and replaces files so that the target holds either its old content or the
 * new. A replacement runs through one ReplacingFile: the constructor makes a hidden temporary file
 * in the target's folder, write() appends to it, and commit() flushes, closes and renames it, in
 * that order. The first error is kept in error_, after which write() and commit() only return
 * false. The destructor removes a temporary file that was not committed; those left by a killed
 * process are found later by the pattern of their names.
 */
#include "engine/storage/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
namespace {

std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Used up by the next commit() that gets as far as the rename, whichever file it belongs to; the
// reset callback disarms it if no commit did.
bool g_fail_before_rename = false;
[[maybe_unused]] const bool reset_registered = [] {
    statics::on_reset([] { g_fail_before_rename = false; });
    return true;
}();

// One write() may take fewer bytes than asked, so the loop drops what was taken and goes on: 10
// bytes with 4 accepted leave 6 for the next round. A call interrupted by a signal is repeated.
bool write_all(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// So that the rename itself survives a power cut; a folder that cannot be synced is not an error.
void sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& path, std::string* why) {
    auto failed = [why](std::string what) -> std::optional<std::string> {
        if (why) *why = std::move(what);
        return std::nullopt;
    };
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return failed(errno == ENOENT ? "it does not exist" : reason(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failed(reason(errno));
    if (S_ISDIR(info.st_mode)) return failed("it is a folder");
    if (!S_ISREG(info.st_mode)) return failed("it is not a regular file");
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    // Only a read() of 0 marks the end, so a full buffer must grow first: asking for 0 bytes would
    // return 0 as well. A file of 100 bytes fills the buffer, grows it to 4196, reads 0 and is cut
    // back to 100.
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file grew since fstat
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failed(reason(errno));
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

namespace {
// ".prefs.json.a1B2c3": the hidden name mkstemp completes from the template below.
bool is_temporary_of(const std::string& candidate, const std::string& name) {
    constexpr size_t kSuffix = 7;  // "." and six characters
    // For "prefs.json" the length must be 1 + 10 + 7 = 18, which also keeps the indexes below
    // within the string.
    if (candidate.size() != 1 + name.size() + kSuffix || candidate[0] != '.') return false;
    if (candidate.compare(1, name.size(), name) != 0 || candidate[1 + name.size()] != '.') return false;
    for (size_t i = candidate.size() - 6; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}
}  // namespace

// A replacement still in progress has a name of the same pattern and would lose its temporary
// file, so call this before saving starts. A missing folder ends the loop at once and gives 0.
int remove_stale_temporaries(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!is_temporary_of(it->path().filename().string(), name)) continue;
        // Kept apart from ec, so that one entry that cannot be examined or removed does not end
        // the walk.
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        if (fs::remove(it->path(), kind)) ++removed;
    }
    if (removed > 0)
        log::info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                  " left beside " + file.string() + " by an interrupted save");
    return removed;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release() { return std::exchange(fd_, -1); }

void ReplacingFile::fail_next_commit_before_rename() { g_fail_before_rename = true; }

bool write_file_replacing(const std::string& path, std::string_view bytes) {
    ReplacingFile file(path);
    return file.write(bytes) && file.commit();
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    const fs::path target(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        fail(ec.value());
        return;
    }
    std::string hidden(".");
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    // The same folder means the same file system, which rename() needs; mkstemp then writes the
    // final name over the X's in place.
    temporary_ = (folder / hidden).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        // No file was made, so the destructor must have no name to unlink.
        temporary_.clear();
        fail(errno);
        return;
    }
    // mkstemp makes the file private to its owner; a saved game is an ordinary data file.
    ::fchmod(fd_, 0644);
}

// After a successful commit() both members are already cleared and nothing happens here.
ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool ReplacingFile::fail(int error) {
    if (error_ == 0) {
        // An error of 0 would leave ok() true, so it is turned into EIO.
        error_ = error != 0 ? error : EIO;
        log::error("Could not save " + path_ + ": " + reason(error_));
    }
    return false;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (!ok()) return false;
    int error = 0;
    if (!write_all(fd_, bytes, error)) return fail(error);
    // Start putting this block on the disk while the rest is being made, so that the flush in
    // commit() has less left to wait for. Only a hint: commit() still flushes everything.
    ::sync_file_range(fd_, written_, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
    written_ += static_cast<off_t>(bytes.size());
    return true;
}

bool ReplacingFile::commit() {
    if (!ok()) return false;
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on incomplete content.
    if (::fdatasync(fd_) != 0) return fail(errno);
    const int closed = ::close(fd_);
    // Cleared even when close() failed, so that the destructor does not close a number that may
    // since belong to another file.
    fd_ = -1;
    if (closed != 0) return fail(errno);
    if (g_fail_before_rename) {
        g_fail_before_rename = false;
        return fail(EINTR);  // the temporary file goes with this object, as after a real crash's clean-up
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return fail(errno);
    temporary_.clear();
    const std::filesystem::path target(path_);
    sync_folder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return true;
}

}  // namespace engine
