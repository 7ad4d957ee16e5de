/*
 * Runs a level's opening sequence. The start switches the cutscene director on and listens for its
 * stop; that stop switches the gameplay objects on and puts the director away. The subscription
 * token links the steps, with zero standing for no subscription held.
 */
#include "game/missions/EnableAfterPlayingCutscene.hpp"

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(EnableAfterPlayingCutscene)

void EnableAfterPlayingCutscene::describe(engine::Fields& f) {
    f("gameplaythings", gameplaythings);
    f("cutsceneDirector", cutsceneDirector);
}

void EnableAfterPlayingCutscene::start() {
    FbAnalytics::Send(AnalyticsEvents::SecondMissionCarStart);
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowBanner();
    if (!cutsceneDirector) return;
    cutsceneDirector->game_object()->set_active(true);
    // Subscribed after the activation: a director that plays on awake has just started, and only its
    // stop is of interest here.
    if (!cutsceneDirector) return;
    // The callback holds a checked reference instead of a bare this, so a stop raised after the
    // component is gone does nothing.
    engine::Ref<EnableAfterPlayingCutscene> self(this);
    stoppedToken = cutsceneDirector->stopped.subscribe([self](engine::PlayableDirector&) {
        if (self) self->OnCutsceneStopped();
    });
}

void EnableAfterPlayingCutscene::OnCutsceneStopped() {
    for (auto& thing : gameplaythings)
        if (thing) thing->set_active(true);
    if (!cutsceneDirector) return;
    // Dropped before the director is deactivated, so a stop raised by that deactivation does not
    // come back here. The zeroed token tells on_destroy that nothing is left to release.
    cutsceneDirector->stopped.unsubscribe(stoppedToken);
    stoppedToken = 0;
    cutsceneDirector->game_object()->set_active(false);
}

void EnableAfterPlayingCutscene::on_destroy() {
    if (cutsceneDirector && stoppedToken) cutsceneDirector->stopped.unsubscribe(stoppedToken);
}
