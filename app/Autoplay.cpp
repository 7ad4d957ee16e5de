#include "app/Autoplay.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/core/Tags.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/QuestPart.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/ui/TutorialGoals.hpp"
#include "game/ui/TutorialManager.hpp"
#include "game/ui/UserConsentManager.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/Enemy.hpp"
#include "game/world/EnemyHealth.hpp"

namespace {

namespace in = engine::input;
using engine::Vec3;

// The virtual controls the driver holds, as the on-screen controls would.
constexpr const char* kMelee = "MeeleButton";
constexpr const char* kRun = "Run";
constexpr const char* kJump = "Jump";
constexpr const char* kTransform = "Transform";
// Enemies fall to the ground smash and the fire ball (the combo's punches only hurt cars, people and
// buildings). Each lands on one body only, and a police car in reach takes a smash without harm, so
// the two take turns: the fire ball wrecks such a car.
constexpr const char* kSmash = "GroundSmash";
constexpr const char* kFireBall = "FireBall";

// Distances in metres, times in seconds.
constexpr float kDriveFrom = 60;         // a walk longer than this is driven
constexpr float kRouteRefresh = 0.5f;    // as often as the route guidance redraws
constexpr float kEnemyReach = 2.5f;      // close enough to an enemy's centre
constexpr float kSmashReach = 5.0f;      // the smash and the fire ball land up to about 6 m ahead
constexpr float kBuildingReach = 1.4f;   // melee distance to a building's wall or a car's side
constexpr double kStillFor = 2.5;        // trying to move and not moving: stuck on something
constexpr double kFormCooldown = 2.0;
constexpr double kNoHeadwayFor = 15;     // at the wheel without getting 3 m closer: out on foot

double now() { return engine::Runtime::current().time_state().unscaled_time; }

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}

bool shown(const engine::GameObject* go) { return go && go->active_in_hierarchy(); }

template <class T>
bool shown(const engine::Ref<T>& c) {
    return c && c->game_object()->active_in_hierarchy() && c->enabled();
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const char* type_name(QuestTypes t) {
    switch (t) {
        case QuestTypes::Destination: return "Destination";
        case QuestTypes::Kill: return "Kill";
        case QuestTypes::Interaction: return "Interaction";
        case QuestTypes::Transformation: return "Transformation";
        case QuestTypes::Cutscene: return "Cutscene";
        case QuestTypes::Drop: return "Drop";
        case QuestTypes::Destruction: return "Destruction";
    }
    return "?";
}

std::string place(const Vec3& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}

bool standing(const engine::GameObject* building) {
    if (!shown(building)) return false;
    const auto* d = building->get_component<Destructables>();
    return d && d->currentHealth > 0;
}

bool alive(const engine::GameObject* enemy) {
    if (!shown(enemy)) return false;
    if (const auto* health = enemy->get_component_in_children<EnemyHealth>()) return !health->IsDead();
    const auto* e = enemy->get_component_in_children<Enemy>();
    return !e || !e->isDead;
}

engine::CharacterController* controller() {
    engine::GameObject* player = PlayerLocation::Character();
    return shown(player) ? player->get_component<engine::CharacterController>() : nullptr;
}

// The route guidance while it shows a route.
RouteGuidance* shown_route() {
    auto* pm = PlayerManager::instance.get().get();
    RouteGuidance* route = pm ? pm->pathFinder.get() : nullptr;
    return route && route->showPath && route->target ? route : nullptr;
}

// A button on screen that does this (a scene wires its buttons to what they do, as their icons say).
engine::GameObject* button_for(const char* message) {
    for (auto* button : engine::find_objects_of_type<engine::ui::Button>()) {
        if (!button->is_interactable()) continue;
        for (const auto& call : button->on_click.persistent_calls())
            if (call.message == message) return button->game_object();
    }
    return nullptr;
}

// The point of a collider's box nearest to `from`, on the ground.
Vec3 nearest_of(const engine::Collider& box, const Vec3& from) {
    const engine::Bounds b = box.bounds();
    return {std::clamp(from.x, b.min().x, b.max().x), 0, std::clamp(from.z, b.min().z, b.max().z)};
}

// The closest point of a building's walls to `from`, on the ground.
Vec3 wall_point(const engine::GameObject& building, const Vec3& from) {
    const auto* box = building.get_component<engine::Collider>();
    return box ? nearest_of(*box, from) : flat(building.transform()->position());
}

// A car right beside the player (what a person sees blocking the way): the nearest point of its
// body, on the ground (its centre can lie beyond a punch's reach of a robot pressed against it),
// and whether it is a police car (punches do not harm one; the fire ball does).
struct CarInTheWay {
    Vec3 at;
    bool police;
};
std::optional<CarInTheWay> car_in_the_way(const engine::CharacterController& cc) {
    const Vec3 me = cc.transform()->position();
    for (auto* c : engine::physics::overlap_sphere(me + Vec3(0, 1, 0), 3.0f)) {
        if (c->is_trigger) continue;
        const auto* body = c->attached_rigidbody();
        const engine::GameObject* go = body ? body->game_object() : c->game_object();
        const bool police = go->compare_tag(Tags::Police);
        if (police || go->compare_tag(Tags::TrafficCar) || go->compare_tag(Tags::DummyCar))
            return CarInTheWay{nearest_of(*c, me), police};
    }
    return std::nullopt;
}

float length_from(const std::vector<Vec3>& line, std::size_t from, const Vec3& start) {
    float total = 0;
    Vec3 at = start;
    for (std::size_t i = from; i < line.size(); ++i) {
        total += engine::magnitude(flat(line[i] - at));
        at = line[i];
    }
    return total;
}

}  // namespace

