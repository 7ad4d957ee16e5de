/*
 * Asks for consent once in the scene with build index 0, then loads the scene that follows it.
 * Each click handler stores the answer together with the TermsShown mark in the preferences;
 * start() reads that mark on a later run to skip the question, start the ads and move on. In other
 * scenes start() only swaps the background for the privacy button.
 */
#include "game/ui/UserConsentManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/AdsManagerWrapper.hpp"

ENGINE_COMPONENT(UserConsentManager)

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
    // With no active scene this is false, so start() then takes the branch for later scenes.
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
    // The same handler serves a panel opened in a later scene, where an answer just closes it and
    // the game stays in that scene.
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
    // From build index 0 this loads scene 1; having no active scene counts as index 0 too.
    engine::scenes::load_async((s ? s->build_index() : 0) + 1);
}
