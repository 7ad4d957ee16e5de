/*
 * Switches the kick button from trigger contacts, filtering both this object and the other body by
 * tag.
 */
#include "game/player/KickDetector.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/Tags.hpp"
#include "game/player/StruckBody.hpp"

ENGINE_COMPONENT(KickDetector)

namespace {

bool kickable(engine::Collider& other) {
    engine::GameObject* body = struck_body(other);
    // Holds pointers so that building the list does not copy the tag strings.
    for (const std::string* tag : {&Tags::TrafficCar, &Tags::NPC, &Tags::Police, &Tags::DummyCar, &Tags::Enemy})
        if (body->compare_tag(*tag)) return true;
    return false;
}

}  // namespace

void KickDetector::describe(engine::Fields& f) {
    f("KickButton", KickButton);
    f.message("DeactivateKickButton", [this] { DeactivateKickButton(); });
}

void KickDetector::on_trigger_stay(engine::Collider& other) {
    if (!game_object()->compare_tag(Tags::KickDetector) || !kickable(other)) return;
    // Stay calls repeat, so a button hidden by DeactivateKickButton, or by one of two bodies
    // leaving, comes back on the next call for a body still inside.
    if (KickButton && !KickButton->active_self()) KickButton->set_active(true);
}

void KickDetector::on_trigger_exit(engine::Collider& other) {
    if (!game_object()->compare_tag(Tags::KickDetector) || !kickable(other)) return;
    if (KickButton && KickButton->active_self()) KickButton->set_active(false);
}

void KickDetector::DeactivateKickButton() {
    if (KickButton) KickButton->set_active(false);
}
