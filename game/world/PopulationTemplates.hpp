#pragma once

// The templates of the city's population, made in code: "TrafficCar" and "PoliceTrafficCar" (a
// body of the composite car models with four wheel objects, the sensor as child 5, smoke and
// explosion effects), "Pedestrian" (the pedestrian model, a ragdoll of jointed bodies for its death)
// and "TrafficPoliceman" (who steps out of a police car in traffic). Registered when the program
// starts; engine::templates::get makes them on first use in each runtime.
namespace population_templates {

// The two paints of traffic cars and the three shirts of pedestrians, by index.
inline constexpr int kCarPaints = 2;
inline constexpr int kShirts = 3;

}  // namespace population_templates
