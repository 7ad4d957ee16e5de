/*
 * Gives enemy kinds their shared set-up, movement, sight test and timed shot. Init and SetUpAi are
 * not called from this class, so a derived kind has to call them before it relies on health, sound
 * or the agent. Decide then picks Move, Attack or Stop from the distance, and Attack starts the
 * StartShooting coroutine, which casts a line at the target and sends damage as a message. The
 * `shot` flag spans that coroutine, so only one cycle runs at a time.
 */
#include "game/world/Enemy.hpp"

#include "engine/anim/Animation.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"
#include "game/services/FbAnalytics.hpp"

void AnimationsLegacy::describe(engine::Fields& f) {
    f("death", death);
    f("walk", walk);
    f("run", run);
    f("idle", idle);
    f("shootCanon", shootCanon);
    f("shootRocket", shootRocket);
}

void Enemy::start() {
    // A bare shooter only says it is there; the kinds set themselves up instead.
    engine::log::info("Here");
}

void Enemy::Init() {
    switch (animType) {
    case AnimationType::Legacy:
        animLegacy = get_component<engine::Animation>();
        if (!animLegacy) engine::log::error("Animation Component not found");
        break;
    case AnimationType::Generic:
        engine::log::warning("Please Define Animation Type");
        break;
    case AnimationType::Humanoid:
        animMechanim = get_component<engine::Animator>();
        if (!animMechanim) engine::log::error("Animator not found on " + game_object()->name());
        break;
    }
    audS = get_component<engine::AudioSource>();
    // Health is 0 by default, so until this line runs Dead would take the enemy for killed.
    currentHealth = totalHealth;
}

void Enemy::SetUpAi() {
    // Replaces an agent set in the scene data, even with null when this object has none.
    agent = get_component<engine::NavMeshAgent>();
    if (!agent) engine::log::error("NavMeshAgent not found on " + game_object()->name());
}

engine::Transform* Enemy::SetTarget(engine::Transform* value) {
    target = value;
    return value;
}

void Enemy::Deactive() { game_object()->set_active(false); }

// Takes one point per call and stops at 0. It does not kill: Dead has to be called to act on the
// empty health.
void Enemy::Hit() {
    if (currentHealth > 0) --currentHealth;
}

void Enemy::Move(engine::NavMeshAgent* a, engine::Transform* t) {
    if (!a || !t) return;
    // Undoes an earlier Stop, which would otherwise hold the agent in place despite a new
    // destination.
    a->set_is_stopped(false);
    if (a->is_active_and_enabled()) a->set_destination(t->position());
}

void Enemy::Stop(engine::NavMeshAgent* a) {
    if (a && !a->is_stopped()) a->set_is_stopped(true);
}

void Enemy::Attack() {
    if (!target || shot) return;
    // Set before the coroutine starts, since StartShooting fires nothing when it is false, and
    // Decide may call Attack again while the cycle runs.
    shot = true;
    start_routine(StartShooting());
}

engine::Routine Enemy::StartShooting() {
    if (!shot) {
        co_await engine::next_frame();
        co_return;
    }
    MuzzleFlash(true);
    if (audS) audS->play();
    LineCastTarget();
    // With a fireRate of 0.5 the flash shows for 0.5 s and stays off for 0.5 s, so shots come
    // about one second apart.
    co_await engine::wait_seconds(fireRate);
    MuzzleFlash(false);
    co_await engine::wait_seconds(fireRate);
    shot = false;
}

void Enemy::MuzzleFlash(bool value) {
    for (const auto& m : muzzleFlash)
        if (m) m->game_object()->set_active(value);
}

void Enemy::LineCastTarget() {
    if (!target) return;
    for (std::size_t i = 0; i < bulletSpwnPoint.size() && i < muzzleFlash.size(); ++i) {
        if (!muzzleFlash[i]) continue;
        // The line runs from the muzzle to a point 1 unit above the target's position, and
        // anything hit before the player blocks the shot.
        hit = engine::physics::linecast(muzzleFlash[i]->position(), target->position() + engine::Vec3(0, 1, 0));
        if (!hit || !hit->collider || contact_tag(*hit->collider) != Tags::Player) continue;
        // A target with an Animator on its own object is sent no ApplyDamage message here, but the
        // bullets still appear.
        if (!target->game_object()->get_component<engine::Animator>()) {
            engine::log::info("EnemyClass" + std::to_string(damage));
            engine::send_message(target->game_object(), "ApplyDamage", damage);
        }
        BulletSpawn(hit->point);
    }
}

