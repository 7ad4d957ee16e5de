#include "game/ui/UserConsentManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/services/AdsManagerWrapper.hpp"

ENGINE_COMPONENT(UserConsentManager)
ENGINE_COMPONENT(SplashScript)
ENGINE_COMPONENT(NewSplash)

namespace prefs = engine::prefs;

void UserConsentManager::describe(engine::Fields& f) {
    f("TermsPanel", TermsPanel);
    f("PrivacyButton", PrivacyButton);
    f("Background", Background);
    f("adsTestDeviceID", adsTestDeviceID);
    f("userConsent", userConsent);
    f.message("OnClickYes", [this] { OnClickYes(); });
    f.message("OnClickNo", [this] { OnClickNo(); });
}

bool UserConsentManager::InFirstScene() const {
    engine::Scene* s = engine::scenes::active();
    return s && s->build_index() == 0;
}

void UserConsentManager::start() {
    if (!InFirstScene()) {
        if (Background) Background->set_active(false);
        if (PrivacyButton) PrivacyButton->set_active(true);
        return;
    }
    if (prefs::get_int(PrefKeys::TermsShown) != 0) {
        if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance->get()) ads->initialize(true);
        invoke("LoadNextScene", 0.5, [this] { LoadNextScene(); });
    } else if (TermsPanel) {
        TermsPanel->set_active(true);
    }
}

void UserConsentManager::OnClickYes() {
    prefs::set_int(PrefKeys::userConsent, 1);
    prefs::set_int(PrefKeys::TermsShown, 1);
    if (TermsPanel) TermsPanel->set_active(false);
    if (InFirstScene()) invoke("LoadNextScene", 0.5, [this] { LoadNextScene(); });
}

void UserConsentManager::OnClickNo() {
    prefs::set_int(PrefKeys::userConsent, 0);
    prefs::set_int(PrefKeys::TermsShown, 1);
    engine::log::info(std::string("***** Setting User Consent For Consoli: ") + (userConsent ? "True" : "False") +
                      " *****");
    if (TermsPanel) TermsPanel->set_active(false);
    if (InFirstScene()) invoke("LoadNextScene", 0.5, [this] { LoadNextScene(); });
}

void UserConsentManager::LoadNextScene() {
    engine::Scene* s = engine::scenes::active();
    engine::scenes::load_async((s ? s->build_index() : 0) + 1);
}

void SplashScript::describe(engine::Fields& f) {
    f("timepassStrings", timepassStrings);
    f("levelName", levelName);
    f("sld", sld);
}

void SplashScript::start() { start_routine(LoadGame(levelName)); }

void SplashScript::update() {
    if (sld) sld->set_value(sld->value() + engine::time::delta_time() / 5.0f);
}

namespace {
void show(engine::Ref<engine::ui::Text>& text, const char* value) {
    if (text) text->set_text(value);
}
}  // namespace

engine::Routine SplashScript::LoadGame(std::string sceneName) {
    auto show = [this](const char* text) { ::show(timepassStrings, text); };
    engine::time::set_time_scale(1);
    show("FINDING COWS");
    if (GlobalDataHandler* data = GlobalDataHandler::Instance()) co_await data->initGlobalDataHandler();
    show("PREPARING ENVIRONMENT");
    co_await engine::wait_seconds(3);
    show("FEEDING COWS");
    co_await engine::wait_seconds(3);
    show("ANALYZING AREA");
    co_await engine::wait_seconds(3);
    show("STARTING ROZERAV NOW");
    engine::scenes::load_async(sceneName);
}

void NewSplash::start() { start_routine(LoadGame()); }

engine::Routine NewSplash::LoadGame() {
    auto show = [this](const char* text) { ::show(timepassStrings, text); };
    engine::time::set_time_scale(1);
    show("LOADING");
    co_await engine::wait_seconds(2);
    show("LOADING.");
    co_await engine::wait_seconds(2);
    show("LOADING..");
    co_await engine::wait_seconds(2);
    show("LOADING...");
    co_await engine::wait_seconds(1);
}

ENGINE_COMPONENT(MenuMusicStarter)

void MenuMusicStarter::start() {
    if (auto* sm = SoundManager::Instance()) sm->PlayMMSound();
}
