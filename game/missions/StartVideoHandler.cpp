#include "game/missions/StartVideoHandler.hpp"

#include "engine/anim/VideoPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(StartVideoHandler)

namespace {

void activate(engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->set_active(on);
}

bool played_intro() {
    return engine::prefs::get_int(PrefKeys::PlayedIntro, 0) != 0;
}

}  // namespace

void StartVideoHandler::describe(engine::Fields& f) {
    f("skipButton", skipButton);
    f("mainMenu", mainMenu);
    f("dialogPanel", dialogPanel);
    f("loadingPanel", loadingPanel);
    f("panelCamera", panelCamera);
    f("StartVideoPlayer", StartVideoPlayer);
    f("cutsceneParent", cutsceneParent);
    f.message("PlaySpaceshipMode", [this] { PlaySpaceshipMode(); });
    f.message("StopCutscene", [this] { StopCutscene(); });
}

void StartVideoHandler::awake() {
    if (StartVideoPlayer) videoPlayer = StartVideoPlayer->get_component<engine::VideoPlayer>();
}

// The end of a watched video leaves the intro as the skip button does: EndReached is subscribed when
// the video starts playing, that is when an intro begins.
void StartVideoHandler::on_enable() {
    if (!videoPlayer || startedToken) return;
    engine::Ref<StartVideoHandler> self(this);
    startedToken = videoPlayer->started.subscribe([self](engine::VideoPlayer&) {
        if (self) self->SubscribeEndReached();
    });
}

void StartVideoHandler::start() {
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowBanner();
    engine::time::set_time_scale(1);
    activate(mainMenu, true);
    activate(cutsceneParent, false);
    // A player who has not been through the intro and its space mission meets the intro first, in
    // place of the main menu; the skip (or the video's end) leads on to the mission's dialog.
    if (!played_intro()) ShowIntro();
}

void StartVideoHandler::ShowIntro() {
    activate(mainMenu, false);
    activate(cutsceneParent, true);
}

void StartVideoHandler::SubscribeEndReached() {
    if (!videoPlayer || endToken) return;
    engine::Ref<StartVideoHandler> self(this);
    endToken = videoPlayer->loop_point_reached.subscribe([self](engine::VideoPlayer& player) {
        if (self) self->EndReached(player);
    });
}

void StartVideoHandler::UnsubscribeEndReached() {
    if (videoPlayer && endToken) videoPlayer->loop_point_reached.unsubscribe(endToken);
    endToken = 0;
}

void StartVideoHandler::EndReached(engine::VideoPlayer&) {
    LeaveIntro(AnalyticsEvents::IntroVideoFinished);
}

void StartVideoHandler::StopCutscene() {
    LeaveIntro(AnalyticsEvents::IntroVideoSkipped);
}

void StartVideoHandler::LeaveIntro(const std::string& event) {
    FbAnalytics::Send(event);
    if (played_intro()) {
        activate(mainMenu, true);
    } else {
        activate(panelCamera, true);
        activate(dialogPanel, true);
    }
    activate(cutsceneParent, false);
}

void StartVideoHandler::PlaySpaceshipMode() {
    activate(panelCamera, true);
    activate(loadingPanel, true);
    engine::scenes::load_async("SpaceCombat");
}

// Torn down after the intro was played once, the handler stops listening to the video altogether,
// so a later start does not subscribe EndReached again.
void StartVideoHandler::on_disable() {
    if (played_intro()) StopListening();
}

void StartVideoHandler::on_destroy() {
    StopListening();
}

void StartVideoHandler::StopListening() {
    UnsubscribeEndReached();
    if (videoPlayer && startedToken) videoPlayer->started.unsubscribe(startedToken);
    startedToken = 0;
}