Autoplay::Autoplay(Options options) : options_(options) {}

void Autoplay::after_frame() {
    if (finished_) return;
    answer_terms();
    if (!options_.play) return;
    if (clicking_) step_click();
    auto* scene = engine::scenes::active();
    if (!scene) return;
    watch_progress();
    if (finished_) return;
    if (scene->name() == GlobalStringsContainer::MAINMENU) in_main_menu();
    else if (scene->name() == "SpaceCombat") in_space_combat();
    else if (QuestManager::instance.get()) in_level_play();
    if (now() - progress_at_ > options_.stuck_seconds)
        give_up("no progress for " + std::to_string(static_cast<int>(options_.stuck_seconds)) + " s");
}

void Autoplay::answer_terms() {
    if (answered_ || (told_ && !consent_given())) return;
    if (auto* scene = engine::scenes::active(); scene && scene->build_index() > 0) {
        answered_ = true;  // the terms panel lives in the first scene only
        return;
    }
    auto* consent = engine::find_object_of_type<UserConsentManager>();
    if (!consent || !consent->TermsPanel || !consent->TermsPanel->active_in_hierarchy()) return;
    if (!consent_given()) {
        if (!told_) {
            std::printf(options_.window ? "The terms panel is waiting for an answer: click YES or NO in the window.\n"
                                        : "The terms panel is waiting for an answer; run with --consent yes or --consent no.\n");
            std::fflush(stdout);
            told_ = true;
        }
        return;
    }
    answered_ = true;
    engine::log::info(std::string("Autoplay answers the terms panel: ") + (*options_.consent ? "yes" : "no"));
    if (*options_.consent)
        consent->OnClickYes();
    else
        consent->OnClickNo();
}

// ---- the pointer on the on-screen buttons

bool Autoplay::click(engine::GameObject* widget, const char* what) {
    // One press at a time, and the screen gets a frame to answer the last one.
    if (clicking_ || engine::Runtime::current().time_state().frame_count < click_free_frame_ || !shown(widget))
        return false;
    auto box = engine::ui::screen_box(widget);
    if (!box) return false;
    const engine::Vec2 centre{(box->rect.x0 + box->rect.x1) / 2, (box->rect.y0 + box->rect.y1) / 2};
    // Only what is on top under the pointer takes the press, as on a touch screen.
    auto* ui = engine::ui::UiSystem::find();
    if (!ui) return false;
    auto hits = ui->raycast(centre);
    if (hits.empty() || !(hits.front() == widget || hits.front()->transform()->is_child_of(widget->transform()))) {
        covered_ = std::string(what) + " is covered by " + (hits.empty() ? "nothing that takes the pointer" : hits.front()->name());
        return false;
    }
    covered_.clear();
    const float height = ui->screen().y > 0 ? ui->screen().y : 1080.0f;
    in::feed_pointer_move(centre.x, height - centre.y);
    in::feed_pointer_button(0, true);
    clicking_ = true;
    engine::log::info(std::string("autoplay: presses ") + what);
    return true;
}

