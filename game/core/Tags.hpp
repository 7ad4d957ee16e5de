#pragma once

#include <string>

// The object tags the game's code tests, one list for every subsystem.
namespace Tags {

inline const std::string Player = "Player";
inline const std::string TrafficCar = "TrafficCar";
inline const std::string NPC = "NPC";
inline const std::string Police = "Police";
inline const std::string Enemy = "Enemy";
inline const std::string Buildings = "Buildings";
inline const std::string DummyCar = "DummyCar";
inline const std::string CarAI = "CarAI";
inline const std::string Animal = "Animal";
// The player's own volumes test their own tag.
inline const std::string SmashCollider = "SmashCollider";
inline const std::string EnergyCollider = "EnergyCollider";
inline const std::string KickDetector = "KickDetector";

}  // namespace Tags
