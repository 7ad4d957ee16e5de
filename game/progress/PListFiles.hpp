#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A whole-file read that may finish later: a routine waits for it with co_await (is_done is polled once
// per frame). Copies share one result.
class PListFileRead {
public:
    PListFileRead();

    bool is_done() const;
    bool succeeded() const;            // done and the bytes arrived
    const std::string& bytes() const;  // empty until succeeded

    // Called once by whoever produces the result, on the main thread.
    void finish(std::string bytes);
    void fail();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The file side of the data files: reading a document from a local path or a packaged-asset URL, and
// replacing a file so that an interrupted or failed write leaves the previous one whole.
class PListFiles {
public:
    // A path with "://" in it is a URL (the packaged asset folder can be one).
    static bool isWebPath(std::string_view path);

    // Reads the whole file at path. A local file is read at once, so the result is already done;
    // a URL goes through startWebRead.
    static PListFileRead read(const std::string& path);

    // The URL branch of read. It does not reach the web layer yet: it fails at once with a log line.
    static PListFileRead startWebRead(const std::string& url);

    // Reads a local file synchronously. A missing file logs "File doesn't exist: " + path; any other
    // failure logs the reason. Both give nullopt.
    static std::optional<std::string> readLocalFile(const std::string& path);

    // Replaces the file at path with bytes (see engine::ReplacingFile).
    static bool writeFileReplacing(const std::string& path, std::string_view bytes);
};
