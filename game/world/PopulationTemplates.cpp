#include "game/world/PopulationTemplates.hpp"

#include <string>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/Tags.hpp"
#include "game/world/CarArtificialIntelligence.hpp"
#include "game/world/CharacterHitDetector.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/CivilianHealth.hpp"
#include "game/world/FallPose.hpp"
#include "game/world/HumanAI.hpp"
#include "game/world/Resetter.hpp"
#include "game/world/TrafficCarBehavior.hpp"
#include "game/world/TrafficCarHealth.hpp"
#include "game/world/TrafficCarWheelRotator.hpp"
#include "game/world/WayPointNavigator.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

engine::MeshRenderer* draw(GameObject* go, const std::string& mesh, const std::string& material = {}) {
    auto* r = go->add_component<engine::MeshRenderer>();
    r->mesh = mesh;
    if (!material.empty())
        if (auto m = engine::materials::get(material)) r->materials = {m};
    return r;
}

GameObject* child(GameObject* parent, const std::string& name, const Vec3& at, const Vec3& scale = Vec3(1)) {
    GameObject* go = parent->create_child(name);
    go->transform()->set_local_position(at);
    go->transform()->set_local_scale(scale);
    return go;
}

// The car's root is scaled by 0.75 (the reset for reuse puts it there), so its parts are drawn
// larger by the inverse to keep a 4.4 m car.
constexpr float kCarScale = 0.75f;
constexpr float kUp = 1.0f / kCarScale;

