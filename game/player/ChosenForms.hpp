#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class Catalogue;

// Dresses the player's two forms as the car and robot chosen in the garage (see chosen_characters)
// when the scene wakes: each form takes its record's model and paint, and its ratings scale what the
// scene sets up for the catalogue's first car and robot, by (100 + rating) / (100 + first's rating):
//   car   speed -> top speed (and boosted), acceleration -> acceleration (and boosted),
//         grip -> tyre grip, engine -> ramming damage;
//   robot speed -> walking and running speed, energy -> health, fireRate -> the damage of its blows.
// So the first car and robot play as the scene has them. Sits on the character's object.
class ChosenForms : public engine::Behaviour {
public:
    // The catalogue keys the forms were dressed as; empty until then.
    std::string carKey, robotKey;

    // Dresses the forms from that catalogue; the scene's own set-up is what is scaled each time.
    void dress(const Catalogue& catalogue);

    void awake() override;

private:
    void keepBase();
    bool baseKept_ = false;
    float maxSpeed_ = 0, boostMaxSpeed_ = 0, acceleration_ = 0, boostAcceleration_ = 0, grip_ = 0;
    float walkSpeed_ = 0, runSpeed_ = 0, maxHealth_ = 0;
    std::vector<float> ramDamage_;
    std::vector<int> blowDamage_;
};
