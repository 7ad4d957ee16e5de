/*
 * Fetches a zip archive named after the application's identifier and unpacks it into a folder
 * under the persistent data path. Awake claims the shared instance and works out the paths;
 * enabling then either asks the update manager for its day check, when the archive is already on
 * disk, or starts a download. The download routine waits, requests, saves and unpacks, and on
 * failure starts a successor with a delay. The archive's final file name marks a complete
 * unpacking, and both this component and CPPlugin test for it.
 */
#include "game/services/CPPluginInitializer.hpp"

#include "game/core/SceneInstance.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/packages/zip/ZipArchive.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Web.hpp"
#include "game/core/extensions/NumberFormat.hpp"
#include "game/core/DayUpdateCheck.hpp"

ENGINE_COMPONENT(CPPluginInitializer)

namespace fs = std::filesystem;

void CPPluginInitializer::describe(engine::Fields& f) {
    f("updateManager", updateManager);
    f("bundleID", bundleID);
    f("downloadDirectoryPath", downloadDirectoryPath);
    f("fileToDownLoadPath", fileToDownLoadPath);
    f("downloadedFilePath", downloadedFilePath);
    f("loadInSequence", loadInSequence);
    f("everyHideNewImage", everyHideNewImage);
    f("timeToRecheckInSecondsIfDownloadFails", timeToRecheckInSecondsIfDownloadFails);
    f("downloadedSuccessfully", downloadedSuccessfully);
    f.message("DeleteAndRedownload", [this] { DeleteAndRedownload(); });
}

namespace {
const engine::settings::Text base_url_setting("crosspromo.base_url", "https://robocity.example/crosspromo",
                                              "where the cross-promotion archive is served (as "
                                              "base_url/app.identifier.zip)");
}  // namespace

std::string CPPluginInitializer::BaseUrl() { return base_url_setting.get(); }

void CPPluginInitializer::awake() {
    bundleID = engine::app::identifier();
    // Without an identifier there is no archive name, so the component returns before claiming the
    // shared instance.
    if (bundleID.empty()) {
        engine::log::warning("Please provice bundle id");
        return;
    }
    updateManager = get_component<DayUpdateCheck>();
    // The copy in a reloaded menu scene removes itself: the first one keeps the folder.
    if (!scene_instance::first_wins_unique_persistent(instance.get(), this)) return;
    InitiaLizeDirectories();
}

void CPPluginInitializer::on_enable() {
    // Only the folder and paths are prepared in this case; no download is started.
    if (bundleID.empty()) {
        InitiaLizeDirectories();
        return;
    }
    if (instance.get().get() != this) return;  // a copy on its way out
    InitiaLizeDirectories();
    std::error_code ec;
    // An archive from an earlier run is kept, and whether it is due for renewal is left to the
    // update manager.
    if (fs::exists(downloadedFilePath, ec)) {
        if (updateManager) {
            updateManager->CheckForDayUpdate();
        } else {
            engine::log::warning("CPPluginInitializer: no UpdateManager on " + game_object()->name());
        }
    } else {
        StartDownload(0);
    }
}

// Sets all three paths from the identifier and can be called repeatedly, since creating an
// existing folder is no error. For "com.example.game" the request goes to
// <base_url>/com.example.game.zip and the file is "com.example.game.zip" in the folder. The folder
// path keeps its trailing slash because file names are appended directly.
void CPPluginInitializer::InitiaLizeDirectories() {
    downloadDirectoryPath = engine::paths::persistent_data().string() + "/CP Plugin/";
    std::error_code ec;
    fs::create_directories(downloadDirectoryPath, ec);
    if (ec) engine::log::error("CP Plugin: cannot create " + downloadDirectoryPath + ": " + ec.message());
    fileToDownLoadPath = BaseUrl() + "/" + bundleID + ".zip";
    downloadedFilePath = downloadDirectoryPath + bundleID + ".zip";
}

void CPPluginInitializer::StartDownload(float loadTime) {
    // One download at a time: a new one replaces a retry still waiting.
    if (download_.running() && download_.task()->owner == this) stop_routine(download_);
    download_ = start_routine(DownloadAndSaveZip(loadTime));
}

// One attempt per routine: loadTime is the wait in seconds before the request, 0 for a fresh start
// and the recheck time for a retry. Attempts go on until one succeeds.
engine::Routine CPPluginInitializer::DownloadAndSaveZip(float loadTime) {
    co_await engine::wait_seconds(loadTime);
    engine::log::info("************* CP Plugin: Downloading");
    auto request = engine::web::get(fileToDownLoadPath);
    co_await request;
    bool saved = false;
    if (!request->ok()) {
        engine::log::error(request->error());
    } else {
        engine::log::info("************* CP Plugin: Download Complete");
        saved = SaveAndUnpack(request->body());
    }
    if (!saved) {
        float delay = timeToRecheckInSecondsIfDownloadFails;
        // Started directly and not through StartDownload, which would stop download_, the routine
        // now running. The handle then refers to the waiting retry, so StartDownload can still
        // replace it.
        download_ = start_routine(DownloadAndSaveZip(delay));
        engine::log::info(
            "************* CP Plugin: Retrying in " +
            VantaTechnologyLibrary::Extensions::format_real(
                delay, "", VantaTechnologyLibrary::Extensions::NumberFormat::invariant(), true) +
            " seconds");
        co_return;
    }
    downloadedSuccessfully = true;
}

bool CPPluginInitializer::SaveAndUnpack(const std::string& bytes) {
    const fs::path archive = downloadedFilePath;
    // Kept beside the final file, so the closing rename stays within one folder and moves no data.
    const fs::path partial = downloadedFilePath + ".part";
    std::error_code ec;
    // Repeated here because the folder may have been deleted since the paths were set. A failure
    // shows up below, when the file cannot be written.
    fs::create_directories(downloadDirectoryPath, ec);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because buffered bytes may reach the disk only now and a full
        // disk would otherwise go unnoticed. It also releases the file before it is unpacked.
        out.close();
        if (!out) {
            engine::log::error("************* CP Plugin: Could not save " + partial.string());
            fs::remove(partial, ec);
            return false;
        }
    }
    // Unpacked under the partial name: if this fails or the application is stopped halfway, a
    // first download leaves no final archive and the next enabling downloads again.
    engine::zip::ExtractResult unpacked = engine::zip::extract(partial, downloadDirectoryPath);
    if (!unpacked.ok) {
        engine::log::error("************* CP Plugin: Could not unpack the archive: " + unpacked.error);
        fs::remove(partial, ec);
        return false;
    }
    // The last step, since the new name tells the other code that the images are in place.
    fs::rename(partial, archive, ec);
    if (ec) {
        engine::log::error("************* CP Plugin: Could not save " + archive.string() + ": " +
                           ec.message());
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

// The folder is emptied, old images included, only when a finished archive exists; the download
// starts in either case.
void CPPluginInitializer::DeleteAndRedownload() {
    std::error_code ec;
    if (fs::exists(downloadedFilePath, ec)) {
        fs::remove_all(downloadDirectoryPath, ec);
        if (ec) engine::log::error("CP Plugin: cannot delete " + downloadDirectoryPath + ": " + ec.message());
        // Creates the folder again after its removal.
        InitiaLizeDirectories();
    }
    // No wait, and a retry still pending is replaced.
    StartDownload(0);
}
