/*
 * Picks one downloaded image for a promotion button and opens the store page derived from that
 * image's file name. Enabling checks that the initializer has its archive, lists the usable files,
 * chooses an index and loads the texture; only then does filesLoadedAndReady allow the button to
 * be shown or hidden. The index in random ties the picture to the link, so it and fileNames have
 * to change together. Hiding the button can start the same selection again for a new image.
 */
#include "game/services/CPPlugin.hpp"

#include "game/core/SceneInstance.hpp"

#include <system_error>

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/media/Texture.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/DayUpdateCheck.hpp"
#include "game/services/CPPluginInitializer.hpp"

ENGINE_COMPONENT(CPPlugin)

namespace fs = std::filesystem;

namespace {
// The size test refuses a bare ".png", which would leave an empty identifier. Both extensions are
// four characters long, which PackageOf relies on when it cuts them off; the match is
// case-sensitive, so "a.PNG" is not taken.
bool is_image_name(const std::string& name) {
    auto ends_with = [&](const char* ext) { return name.size() > 4 && name.ends_with(ext); };
    return ends_with(".png") || ends_with(".jpg");
}
}  // namespace

void CPPlugin::describe(engine::Fields& f) {
    f("updateManager", updateManager);
    f("adButton", adButton);
    f("adImage", adImage);
    f("fileNames", fileNames);
    f("random", random);
    f("filesLoadedAndReady", filesLoadedAndReady);
    f.message("OpenURL", [this] { OpenURL(); });
    f.message("ShowAdButton", [this] { ShowAdButton(); });
    f.message("HideAdButton", [this] { HideAdButton(); });
}

void CPPlugin::awake() {
    if (!scene_instance::first_wins_unique(instance.get(), this)) return;
    updateManager = get_component<DayUpdateCheck>();
    if (transform()->child_count() == 0) {
        engine::log::warning("CPPlugin: " + game_object()->name() + " has no button child");
        return;
    }
    // The button has to be the first child. It starts hidden and stays so until ShowAdButton is
    // called with an image ready.
    adButton = transform()->get_child(0)->game_object();
    adButton->set_active(false);
}

void CPPlugin::on_enable() {
    if (instance.get().get() != this) return;  // a copy on its way out
    CPPluginInitializer* initializer = CPPluginInitializer::instance.get().get();
    std::error_code ec;
    // The flag covers a download finished in this run, the file one from an earlier run. The
    // archive gets its final name only after unpacking, so its presence means the images can be
    // listed.
    if (initializer &&
        (initializer->downloadedSuccessfully || fs::exists(initializer->downloadedFilePath, ec))) {
        InitializeImages();
    } else {
        engine::log::error("CP Plugin Not Initialized");
    }
}

// Rebuilds the list before choosing, so the index always belongs to the files just found.
void CPPlugin::InitializeImages() {
    GetFileNames();
    CPPluginInitializer* initializer = CPPluginInitializer::instance.get().get();
    int count = static_cast<int>(fileNames.size());
    int index = 0;
    if (initializer && initializer->loadInSequence) {
        // One past the last index used, wrapping at the end: with 3 files a stored 1 gives 2, and
        // a stored 2 gives 3, which becomes 0. With no files the result is 0 as well.
        index = engine::prefs::get_int(PrefKeys::adImageLoadSequence, 0) + 1;
        if (index >= count) index = 0;
    } else if (count > 0) {
        index = engine::random::range(0, count);
    }
    random = index;
    // Stored in random mode too, so a later switch to sequence goes on from the last image chosen.
    engine::prefs::set_int(PrefKeys::adImageLoadSequence, random);
    LoadImage();
}