void traffic_car(GameObject& root, const std::string& model, const std::string& paint, bool police) {
    root.set_tag(Tags::TrafficCar);
    root.transform()->set_local_scale(Vec3(kCarScale));
    auto* box = root.add_component<engine::BoxCollider>();
    // Centred on the root and reaching as far below the road as the car stands above it: one shape at
    // the body's origin needs no compound, and a kinematic car never touches the ground anyway.
    box->size = Vec3(1.8f, 2.9f, 4.4f) * kUp;
    auto* body = root.add_component<engine::Rigidbody>();
    body->mass = 1200;
    // Driven along its waypoints by the mover: kinematic, so that a street of cars costs the solver
    // nothing while they drive.
    body->is_kinematic = true;
    body->constraints = engine::RigidbodyConstraints::FreezeRotationZ;
    auto* mover = root.add_component<CharacterNavigationController>();
    mover->MovementSpeed = 8;
    mover->StartingSpeed = 2;
    mover->RotationSpeed = 90;
    mover->StopDistance = 3;
    mover->StopToMaxSpeedAccelaerationDelay = 40;
    auto* navigator = root.add_component<WayPointNavigator>();
    navigator->Controller = mover;
    auto* wheels = root.add_component<TrafficCarWheelRotator>();
    wheels->CarWheelSpeed = 8.0f / 0.36f * engine::rad2deg;  // rolling at cruising speed
    auto* health = root.add_component<TrafficCarHealth>();
    health->PoliceTrafficCar = police;
    root.add_component<Resetter>();
    root.add_component<TrafficCarBehavior>();

    // Children 0 to 3: the wheels; 4: the body; 5: the sensor.
    const Vec3 places[4] = {{-0.82f, 0.36f, 1.4f}, {0.82f, 0.36f, 1.4f}, {-0.82f, 0.36f, -1.4f}, {0.82f, 0.36f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = child(&root, "Wheel" + std::to_string(i), places[i] * kUp);
        GameObject* tyre = child(wheel, "Tyre", Vec3(0), Vec3(0.3f, 0.72f, 0.72f) * kUp);
        draw(tyre, "Wheel");
        wheels->Wheels.push_back(wheel);
        health->Wheels.push_back(wheel);
    }
    GameObject* shell = child(&root, "Body", Vec3(0), Vec3(kUp));
    health->BodyMesh = draw(shell, model, paint);
    static const engine::MaterialPtr wreck = [] {
        auto m = std::make_shared<engine::Material>();
        m->set_name("Wreck");
        m->set_color(engine::Color{0.12f, 0.11f, 0.1f, 1});
        return m;
    }();
    health->DeathMaterial = wreck;

    // Cars coming up behind this one stop in its sensor's volume.
    GameObject* sensor = child(&root, "Sensor", Vec3(0, 0.75f, -4.6f) * kUp);
    sensor->set_tag(Tags::CarAI);
    auto* zone = sensor->add_component<engine::BoxCollider>();
    zone->is_trigger = true;
    zone->size = Vec3(1.6f, 1.2f, 4.0f) * kUp;
    auto* ai = sensor->add_component<CarArtificialIntelligence>();
    ai->StoppingDistance = 7;
    GameObject* lights = child(sensor, "BrakeLights", Vec3(0, 0, 2.22f) * kUp);
    draw(child(lights, "Glow", Vec3(0), Vec3(1.5f, 0.16f, 0.06f) * kUp), "Box", "TargetGlow");
    lights->set_active(false);
    ai->BrakeLights = lights;
    health->CarSensor = ai;

    auto effect = [&](const std::string& name, const std::string& material, float size) {
        GameObject* e = child(&root, name, Vec3(0, 1.6f, 1.2f) * kUp, Vec3(size) * kUp);
        draw(e, "Sphere", material);
        e->set_active(false);
        return e;
    };
    health->LightSmoke = effect("LightSmoke", "Concrete", 0.6f);
    health->HeavySmoke = effect("HeavySmoke", "BuildingSlate", 1.1f);
    health->DeathExplosion = effect("DeathExplosion", "TransformGlow", 2.5f);
    if (police) {
        health->PoliceManSpot = child(&root, "PoliceManSpot", Vec3(-1.8f, 0, 0) * kUp);
        health->PoliceMan = engine::templates::get("TrafficPoliceman");
    }
}

GameObject* bone(GameObject* doll, const std::string& name, const Vec3& at, const Vec3& size,
                 const std::string& material) {
    GameObject* go = child(doll, name, at);
    go->add_component<engine::BoxCollider>()->size = size;
    go->add_component<engine::Rigidbody>()->mass = 15;
    draw(child(go, "Mesh", Vec3(0), size), "Box", material);
    return go;
}

// The pedestrian's death: pelvis, torso with the head, and two legs, jointed at the hips and the waist.
GameObject* rag_doll(GameObject& root, const std::string& shirt) {
    GameObject* doll = child(&root, "DeathDoll", Vec3(0));
    GameObject* pelvis = bone(doll, "Pelvis", {0, 0.95f, 0}, {0.36f, 0.24f, 0.22f}, "BuildingSlate");
    GameObject* torso = bone(doll, "Torso", {0, 1.4f, 0}, {0.44f, 0.66f, 0.24f}, shirt);
    auto* waist = torso->add_component<engine::ConeTwistJoint>();
    waist->connected_body = pelvis->get_component<engine::Rigidbody>();
    waist->anchor = {0, -0.33f, 0};
    waist->axis = {0, 1, 0};
    waist->swing_span1 = waist->swing_span2 = 30;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* leg = bone(doll, side < 0 ? "LegL" : "LegR", {0.11f * side, 0.42f, 0}, {0.16f, 0.8f, 0.18f},
                               "BuildingSlate");
        auto* hip = leg->add_component<engine::HingeJoint>();
        hip->connected_body = pelvis->get_component<engine::Rigidbody>();
        hip->anchor = {0, 0.4f, 0};
        hip->use_limits = true;
        hip->min_angle = -80;
        hip->max_angle = 30;
    }
    doll->set_active(false);
    return doll;
}

// The pedestrian's state machine, driven by its AI's triggers: it walks its chain, stands while
// something blocks it, runs once frightened (the raised speed stays, and so does the run), falls
// forward or backward when bumped and lies there until the AI lets it up (120 frames later), and
// aims while "Shooting" is set in the hostile mode, each cycle firing its gun. A bump sets the fall
// together with "Walk" or "Idle": the fall goes first and, as it ends, uses up that standing
// trigger, so only the one the AI sends when the knock-down is over gets the pedestrian up.
engine::AnimatorController pedestrian_controller() {
    engine::AnimatorController c;
    c.name = "Pedestrian";
    for (const char* trigger : {"Idle", "Walk", "Kicked", "AggressiveMode", "FallFront", "FallBack"}) c.add_trigger(trigger);
    c.add_bool("Shooting");
    c.add_state("Walk", 1.0f);
    c.add_state("Idle", 2.0f);
    c.add_state("Run", 0.6f);
    c.add_state("FallFront", 0.5f, false);
    c.add_state("LieFront", 1.0f);
    c.add_state("FallBack", 0.5f, false);
    c.add_state("LieBack", 1.0f);
    c.add_state("Shoot", 1.2f).add_event("ActivateGunMuzzle", 0.45f).add_event("DeactivateGunMuzzle", 0.6f);
    c.default_state = "Walk";
    c.add_any_state_transition("FallFront").when("FallFront");
    c.add_any_state_transition("FallBack").when("FallBack");
    c.add_any_state_transition("FallBack").when("Kicked");
    for (const auto& [fall, lie] : {std::pair{"FallFront", "LieFront"}, std::pair{"FallBack", "LieBack"}}) {
        c.add_transition(fall, lie).when("Walk").after_exit_time(1);
        c.add_transition(fall, lie).when("Idle").after_exit_time(1);
        c.add_transition(fall, lie).after_exit_time(1);
    }
    const std::pair<const char*, const char*> moves[] = {{"Walk", "Walk"}, {"Idle", "Idle"}, {"Run", "AggressiveMode"}};
    for (const char* from : {"Walk", "Idle", "Run", "LieFront", "LieBack"}) {
        for (const auto& [to, trigger] : moves)
            if (std::string(from) != to) c.add_transition(from, to).when(trigger);
        if (from[0] != 'L') c.add_transition(from, "Shoot").when("Shooting");
    }
    c.add_transition("Shoot", "Run").when_not("Shooting");
    return c;
}

