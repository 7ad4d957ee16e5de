#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Files on the local disk: whole-file reads and replacement that a crash cannot half-do.
namespace engine {

// The whole content of a file, or nothing when it is missing, is not a regular file (a folder in its
// place) or cannot be read; why, when given, then says which in words ("it does not exist", "it is a
// folder", the system's reason).
std::optional<std::string> read_file(const std::filesystem::path& path, std::string* why = nullptr);

// Removes the temporary files that interrupted replacements of file left beside it (the hidden
// "." + name + ".XXXXXX" files that ReplacingFile makes); returns how many went.
int remove_stale_temporaries(const std::filesystem::path& file);

// A file descriptor closed when it goes out of scope.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release();

private:
    int fd_;
};

// A file being replaced: the new content goes to a temporary file in the same folder (made when
// missing), and commit() flushes it to the disk and renames it over the old file. Until a commit
// succeeds the old file is untouched; a replacement that is not committed leaves nothing behind.
// The first failure is logged as "Could not save " + path + ": " + the reason.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool ok() const { return error_ == 0; }
    // Appends bytes; after a failure it does nothing and returns false.
    bool write(std::string_view bytes);
    bool commit();

    // Makes the next commit stop after the data is on the disk and before the rename, as a crash at
    // that moment would (tests of what survives a crash).
    static void fail_next_commit_before_rename();

private:
    bool fail(int error);

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    long long written_ = 0;
};

// Replaces the file at path with bytes through a ReplacingFile.
bool write_file_replacing(const std::string& path, std::string_view bytes);

}  // namespace engine
