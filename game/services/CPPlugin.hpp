#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
class Texture;
namespace ui {
class RawImage;
}
}  // namespace engine

class DayUpdateCheck;

// The cross-promotion button: shows one of the downloaded images (in turn or at random) and opens
// the store page of the game it shows. The image files are named after the promoted game's package
// identifier ("com.example.game.png").
//
// Settings:
//   crosspromo.store_page   the store page address, "{id}" standing for the package identifier
class CPPlugin : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<CPPlugin>> instance;

    engine::Ref<DayUpdateCheck> updateManager;  // the UpdateManager on the same object
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::ui::RawImage> adImage;
    std::vector<std::string> fileNames;
    int random = 0;
    bool filesLoadedAndReady = false;

    void InitializeImages();
    void GetFileNames();
    void LoadImage();
    std::shared_ptr<engine::Texture> LoadTexture(std::string FilePath);
    void OpenURL();
    void ShowAdButton();
    void HideAdButton();

    void awake() override;
    void on_enable() override;
    void describe(engine::Fields& f) override;

    // The package identifier an image file stands for ("x.y.z.png" -> "x.y.z"); empty when the name
    // is not one (only letters, digits, "." and "_"), so that it can never change the store address.
    static std::string PackageOf(const std::string& fileName);
    static std::string StorePage(const std::string& packageId);
};
