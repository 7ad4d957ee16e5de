/*
 * Drives a pedestrian through three moods: walking its waypoints, running from a player who comes
 * near and, when flagged hostile, handing the body over to the gunman. update steers the mover and
 * the navigator, and does nothing while Hit is set or the pedestrian is dead. ToggleHit plays the
 * fall or makes the handover, which switches off the walking parts and this component. The mind
 * may sit below the object that carries the mover, so parts are looked up from that root.
 */
#include "game/world/HumanAI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/CharacterHitDetector.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/CivilianHealth.hpp"
#include "game/world/EnemyAI.hpp"
#include "game/world/Nearness.hpp"
#include "game/world/Switches.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WayPointNavigator.hpp"

ENGINE_COMPONENT(HumanAI)

using engine::Vec3;

namespace {

// The gunman the pedestrian becomes: its hunt and its gun.
void set_shooter(engine::GameObject* root, bool on) {
    // The gunman is optional: without an EnemyAI on the root the call does nothing.
    auto* gunman = root->get_component<EnemyAI>();
    if (!gunman) return;
    gunman->set_enabled(on);
    if (gunman->Gun) gunman->Gun->set_active(on);
}

}  // namespace

void HumanAI::awake() {
    own_transform_ = transform();
    Controller = game_object()->get_component_in_parent<CharacterNavigationController>();
    AnimationController = game_object()->get_component_in_parent<engine::Animator>();
    Navigator = game_object()->get_component_in_parent<WayPointNavigator>();
    // Keeps the configured wait as the full value and starts with none; ResetChangeDirectionWait
    // picks between the two.
    _FrameTimeToChangeDirection = FrameTimeToChangeDirection;
    FrameTimeToChangeDirection = 0;
}

// The pedestrian's root: the object that carries its mover and health.
engine::GameObject* HumanAI::root() const {
    if (Controller) return Controller->game_object();
    auto* health = game_object()->get_component_in_parent<CivilianHealth>();
    return health ? health->game_object() : game_object();
}

bool HumanAI::dead() const {
    const engine::GameObject* r = root();
    if (!health_ || health_root_ != r) {
        health_ = r->get_component<CivilianHealth>();
        health_root_ = r;
    }
    return health_ && health_->IsDead;
}

void HumanAI::fire(const char* trigger) {
    if (AnimationController) AnimationController->set_trigger(trigger);
}

void HumanAI::on_enable() {
    // A reused pedestrian turns hostile once only.
    if (FirstTimeBehaviourCalled) {
        HostileBehaviour = false;
        OnVengence = false;
    }
}

void HumanAI::on_disable() {
    FrameTimeToChangeDirection = 0;
    if (Controller) Controller->RestartPower();
    Stop = false;
}

void HumanAI::update() {
    if (Hit || dead() || !Controller || !Navigator) return;
    const engine::GameObject* player = PlayerLocation::Character();
    if (!player) return;
    // Only comparisons with getScaredDistance use d, so its exact value beyond that range has no
    // effect here.
    const float d = distance_unless_beyond(*(own_transform_ ? own_transform_ : transform()),
                                           player->transform()->position(), getScaredDistance);
    // Runs once at the start of a flight. HurdleAhead holds the mover until the next frame, or one
    // frame longer when the direction changes: this branch sets Turn, the next frame clears Turn
    // while still holding, and the one after lets go.
    if (d <= getScaredDistance && !isRunningAway && !Turn) {
        isRunningAway = true;
        Controller->HurdleAhead = true;
        const int run = FindDirectionToRun();
        if (run != Navigator->Direction) {
            // The navigator picks the waypoint behind at once.
            Controller->ReachedDestination = true;
            Turn = true;
        }
        Controller->RotationSpeed = 330.0f;
        Navigator->Direction = run;
        Controller->MovementSpeed = 4.0f;
        fire("AggressiveMode");
    } else if (d > getScaredDistance) {
        if (isRunningAway && !Turn) isRunningAway = false;
        Controller->HurdleAhead = false;
    } else if (Turn) {
        Turn = false;  // the mover stays held for this frame
    } else {
        Controller->HurdleAhead = false;
    }
}

int HumanAI::FindDirectionToRun() {
    const Vec3 p = transform()->position();
    const Vec3 f = transform()->forward();
    // Distance along the facing in the ground plane, height ignored. Facing +z from the origin, a
    // player at (3, 0, 2) gives 2 and counts as ahead; one at (5, 0, 0) gives 0 and does not.
    auto ahead = [&](const Vec3& v) { return (v.x - p.x) * f.x + (v.z - p.z) * f.z; };
    const engine::GameObject* player = PlayerLocation::Character();
    if (!player || !Navigator || !Navigator->CurrentWayPoint) return 0;
    const auto& current = Navigator->CurrentWayPoint;
    const bool player_ahead = ahead(player->transform()->position()) >= 0.5f;
    const bool next_ahead = ahead(current->GetPosition()) >= 0.5f;
    const bool previous_behind = current->PreviousWayPoint && ahead(current->PreviousWayPoint->GetPosition()) < 0.5f;
    // Turning round to 1 needs the player and the next waypoint in front, the previous one behind
    // and a walk in direction 0. Otherwise the answer is 0, as it is for a missing player,
    // navigator or waypoint.
    return player_ahead && next_ahead && previous_behind && Navigator->Direction == 0 ? 1 : 0;
}