void Autoplay::step_click() {
    in::feed_pointer_button(0, false);
    clicking_ = false;
    click_free_frame_ = engine::Runtime::current().time_state().frame_count + 2;
}

// ---- the main menu

void Autoplay::in_main_menu() {
    release_controls();
    if (clicking_ || now() < next_menu_click_) return;
    // The menu asks for a car or a robot first: read what it asks, close the message and go and choose.
    if (engine::GameObject* message = engine::GameObject::find("OnScreenMessageInfo")) {
        const auto* heading = message->transform()->find("heading");
        const auto* text = heading ? heading->game_object()->get_component<engine::ui::Text>() : nullptr;
        const std::string asked = text ? upper(text->text()) : std::string();
        if (asked.find("CAR") != std::string::npos) want_car_ = true;
        if (asked.find("ROBOT") != std::string::npos) want_robot_ = true;
        const auto* ok = message->transform()->find("OK");
        if (ok && click(ok->game_object(), "the message's OK")) {
            next_menu_click_ = now() + 1.5;  // the message slides away
            return;
        }
    }
    // A new player's intro is skipped, and its dialog launches the space combat mission. Then choosing
    // first; then on through the pages (mode, level, the car and robot check) into play.
    std::vector<const char*> order = {"SKIP", "LAUNCH"};
    if (want_car_) order.insert(order.end(), {"SELECT", "CAR", "GARAGE"});
    else if (want_robot_) order.insert(order.end(), {"SELECT", "ROBOT", "ROBOTS"});
    for (const char* next : {"START", "NEXT", "PLAY"}) order.push_back(next);
    if (const char* pressed = press_first(order); pressed && std::string(pressed) == "SELECT")
        (want_car_ ? want_car_ : want_robot_) = false;
}

// The space combat mission plays itself; its complete panel leads back to the main menu.
void Autoplay::in_space_combat() {
    release_controls();
    if (clicking_ || now() < next_menu_click_) return;
    press_first({"CONTINUE"});
}

const char* Autoplay::press_first(const std::vector<const char*>& labels) {
    for (const char* wanted : labels) {
        for (auto* button : engine::find_objects_of_type<engine::ui::Button>()) {
            if (!button->is_interactable()) continue;
            auto* label = button->game_object()->get_component_in_children<engine::ui::Text>();
            if (!label || upper(label->text()) != wanted) continue;
            if (!click(button->game_object(), wanted)) continue;
            next_menu_click_ = now() + 0.5;  // the next page gets a moment to come up
            return wanted;
        }
    }
    return nullptr;
}

// ---- progress

void Autoplay::watch_progress() {
    auto* scene = engine::scenes::active();
    if (scene != scene_) {
        scene_ = scene;
        progress_at_ = now();
        completed_here_ = false;
    }
    LocalGameManager* level = LocalGameManager::instance.get().get();
    if (level != level_.get()) {
        score_banked_ += score_now_;
        score_now_ = 0;
        level_ = level;
    }
    if (level) score_now_ = level->currentScore;

    QuestManager* qm = QuestManager::instance.get().get();
    Quest* quest = qm ? qm->currentQuest.get() : nullptr;
    const int part = quest ? quest->currentQuestPartIndex : -1;
    const bool offered = qm && (shown(qm->questButtonPanel.get()) || shown(qm->informant.get()));
    if (quest != quest_.get() || part != part_ || offered != offered_) progress_at_ = now();
    if (quest_running_ && quest != quest_.get() && quest_ &&
        quest_->currentQuestPartIndex >= static_cast<int>(quest_->questParts.size())) {
        ++levels_completed_;
        completed_here_ = true;
        engine::log::info("autoplay: level complete (" + std::to_string(levels_completed_) + " so far)");
        if (options_.levels >= 0 && levels_completed_ >= options_.levels) {
            finished_ = true;
            release_controls();
        }
    }
    quest_ = quest;
    quest_running_ = quest != nullptr;
    part_ = part;
    offered_ = offered;
}

void Autoplay::give_up(const std::string& why) {
    engine::log::error("autoplay: stuck: " + why + "; " + where());
    stuck_ = true;
    finished_ = true;
    release_controls();
}

