#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/Quest.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Plays the game as a person would, through the game's own inputs only: it answers the terms panel,
// goes through the main menu's pages (play, mode and level selection, the car and robot check,
// choosing them in the garage when the menu asks) and, in level play, follows the route to the objective, walks
// or drives there, presses the on-screen buttons it is offered (start the call, interact, skip),
// holds the melee button at enemies and flagged buildings, and goes on level after level. Without
// `play` it only answers the terms panel.
class Autoplay {
public:
    struct Options {
        std::optional<bool> consent;  // the terms panel's answer; none: wait for the player
        bool play = false;            // play the campaign, not only the start-up
        int levels = -1;              // stop after this many completed levels; below 0: never
        double stuck_seconds = 120;   // game seconds without progress before the run gives up
        bool window = false;          // the game is on screen, where the terms panel can be clicked
    };

    explicit Autoplay(Options options);

    // Looks at the screen after each frame and sets the input of the next.
    void after_frame();

    // The run is over: the levels asked for are done, or it is stuck.
    bool finished() const { return finished_; }
    // 0, or 3 when the run got stuck (the reason was logged).
    int exit_status() const { return stuck_ ? 3 : 0; }
    int levels_completed() const { return levels_completed_; }
    // Levels, coins, destruction score, frames, simulated seconds and the speed against real time.
    void print_summary(std::FILE* out, double real_seconds) const;

private:
    bool consent_given() const { return options_.consent.has_value(); }
    void answer_terms();
    void in_main_menu();
    void in_space_combat();
    // Presses the first shown button whose label (in capitals) is one of labels, in their order; the
    // label pressed, or null.
    const char* press_first(const std::vector<const char*>& labels);
    void in_level_play();
    void watch_progress();
    void drive();
    void release_controls();
    bool press_offered_buttons();
    bool in_tutorial();
    bool click(engine::GameObject* widget, const char* what);
    void step_click();
    void steer_to(const engine::Vec3& goal, float stop_within, bool may_drive);
    bool unstick(const engine::Vec3& me, const engine::Vec3& aim, bool may_drive);
    void steer_robot(const engine::Vec3& direction, float speed);
    void steer_vehicle(const engine::Vec3& aim, float remaining);
    void fight(const engine::Vec3& at, float reach, bool smash);
    void change_form(bool drive);
    std::vector<engine::Vec3> route_to(const engine::Vec3& goal);
    void give_up(const std::string& why);
    std::string where() const;

    Options options_;
    bool answered_ = false;
    bool told_ = false;
    bool finished_ = false;
    bool stuck_ = false;

    // The click in progress: the pointer went down on it and comes up the next frame.
    bool clicking_ = false;
    std::string covered_;  // the last button the pointer could not reach, and what lay over it
    long long click_free_frame_ = 0;
    double next_menu_click_ = 0;
    bool want_car_ = false;    // the menu asked for a car to be chosen
    bool want_robot_ = false;  // and for a robot

    // Progress: what changed last, and when.
    const engine::Scene* scene_ = nullptr;
    engine::Ref<Quest> quest_;
    int part_ = -1;
    bool quest_running_ = false;
    bool offered_ = false;
    bool completed_here_ = false;  // a level was completed in this scene
    engine::Ref<LocalGameManager> level_;
    double progress_at_ = 0;
    int levels_completed_ = 0;
    int score_banked_ = 0;  // destruction score of earlier level-play runs
    int score_now_ = 0;

    // Moving.
    engine::NavMeshPath path_;
    std::vector<engine::Vec3> route_;
    double route_at_ = -1;
    engine::Vec3 route_goal_{0, 0, 0};
    double form_changed_at_ = -10;
    bool transform_held_ = false;
    bool jump_held_ = false;
    const char* special_ = nullptr;  // the special attack tapped last
    double next_smash_ = 0;
    engine::Vec3 last_place_{0, 0, 0};
    double moved_at_ = 0;
    double reverse_until_ = -1;
    int stills_ = 0;  // times in a row the player was found stuck
    engine::Vec3 headway_goal_{0, 0, 0};
    float headway_ = 0;       // the shortest way still to go to that goal so far
    double headway_at_ = 0;   // when it last got 3 m shorter
    double punch_until_ = -1;
    bool punching_ = false;  // inside the punch at the car in the way
    bool punch_police_ = false;  // that car is a police car: the smash and the fire ball instead
    double sidestep_until_ = -1;
    double walk_until_ = -1;  // on foot for a while after leaving a stuck car
    engine::Vec3 sidestep_{0, 0, 0};
    engine::Vec3 punch_at_{0, 0, 0};
};