void HumanAI::ResetChangeDirectionWait(bool State) {
    FrameTimeToChangeDirection = State ? 0 : _FrameTimeToChangeDirection;
    Waiting = State;
}

void HumanAI::ToggleHit(bool State) {
    if (dead()) return;
    Hit = State;
    if (State && !IsNowHostile) {
        // The body falls away from the player: one standing 1.4 from the front marker and 1.0 from
        // the back marker is behind, so the body tips forward. FallBack stays when a marker or the
        // player is missing.
        const char* fall = "FallBack";
        auto* manager = GameManager::Instance.get().get();
        const engine::GameObject* active = manager ? manager->ActivePlayer.get() : nullptr;
        if (active && FrontFace && BackFace) {
            const Vec3 at = active->transform()->position();
            if (engine::distance(at, FrontFace->transform()->position()) >
                engine::distance(at, BackFace->transform()->position())) {
                fall = "FallFront";
                engine::log::info("ANIMATION CALLED");
            } else {
                engine::log::info("ANIMATION B CALLED");
            }
        }
        if (AnimationController) {
            // Clears walk and idle requests left by earlier calls before the fall is asked for.
            AnimationController->reset_trigger("Idle");
            AnimationController->reset_trigger("Walk");
        }
        // A pedestrian flagged hostile does not fall; the handover below takes the place of the
        // fall.
        if (HostileBehaviour)
            IsNowHostile = true;
        else
            fire(fall);
    }
    if (HostileBehaviour) {
        // Remembered for on_enable, which drops the hostile flag when the object is reused.
        FirstTimeBehaviourCalled = true;
        fire("AggressiveMode");
        engine::GameObject* body = root();
        // The walker's parts go off before the agent and the gunman come on, so the two do not
        // drive the body together.
        switches::enable(body->get_component<CharacterNavigationController>(), false);
        switches::enable(body->get_component<WayPointNavigator>(), false);
        auto* detector = body->get_component<CharacterHitDetector>();
        switches::enable(detector, false);
        if (detector && detector->AI) detector->AI->game_object()->set_active(false);
        switches::enable(this, false);
        switches::enable(body->get_component<engine::NavMeshAgent>(), true);
        set_shooter(body, true);
        switches::enable(body->get_component<engine::SphereCollider>(), true);
        switches::enable(body->get_component<engine::BoxCollider>(), false);
        OnVengence = true;
        if (CrossHair) CrossHair->set_active(true);
        return;
    }
    // Idle is chosen only when the mover is held by HurdleAhead and the pedestrian has not turned
    // hostile.
    fire(!Controller || !Controller->HurdleAhead || IsNowHostile ? "Walk" : "Idle");
}

// Takes back only the gunman's side of the handover; the mover, navigator, hit detector and box
// collider stay as they are.
void HumanAI::DeactivateAI() {
    engine::GameObject* body = root();
    switches::enable(body->get_component<engine::NavMeshAgent>(), false);
    set_shooter(body, false);
    switches::enable(body->get_component<engine::SphereCollider>(), false);
    if (CrossHair) CrossHair->set_active(false);
}

void HumanAI::describe(engine::Fields& f) {
    f("stoppingDistance", stoppingDistance);
    f("getScaredDistance", getScaredDistance);
    f("Controller", Controller);
    f("AnimationController", AnimationController);
    f("Navigator", Navigator);
    f("FrontFace", FrontFace);
    f("BackFace", BackFace);
    f("navigatingWithAgent", navigatingWithAgent);
    f("Stop", Stop);
    f("FrameTimeToChangeDirection", FrameTimeToChangeDirection);
    f("TurnTime", TurnTime);
    f("_FrameTimeToChangeDirection", _FrameTimeToChangeDirection);
    f("Waiting", Waiting);
    f("Turn", Turn);
    f("Hit", Hit);
    f("Male", Male);
    f("IsNowHostile", IsNowHostile);
    f("OnVengence", OnVengence);
    f("isRunningAway", isRunningAway);
    f("FirstTimeBehaviourCalled", FirstTimeBehaviourCalled);
    f("HostileBehaviour", HostileBehaviour);
    f("CrossHair", CrossHair);
}