std::string Autoplay::where() const {
    std::string out = "scene " + (scene_ ? scene_->name() : std::string("none"));
    QuestManager* qm = QuestManager::instance.get().get();
    if (!qm) return out;
    out += ", level " + std::to_string(QuestManager::CurrentLevelNum() + 1);
    if (Quest* q = qm->currentQuest.get()) {
        out += ", quest " + q->game_object()->name() + " part " + std::to_string(q->currentQuestPartIndex);
        if (QuestPart* p = q->currentQuestPart.get())
            out += " (" + std::string(type_name(p->questType)) + ", \"" + p->objectiveHint + "\")";
    } else {
        out += ", no quest running (next quest " + std::to_string(qm->_quest) + ")";
    }
    if (engine::GameObject* player = PlayerLocation::Character()) {
        out += ", player at " + place(player->transform()->position());
        if (!player->active_in_hierarchy()) out += " (hidden)";
    }
    if (!covered_.empty()) out += ", " + covered_;
    auto* pm = PlayerManager::instance.get().get();
    if (pm && pm->pathFinder && pm->pathFinder->target) {
        const auto* t = pm->pathFinder->target.get();
        out += ", route to " + t->game_object()->name() + " at " + place(t->position()) +
               (pm->pathFinder->showPath ? "" : " (not shown)");
    }
    return out;
}

// ---- level play

void Autoplay::in_level_play() {
    if (press_offered_buttons()) {
        release_controls();
        return;
    }
    // The level is done and nothing more is offered here: home to the menu (through the level-complete
    // panel, or the pause panel where none shows), whose play button goes on with the next level.
    QuestManager* qm = QuestManager::instance.get().get();
    if (completed_here_ && !qm->currentQuest && !offered_) {
        release_controls();
        if (engine::GameObject* done = button_for("homeButtonPressed"))
            click(done, "the level-complete panel's home button");
        else if (engine::GameObject* home = button_for("OnHome"))
            click(home, "the pause panel's home button");
        else if (engine::GameObject* pause = button_for("OnPause")) click(pause, "the pause button");
        return;
    }
    if (in_tutorial()) return;
    drive();
}

// The tutorial's step on screen: do what it asks. Its button, a form to change to and attacks to
// make are done here; a place to reach or to interact at has its route and the interact button, as
// in level play.
bool Autoplay::in_tutorial() {
    auto* tutorial = engine::find_object_of_type<TutorialManager>();
    const Tutorial* step = tutorial ? tutorial->CurrentStep() : nullptr;
    if (!step) return false;
    if (tutorial->StepEnding()) {
        release_controls();
        return true;
    }
    if (step->interactiveButton && shown(step->interactiveButton)) {
        release_controls();
        click(step->interactiveButton->game_object(), "the tutorial's button");
        return true;
    }
    if (auto* goal = engine::find_object_of_type<TutorialFormGoal>()) {
        change_form(goal->form != static_cast<int>(engine::CharacterForm::Robot));
        return true;
    }
    if (engine::find_object_of_type<TutorialAttackGoal>()) {
        engine::CharacterController* cc = controller();
        if (cc && cc->form != engine::CharacterForm::Robot) return change_form(false), true;
        // A tap a frame: each press is an attack once the last one has ended.
        release_controls();
        in::press_virtual_button(kMelee, !in::button_held(kMelee));
        moved_at_ = now();
        return true;
    }
    return false;
}

bool Autoplay::press_offered_buttons() {
    QuestManager* qm = QuestManager::instance.get().get();
    if (clicking_) return true;
    if (shown(qm->skipButton) && click(qm->skipButton->game_object(), "the cutscene's skip button")) return true;
    if (shown(qm->questStartButton) && click(qm->questStartButton->game_object(), "the call's start button"))
        return true;
    return shown(qm->interactButton) && click(qm->interactButton->game_object(), "the interact button");
}

