#pragma once

#include <cstdint>
#include <vector>

// The runtime's one random generator. Tests seed it, or queue exact values that the next draws
// return (a queued value is returned as it is, clamped to the draw's range).
namespace engine::random {

int range(int lo, int hi);          // lo <= r < hi (lo when hi <= lo)
float range(float lo, float hi);    // lo <= r <= hi
float value();                      // 0 <= r <= 1
void seed(std::uint32_t s);
void queue(std::vector<double> values);
void clear_queue();

}  // namespace engine::random
