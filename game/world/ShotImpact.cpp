/*
 * Does its work once, in start: it gathers the colliders around the impact, keeps those whose
 * contact tag is the player's and sends the damage to each distinct owner.
 */
#include "game/world/ShotImpact.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Template.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

ENGINE_COMPONENT(ShotImpact)

void ShotImpact::describe(engine::Fields& f) {
    f("Damage", Damage);
    f("Radius", Radius);
}

void ShotImpact::start() {
    // A character is several colliders on one body: the body takes the shot once.
    std::vector<engine::GameObject*> hit;
    for (engine::Collider* c : engine::physics::overlap_sphere(transform()->position(), Radius)) {
        if (contact_tag(*c) != Tags::Player) continue;
        engine::Rigidbody* body = c->attached_rigidbody();
        // A collider without a body counts as its own target. Three colliders on one body give one
        // message of 20, not 60.
        engine::GameObject* target = body ? body->game_object() : c->game_object();
        if (std::find(hit.begin(), hit.end(), target) != hit.end()) continue;
        hit.push_back(target);
        engine::send_message(target, "ApplyDamage", Damage);
    }
}