void Autoplay::drive() {
    // A press lasts one frame, as a tap does.
    for (auto& [name, held] : {std::pair<const char*, bool&>{kTransform, transform_held_}, {kJump, jump_held_}})
        if (held) in::press_virtual_button(name, false), held = false;
    if (special_) in::press_virtual_button(special_, false);
    engine::CharacterController* cc = controller();
    if (!cc || cc->dead()) {
        release_controls();
        return;
    }
    const Vec3 me = flat(cc->transform()->position());
    QuestManager* qm = QuestManager::instance.get().get();
    Quest* quest = qm->currentQuest.get();
    QuestPart* part = quest ? quest->currentQuestPart.get() : nullptr;
    if (part && part->questType == QuestTypes::Destruction) {
        const engine::GameObject* best = nullptr;
        float best_d = 0;
        for (const auto& b : part->buildingsToDestory) {
            if (!standing(b.get())) continue;
            const float d = engine::distance(me, wall_point(*b, me));
            if (!best || d < best_d) best = b.get(), best_d = d;
        }
        if (best) return fight(wall_point(*best, me), kBuildingReach, false);
    }
    if (part && part->questType == QuestTypes::Kill) {
        const engine::GameObject* best = nullptr;
        float best_d = 0;
        for (const auto& e : part->InstantiatedEnemies()) {
            if (!alive(e.get())) continue;
            const float d = engine::distance(me, flat(e->transform()->position()));
            if (!best || d < best_d) best = e.get(), best_d = d;
        }
        if (best) return fight(flat(best->transform()->position()), kEnemyReach, true);
    }
    if (RouteGuidance* route = shown_route()) {
        in::press_virtual_button(kMelee, false);
        return steer_to(flat(route->target->position()), 0.5f, true);
    }
    release_controls();
}

void Autoplay::fight(const Vec3& at, float reach, bool smash) {
    engine::CharacterController* cc = controller();
    const Vec3 me = flat(cc->transform()->position());
    const float d = engine::distance(me, at);
    if (d > reach + 6) {
        in::press_virtual_button(kMelee, false);
        return steer_to(at, reach, d > kDriveFrom);
    }
    if (cc->form != engine::CharacterForm::Robot) return change_form(false);
    // Standing to strike is not being stuck; closing in and going nowhere (a car that waits for the
    // player stands between) is, unless this is the punch at that car.
    if (d <= reach) moved_at_ = now();
    else if (!punching_ && unstick(me, at, false)) return;
    const Vec3 to = at - me;
    const float off = engine::angle_between(flat(cc->transform()->forward()), to);
    if (smash) {
        // An enemy keeps its distance: close in at a run, striking as soon as it is within the
        // smash's reach and in front.
        in::press_virtual_button(kMelee, false);
        const bool close = d <= reach;
        steer_robot(to, close ? (off > 20 ? 0.15f : 0.0f) : 1.0f);
        in::press_virtual_button(kRun, !close);
        if (d <= kSmashReach && off <= 20 && now() >= next_smash_) {
            special_ = special_ == kSmash ? kFireBall : kSmash;
            in::press_virtual_button(special_, true);
            next_smash_ = now() + 1.5;
        }
        return;
    }
    if (d > reach) {
        in::press_virtual_button(kMelee, false);
        return steer_robot(to, 0.6f);
    }
    // Face it, then hold the button: the combo strikes while it is held.
    steer_robot(to, off > 20 ? 0.15f : 0.0f);
    in::press_virtual_button(kMelee, true);
}