void Enemy::RayCastTarget() {
    for (const auto& origin : bulletSpwnPoint) {
        if (!origin) continue;
        // The direction is the enemy's own forward, not the muzzle's, so the ray goes where LookAt
        // last turned the body.
        hit = engine::physics::raycast(origin->position(), transform()->forward());
        if (hit && hit->collider && contact_tag(*hit->collider) == tagToDetect) SendDamage(hit->collider->game_object());
    }
}

void Enemy::BulletSpawn(const engine::Vec3&) {
    if (!bullet) return;
    for (const auto& m : muzzleFlash)
        if (m) engine::instantiate(bullet.get(), m->position(), m->rotation());
}

void Enemy::SendDamage(engine::GameObject* obj) {
    if (obj) engine::send_message(obj, "TakeDamage", damage);
}

void Enemy::Dead() {
    // The isDead test keeps the timer and the kill report to one per enemy, however often this is
    // called.
    if (currentHealth > 0 || isDead) return;
    isDead = true;
    invoke("Deactive", 3, [this] { Deactive(); });
    VantaAnalyticsManager::reportGeneralEvent("InGame", "EnemyKilled", 1);
}

void Enemy::LookAt(const engine::Vec3& targ) {
    const engine::Vec3 own = transform()->position();
    // Taking the enemy's own height keeps it upright: a target at height 5 seen from height 0
    // turns it sideways but does not tilt it. A target straight above or below leaves no direction
    // to face, hence the distance test.
    const engine::Vec3 flat(targ.x, own.y, targ.z);
    if (engine::distance(flat, own) > 1e-5f) transform()->look_at(flat);
}

void Enemy::CheckingTarget() {
    if (!target) return;
    const engine::Vec3 to = target->position() - transform()->position();
    // A negative dot product means the target lies more than 90 degrees off the forward direction.
    if (glm::dot(transform()->forward(), to) < 0)
        engine::log::info("The other transform is behind me!");
    else
        engine::log::info("Target is int front of me");
}

void Enemy::SightCheck(bool& detect) {
    if (!head || !target) return;
    auto seen = engine::physics::linecast(head->position(), target->position());
    if (seen && seen->collider) detect = contact_tag(*seen->collider) == tagToDetect;
}

void Enemy::Decide(bool detect, bool followOnHit) {
    if (isDead || !target) return;
    const float d = engine::distance(transform()->position(), target->position());
    const float s = agent ? agent->stopping_distance : 0.0f;
    // With attack distance 10, detect distance 20 and stopping distance 2: at 15 it walks; at 8 it
    // shoots if it sees the target and walks closer if not; at 1 it shoots even unseen; at 25 it
    // stops, unless followOnHit makes it shoot.
    if (d < detectDistance && (d > attackDistance || !detect) && d > s)
        Move(agent.get(), target.get());
    else if ((d < attackDistance && detect) || d <= s || followOnHit)
        Attack();
    else
        Stop(agent.get());
    // Done after every choice, so even an enemy standing out of range faces its target.
    LookAt(target->position());
}

void Enemy::describe(engine::Fields& f) {
    f("totalHealth", totalHealth);
    f("currentHealth", currentHealth);
    f("isDead", isDead);
    f("attackDistance", attackDistance);
    f("detectDistance", detectDistance);
    f("damage", damage);
    f("tagToDetect", tagToDetect);
    f("agent", agent);
    f("fireRate", fireRate);
    f("lookAt", lookAt);
    f("target", target);
    f("hasWayPoint", hasWayPoint);
    f("wayPoints", wayPoints);
    f("currentWayPoint", currentWayPoint);
    f("enemyList", enemyList);
    f("animType", animType);
    f("shootType", shootType);
    f("bullet", bullet);
    f("animMechanim", animMechanim);
    f("animLegacy", animLegacy);
    f("OnDead", OnDead);
    f("OnHit", OnHit);
    f("bulletSpwnPoint", bulletSpwnPoint);
    f("muzzleFlash", muzzleFlash);
    f("head", head);
    f("audS", audS);
}

ENGINE_COMPONENT(Enemy)
