/*
 * Reads whole files from disk or by URL behind one result type. read picks the branch by the form
 * of the path: a local read comes back already finished, while a web read is finished later by its
 * callback. Both report through the state that all copies of a PListFileRead share, so callers can
 * wait for either in the same way.
 */
#include "game/progress/PListFiles.hpp"

#include "engine/storage/Files.hpp"
#include "engine/storage/Web.hpp"

#include "engine/core/Log.hpp"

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
    // Keeps the promise that bytes() is empty unless the read succeeded.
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
    std::string why;
    auto bytes = engine::read_file(path, &why);
    if (bytes) return bytes;
    // Compares the exact wording given by read_file; if that text changes, missing files get the
    // general message below.
    if (why == "it does not exist")
        engine::log::error("File doesn't exist: " + path);
    else
        engine::log::error("Could not read " + path + ": " + why);
    return std::nullopt;
}

bool PListFiles::writeFileReplacing(const std::string& path, std::string_view bytes) {
    return engine::write_file_replacing(path, bytes);
}
