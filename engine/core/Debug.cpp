/*
 * Holds one shared recorder that draw_line() appends to while recording is on. Stopping keeps the
 * lines for recorded() to return; clear_recorded() empties them, and a statics reset also switches
 * recording off.
 */
#include "engine/core/Debug.hpp"

#include "engine/core/Statics.hpp"

namespace engine::debug {
namespace {
struct Recorder {
    bool on = false;
    std::vector<Line> lines;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}
[[maybe_unused]] const bool reset_registered = [] {
    statics::on_reset([] { recorder() = Recorder{}; });
    return true;
}();
}  // namespace

void draw_line(const Vec3& from, const Vec3& to, const Color& color, float duration) {
    auto& r = recorder();
    if (r.on) r.lines.push_back({from, to, color, duration});
}

void start_recording() {
    recorder().on = true;
}
void stop_recording() {
    recorder().on = false;
}
bool recording() {
    return recorder().on;
}
// The reference is to the live list, so later drawing or clearing changes it.
const std::vector<Line>& recorded() {
    return recorder().lines;
}
void clear_recorded() {
    recorder().lines.clear();
}

}  // namespace engine::debug