// Lists the folder anew in the order the file system gives, which is not sorted. The archive
// itself and a ".part" file lie in the same folder and are passed over by the image name test.
void CPPlugin::GetFileNames() {
    engine::log::info("************* CP Plugin: Getting File Names");
    fileNames.clear();
    CPPluginInitializer* initializer = CPPluginInitializer::instance.get().get();
    if (!initializer) return;
    std::error_code ec;
    fs::directory_iterator it(initializer->downloadDirectoryPath, ec);
    if (ec) {
        engine::log::warning("CP Plugin: cannot list " + initializer->downloadDirectoryPath + ": " +
                             ec.message());
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !is_image_name(name)) continue;
        // A name without a valid identifier could be shown but not opened, so it is left out here.
        if (PackageOf(name).empty()) {
            engine::log::warning("****** CP Plugin: Skipped File: " + name + " (not a package name)");
            continue;
        }
        fileNames.push_back(name);
        engine::log::info("****** CP Plugin: Loaded File: " + name);
    }
}

void CPPlugin::LoadImage() {
    // Leaves filesLoadedAndReady as it was, so a first run without images keeps the button hidden.
    if (fileNames.empty()) return;
    engine::log::info("Loading Images");
    CPPluginInitializer* initializer = CPPluginInitializer::instance.get().get();
    std::string folder = initializer ? initializer->downloadDirectoryPath : std::string();
    auto texture = LoadTexture(folder + "/" + fileNames[random]);
    if (adImage) {
        adImage->set_texture(texture);
    } else {
        engine::log::warning("CPPlugin: no image widget to show " + fileNames[random]);
    }
    filesLoadedAndReady = true;
    engine::log::info("****** CP Plugin: Files Loaded And Ready: True");
}

std::shared_ptr<engine::Texture> CPPlugin::LoadTexture(std::string FilePath) {
    std::error_code ec;
    // The error code form reports a missing or unreadable path as false instead of throwing.
    bool exists = fs::is_regular_file(FilePath, ec);
    engine::log::info(std::string("file exists: ") + (exists ? "True" : "False"));
    if (!exists) return nullptr;
    return engine::textures::load_file(FilePath);
}

// Only the extension is cut off, so dots inside the name stay. "my-game.png" gives an empty result
// because of the hyphen.
std::string CPPlugin::PackageOf(const std::string& fileName) {
    if (!is_image_name(fileName)) return {};
    std::string id = fileName.substr(0, fileName.size() - 4);
    for (char c : id) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_';
        if (!allowed) return {};
    }
    return id;
}

namespace {
const engine::settings::Text store_page_setting("crosspromo.store_page", "https://robocity.example/apps/{id}",
                                                "store page a cross-promotion image opens; {id} stands for "
                                                "the promoted game's package identifier");
}  // namespace

std::string CPPlugin::StorePage(const std::string& packageId) {
    std::string page = store_page_setting.get();
    // The search resumes behind the inserted identifier, so inserted text is not scanned again and
    // the loop ends. A page without "{id}" is returned unchanged.
    for (auto at = page.find("{id}"); at != std::string::npos; at = page.find("{id}", at + packageId.size()))
        page.replace(at, 4, packageId);
    return page;
}

void CPPlugin::OpenURL() {
    // Also covers the state before a selection, when random is 0 and the list is empty.
    if (random < 0 || random >= static_cast<int>(fileNames.size())) {
        engine::log::warning("CP Plugin: no image to open");
        return;
    }
    // Checked again although GetFileNames filters, because fileNames is a public field and may be
    // filled elsewhere.
    std::string id = PackageOf(fileNames[random]);
    if (id.empty()) {
        engine::log::warning("CP Plugin: " + fileNames[random] +
                             " does not name a package; no store page opened");
        return;
    }
    engine::app::open_url(StorePage(id));
}

void CPPlugin::ShowAdButton() {
    if (filesLoadedAndReady && adButton) adButton->set_active(true);
}

void CPPlugin::HideAdButton() {
    if (!filesLoadedAndReady) return;
    if (adButton) adButton->set_active(false);
    CPPluginInitializer* initializer = CPPluginInitializer::instance.get().get();
    // Chosen after the button is hidden, so the picture does not change in view.
    if (initializer && initializer->everyHideNewImage) InitializeImages();
}
