/*
 * Runs a Runtime frame by frame on a fixed clock, with a temporary folder as its persistent data;
 * restart() replaces the runtime but keeps that folder, so files saved there carry over.
 */
#include "engine/testing/Sim.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::testing {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Sim::Sim(double frames_per_second) : fps_(frames_per_second) { boot(); }

Sim::~Sim() {
    // Capture ends last, so messages logged during teardown are still caught.
    runtime_.reset();
    log::stop_capture();
}

void Sim::boot() {
    log::start_capture();
    runtime_ = std::make_unique<Runtime>(std::make_unique<FixedClock>(fps_));
    paths::reset();
    paths::set_persistent_data(data_.path());
    runtime_->scenes().create_empty("Test");
}

void Sim::restart() {
    runtime_.reset();
    boot();
}

void Sim::frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

void Sim::run_for(double seconds) {
    // 0.07 s at 100 fps multiplies to 7.000000000000001; without the 1e-6 that would round up to 8
    // frames.
    int n = static_cast<int>(std::ceil(seconds * fps_ - 1e-6));
    frames(n);
}

bool Sim::run_until(const std::function<bool()>& pred, double max_seconds) {
    int n = static_cast<int>(std::ceil(max_seconds * fps_));
    for (int i = 0; i < n; ++i) {
        if (pred()) return true;
        step();
    }
    // Catches a condition met by the last step, and still checks once when max_seconds is 0.
    return pred();
}

GameObject* Sim::object(const std::string& name) { return GameObject::create(name); }

}  // namespace engine::testing
