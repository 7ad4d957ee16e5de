#include "game/progress/PListFiles.hpp"

#include "engine/storage/Web.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"

namespace {

std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

struct PListFileRead::State {
    bool done = false;
    bool ok = false;
    std::string bytes;
};

PListFileRead::PListFileRead() : state_(std::make_shared<State>()) {}

bool PListFileRead::is_done() const {
    return state_->done;
}
bool PListFileRead::succeeded() const {
    return state_->done && state_->ok;
}
const std::string& PListFileRead::bytes() const {
    return state_->bytes;
}

void PListFileRead::finish(std::string bytes) {
    state_->bytes = std::move(bytes);
    state_->ok = true;
    state_->done = true;
}

void PListFileRead::fail() {
    state_->bytes.clear();
    state_->ok = false;
    state_->done = true;
}

bool PListFiles::isWebPath(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

PListFileRead PListFiles::read(const std::string& path) {
    if (isWebPath(path)) return startWebRead(path);
    PListFileRead result;
    if (auto bytes = readLocalFile(path))
        result.finish(std::move(*bytes));
    else
        result.fail();
    return result;
}

PListFileRead PListFiles::startWebRead(const std::string& url) {
    PListFileRead result;
    // The completion runs on the main thread between frames; the web layer keeps the request alive.
    engine::web::get(url, [result](const engine::web::Response& response) mutable {
        if (response.ok)
            result.finish(response.body);
        else
            result.fail();  // the web layer has logged why
    });
    return result;
}

std::optional<std::string> PListFiles::readLocalFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT)
            engine::log::error("File doesn't exist: " + path);
        else
            engine::log::error("Could not open " + path + ": " + reason(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log::error("Could not read " + path + ": not a regular file");
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file grew since fstat
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            engine::log::error("Could not read " + path + ": " + reason(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

bool PListFiles::writeFileReplacing(const std::string& path, std::string_view bytes) {
    PListReplacingFile file(path);
    return file.write(bytes) && file.commit();
}

PListReplacingFile::PListReplacingFile(std::string path) : path_(std::move(path)) {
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
    temporary_ = (folder / hidden).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        fail(errno);
        return;
    }
    // mkstemp makes the file private to its owner; a saved game is an ordinary data file.
    ::fchmod(fd_, 0644);
}

PListReplacingFile::~PListReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool PListReplacingFile::fail(int error) {
    if (error_ == 0) {
        error_ = error != 0 ? error : EIO;
        engine::log::error("Could not save " + path_ + ": " + reason(error_));
    }
    return false;
}

bool PListReplacingFile::write(std::string_view bytes) {
    if (!ok()) return false;
    int error = 0;
    if (!write_all(fd_, bytes, error)) return fail(error);
    // Start putting this block on the disk while the rest is being made, so that the flush in
    // commit() has less left to wait for. Only a hint: commit() still flushes everything.
    ::sync_file_range(fd_, written_, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
    written_ += static_cast<off_t>(bytes.size());
    return true;
}

bool PListReplacingFile::commit() {
    if (!ok()) return false;
    if (::fdatasync(fd_) != 0) return fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail(errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return fail(errno);
    temporary_.clear();
    const std::filesystem::path target(path_);
    sync_folder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return true;
}