void pedestrian(GameObject& root, const std::string& shirt) {
    root.set_tag(Tags::NPC);
    auto* capsule = root.add_component<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = Vec3(0, 0.9f, 0);
    auto* hit = root.add_component<engine::BoxCollider>();
    hit->is_trigger = true;
    hit->size = Vec3(0.9f, 1.8f, 0.9f);
    hit->center = Vec3(0, 0.9f, 0);
    auto* sphere = root.add_component<engine::SphereCollider>();
    sphere->radius = 0.6f;
    sphere->center = Vec3(0, 0.9f, 0);
    sphere->set_enabled(false);
    auto* body = root.add_component<engine::Rigidbody>();
    body->mass = 70;
    body->is_kinematic = true;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* health = root.add_component<CivilianHealth>();
    auto* mover = root.add_component<CharacterNavigationController>();
    mover->isVehicle = false;
    mover->MovementSpeed = 1.4f;
    mover->StartingSpeed = 0.5f;
    mover->RotationSpeed = 240;
    mover->StopDistance = 1;
    auto* navigator = root.add_component<WayPointNavigator>();
    navigator->Controller = mover;
    auto* detector = root.add_component<CharacterHitDetector>();
    root.add_component<Resetter>();

    GameObject* mind = child(&root, "AI", Vec3(0, 0.9f, 0));
    auto* ai = mind->add_component<HumanAI>();
    ai->getScaredDistance = 10;
    ai->FrontFace = child(&root, "FrontFace", Vec3(0, 0.9f, 0.5f));
    ai->BackFace = child(&root, "BackFace", Vec3(0, 0.9f, -0.5f));
    detector->AI = ai;
    health->Intelligence = ai;
    GameObject* model = child(&root, "Body", Vec3(0));
    health->CharacterRenderer = draw(model, "Pedestrian", shirt);
    model->add_component<FallPose>();
    auto* animator = root.add_component<engine::Animator>();
    animator->apply_root_motion = false;
    animator->set_controller(pedestrian_controller());
    health->DeathDoll = rag_doll(root, shirt);
}

const char* const kPaints[population_templates::kCarPaints] = {"CarPaintRed", "CarPaintBlue"};
const char* const kShirtColours[population_templates::kShirts] = {"BoxBlue", "BoxYellow", "BoxRed"};

const bool registered = [] {
    engine::templates::register_builder("TrafficCar", [](GameObject& root) {
        traffic_car(root, "TrafficCarBody", kPaints[0], false);
    });
    engine::templates::register_builder("TrafficCarBlue", [](GameObject& root) {
        traffic_car(root, "TrafficCarBody", kPaints[1], false);
    });
    engine::templates::register_builder("PoliceTrafficCar", [](GameObject& root) {
        traffic_car(root, "PoliceCarBody", "White", true);
    });
    for (int i = 0; i < population_templates::kShirts; ++i)
        engine::templates::register_builder("Pedestrian" + std::to_string(i), [i](GameObject& root) {
            pedestrian(root, kShirtColours[i]);
        });
    engine::templates::register_builder("TrafficPoliceman", [](GameObject& root) {
        draw(&root, "Pedestrian", "CarPaintBlue");
    });
    return true;
}();

}  // namespace
