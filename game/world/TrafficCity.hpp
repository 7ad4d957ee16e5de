#pragma once

// A city of ring roads for the population: each ring is a square of road tiles around a block, with
// a loop of waypoints on its outer lane (a spawner of traffic cars) and one on its outer sidewalk (a
// spawner of pedestrians). The "Traffic" scene is one city; benchmarks build larger ones.
namespace traffic_city {

struct Layout {
    int rings = 4;
    int carsPerRing = 12;
    int pedestriansPerRing = 24;
    bool scenery = true;  // ground, roads, buildings, sun and camera; the population alone without
};

// Builds the city into the scene being built or the active scene.
void Build(const Layout& layout);

}  // namespace traffic_city
