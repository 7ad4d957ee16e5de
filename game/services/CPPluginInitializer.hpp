#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

class DayUpdateCheck;

// Downloads the cross-promotion archive (named after our own package identifier) into
// "<persistent data>/CP Plugin/" and unpacks it there; the update manager refreshes it about weekly.
//
// Settings:
//   crosspromo.base_url   where the archives are served (the archive is <base_url>/<package identifier>.zip)
class CPPluginInitializer : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<CPPluginInitializer>> instance;

    engine::Ref<DayUpdateCheck> updateManager;  // the UpdateManager on the same object
    std::string bundleID;
    std::string downloadDirectoryPath;
    std::string fileToDownLoadPath;
    std::string downloadedFilePath;
    bool loadInSequence = false;
    bool everyHideNewImage = false;
    float timeToRecheckInSecondsIfDownloadFails = 60;
    bool downloadedSuccessfully = false;

    void InitiaLizeDirectories();
    engine::Routine DownloadAndSaveZip(float loadTime);
    void DeleteAndRedownload();

    void awake() override;
    void on_enable() override;
    void describe(engine::Fields& f) override;

    static std::string BaseUrl();

private:
    void StartDownload(float loadTime);
    // Writes the archive, unpacks it and only then gives it its final name, so an archive on disk
    // always means its images are there. False (logged) when any step fails.
    bool SaveAndUnpack(const std::string& bytes);

    engine::RoutineHandle download_;
};
