#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine::testing {

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh runtime on the fixed clock, with its own temporary data folder and captured log lines.
class Sim {
public:
    explicit Sim(double frames_per_second = 60.0);
    ~Sim();

    Runtime& runtime() { return *runtime_; }
    double frame_seconds() const { return 1.0 / fps_; }

    void step() {
        if (before_frame_) before_frame_();
        runtime_->step(1.0 / fps_);
    }
    // Runs before every frame that step(), frames(), run_for() and run_until() make: tests of code fed
    // from another thread let that thread deliver first, so a frame never races it.
    void before_each_frame(std::function<void()> fn) { before_frame_ = std::move(fn); }
    void frames(int n);
    // Enough frames for the seconds to pass (60 frames a second unless told otherwise).
    void run_for(double seconds);
    // Runs frames until pred holds or the seconds pass; true if it held.
    bool run_until(const std::function<bool()>& pred, double max_seconds);

    // A new active object in the current scene; add<T> adds a component to a new object.
    GameObject* object(const std::string& name = "GameObject");
    template <class T>
    T* add(const std::string& name = "GameObject") {
        return object(name)->add_component<T>();
    }

    // Application quit: on_application_quit everywhere, then the preference store is saved.
    void quit() { runtime_->quit(); }
    // Ends this runtime (without quitting) and starts a new one on the same data folder.
    void restart();

    const std::filesystem::path& data_dir() const { return data_.path(); }
    bool logged(const std::string& text) const { return log::contains(text); }
    int log_count(const std::string& text) const { return log::count(text); }
    const std::vector<log::Line>& logs() const { return log::captured(); }

private:
    void boot();
    double fps_;
    std::function<void()> before_frame_;
    TempDir data_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