void Autoplay::steer_to(const Vec3& goal, float stop_within, bool may_drive) {
    engine::CharacterController* cc = controller();
    const Vec3 me = flat(cc->transform()->position());
    if (route_at_ < 0 || now() - route_at_ >= kRouteRefresh || engine::distance(goal, route_goal_) > 3) {
        route_ = route_to(goal);
        route_at_ = now();
        route_goal_ = goal;
    }
    // Where on the route the player is: the nearest of its segments; aim a little further along it.
    std::size_t next = 0;
    float best = INFINITY;
    Vec3 on = me;
    for (std::size_t i = 1; i < route_.size(); ++i) {
        const Vec3 a = flat(route_[i - 1]), b = flat(route_[i]);
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(me - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 p = a + ab * t;
        const float dd = engine::distance(me, p);
        if (dd < best) best = dd, next = i, on = p;
    }
    const float remaining = route_.empty() ? engine::distance(me, goal) : length_from(route_, next, on);
    const bool driving = cc->form == engine::CharacterForm::Vehicle;
    if (remaining <= stop_within) {
        release_controls();
        return;
    }
    if (may_drive && !driving && remaining > kDriveFrom && now() >= walk_until_) return change_form(true);
    const float ahead = driving ? 9.0f : 3.0f;
    Vec3 aim = goal;
    if (!route_.empty()) {
        float left = ahead;
        Vec3 at = on;
        aim = flat(route_.back());
        for (std::size_t i = next; i < route_.size(); ++i) {
            const Vec3 b = flat(route_[i]);
            const float seg = engine::distance(at, b);
            if (seg >= left) {
                aim = at + (b - at) * (left / seg);
                break;
            }
            left -= seg;
            at = b;
        }
    }
    // Trying to move and going nowhere: back off (a car); on foot, see unstick.
    // Headway at the wheel is the way still to go getting shorter (each drive has its own time).
    // Moving is not enough: backing off a wall and driving into it again moves the car to and fro.
    if (engine::distance(goal, headway_goal_) > 10) headway_goal_ = goal, headway_ = INFINITY;
    if (remaining < headway_ - 3 || !driving) {
        headway_ = std::min(headway_, remaining);
        headway_at_ = now();
        if (driving) stills_ = 0;
    }
    if (driving) {
        if (now() - headway_at_ > kNoHeadwayFor) {
            headway_at_ = now();
            walk_until_ = now() + 8;
            return change_form(false);
        }
        if (engine::distance(me, last_place_) > 1.5f) last_place_ = me, moved_at_ = now();
        if (now() - moved_at_ > kStillFor && reverse_until_ < now()) {
            moved_at_ = now();
            // Backing out did not help (wheels off the ground, on top of a car): out on foot.
            if (++stills_ >= 2) {
                walk_until_ = now() + 5;
                return change_form(false);
            }
            reverse_until_ = now() + 1.5;
        }
        return steer_vehicle(aim, remaining);
    }
    if (unstick(me, aim, may_drive)) return;
    in::press_virtual_button(kMelee, false);
    steer_robot(aim - me, remaining > 12 ? 1.0f : 0.7f);
    in::press_virtual_button(kRun, remaining > 12);
}

// On foot, trying to move towards `aim` and going nowhere for a while: jump off what holds the robot
// up (a car's roof holds it fast), wreck the car in the way (traffic waits for a person standing in
// front of it), jump over what blocks, or, where the way is long enough to drive, change into the
// car (it backs out of anything); beside an enemy, go round the side instead. True while the
// input of this frame is set here.
bool Autoplay::unstick(const Vec3& me, const Vec3& aim, bool may_drive) {
    engine::CharacterController* cc = controller();
    if (engine::distance(me, last_place_) > 1.5f) last_place_ = me, moved_at_ = now(), stills_ = 0;
    if (now() - moved_at_ > kStillFor) {
        moved_at_ = now();
        const int tries = stills_++;
        const auto side_step = [&] {  // one side, then the other
            sidestep_until_ = now() + 1.2;
            sidestep_ = glm::cross(engine::vec3::up, engine::normalized(flat(aim - me)));
            if (tries % 2 == 1) sidestep_ = -sidestep_;
        };
        if (cc->transform()->position().y > 0.5f) {
            in::press_virtual_button(kJump, true);
            jump_held_ = true;
            side_step();
        } else if (tries >= 1 && may_drive && now() >= walk_until_) {
            change_form(true);
            return true;
        } else if (const auto blocker = car_in_the_way(*cc); blocker && tries % 2 == 0) {
            punch_until_ = now() + (blocker->police ? 4.5 : 3);
            punch_at_ = blocker->at;
            punch_police_ = blocker->police;
        } else if (!jump_held_) {
            in::press_virtual_button(kJump, true);
            jump_held_ = true;
            if (tries >= 1) side_step();
        }
    }
    if (now() < sidestep_until_) {
        moved_at_ = now();
        steer_robot(sidestep_, 1.0f);
        return true;
    }
    // Only a car that is still there is punched: one that drove off is no longer in the way.
    if (now() < punch_until_ && engine::distance(me, punch_at_) < 4) {
        moved_at_ = now();
        punching_ = true;
        fight(punch_at_, kBuildingReach, punch_police_);
        punching_ = false;
        return true;
    }
    punch_until_ = -1;
    return false;
}

std::vector<Vec3> Autoplay::route_to(const Vec3& goal) {
    engine::CharacterController* cc = controller();
    const Vec3 me = cc->transform()->position();
    // The route as drawn on the ground, when it leads to this goal.
    if (shown_route()) {
        if (auto* line = engine::find_object_of_type<engine::LineRenderer>();
            line && line->positions.size() >= 2 && engine::distance(flat(line->positions.back()), goal) < 4)
            return line->positions;
    }
    if (engine::nav::calculate_path(me, goal, engine::nav::all_areas, path_) ||
        path_.status == engine::NavMeshPathStatus::Partial)
        return path_.corners;
    return {me, goal};
}

void Autoplay::steer_robot(const Vec3& direction, float speed) {
    engine::CharacterController* cc = controller();
    Vec3 fwd = engine::vec3::forward;
    if (cc->move_reference) {
        fwd = flat(cc->move_reference->forward());
        fwd = glm::dot(fwd, fwd) > 1e-6f ? engine::normalized(fwd) : engine::vec3::forward;
    }
    const Vec3 right = glm::cross(engine::vec3::up, fwd);
    const Vec3 d = engine::normalized(flat(direction)) * speed;
    in::set_virtual_axis("Horizontal", glm::dot(d, right));
    in::set_virtual_axis("Vertical", glm::dot(d, fwd));
}

void Autoplay::steer_vehicle(const Vec3& aim, float remaining) {
    engine::CharacterController* cc = controller();
    const engine::VehicleController* car = cc->vehicle_controller();
    const Vec3 fwd = engine::normalized(flat(cc->transform()->forward()));
    const Vec3 right = glm::cross(engine::vec3::up, fwd);
    const Vec3 to = engine::normalized(flat(aim - flat(cc->transform()->position())));
    const float off = std::atan2(glm::dot(to, right), glm::dot(to, fwd)) * 57.29578f;  // degrees, right positive
    const float speed = car ? car->speed() : 0;
    float steer = std::clamp(off / 25.0f, -1.0f, 1.0f);
    float throttle;
    if (now() < reverse_until_) {
        throttle = -1;
        steer = -steer;
    } else {
        float want = 20;
        if (std::fabs(off) > 45) want = 7;
        if (remaining < 25) want = std::min(want, 4 + remaining * 0.4f);
        throttle = speed < want ? 1.0f : (speed > want + 3 ? -0.6f : 0.0f);
    }
    in::set_virtual_axis("Horizontal", steer);
    in::set_virtual_axis("Vertical", throttle);
    in::press_virtual_button(kRun, false);
}

void Autoplay::change_form(bool drive) {
    release_controls();
    engine::CharacterController* cc = controller();
    if (!cc || (cc->form == engine::CharacterForm::Vehicle) == drive) return;
    if (now() - form_changed_at_ < kFormCooldown) return;
    form_changed_at_ = now();
    // The new form starts afresh: the car gets its backing off before it gives up.
    stills_ = 0;
    moved_at_ = now();
    in::press_virtual_button(kTransform, true);
    transform_held_ = true;
    engine::log::info(std::string("autoplay: transforms to ") + (drive ? "drive" : "walk"));
}

void Autoplay::release_controls() {
    in::set_virtual_axis("Horizontal", 0);
    in::set_virtual_axis("Vertical", 0);
    in::press_virtual_button(kMelee, false);
    in::press_virtual_button(kRun, false);
}

void Autoplay::print_summary(std::FILE* out, double real_seconds) const {
    auto& time = engine::Runtime::current().time_state();
    const double simulated = time.unscaled_time;
    std::fprintf(out, "autoplay: %s\n", stuck_ ? "stuck" : "finished");
    std::fprintf(out, "  levels completed: %d\n", levels_completed_);
    std::fprintf(out, "  current level: %d\n", QuestManager::CurrentLevelNum() + 1);
    std::fprintf(out, "  coins: %d\n", PrefsMgr::COINS());
    std::fprintf(out, "  destruction score: %d\n", score_banked_ + score_now_);
    std::fprintf(out, "  frames: %lld\n", time.frame_count);
    std::fprintf(out, "  simulated seconds: %.1f\n", simulated);
    // Whole times at 10 and above; below, one decimal, so a windowed run at about real time reads
    // "1.0x", not "0x".
    const double speed = real_seconds > 0 ? simulated / real_seconds : 0.0;
    std::fprintf(out, speed < 9.95 ? "  speed: %.1fx real time\n" : "  speed: %.0fx real time\n", speed);
    std::fflush(out);
}
