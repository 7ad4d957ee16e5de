#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class GameObject;
class Runtime;

class Scene {
public:
    Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    // Root objects in creation order.
    std::vector<GameObject*> root_game_objects() const;

private:
    std::string name_;
    int build_index_;
};

// Progress of a background scene load; awaitable in routines.
class AsyncOperation {
public:
    struct State {
        float progress = 0;
        bool done = false;
        bool failed = false;
        std::string error;
    };
    AsyncOperation() : state_(std::make_shared<State>()) {}
    explicit AsyncOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}
    bool is_done() const { return state_->done; }
    float progress() const { return state_->progress; }
    bool failed() const { return state_->failed; }
    const std::string& error() const { return state_->error; }
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

// Loads and replaces scenes. A scene's content is a C++ builder registered under its name, or the
// scene document assets/scenes/<name>.json. Build indices come from assets/scenes/build.json
// ({"scenes": ["Start", ...]}) or from set_build_list.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& rt);
    ~SceneManager();

    // Builders are program-wide: registered once, used by every runtime.
    static void register_builder(const std::string& name, Builder builder);
    static bool has_builder(const std::string& name);
    // Where scenes without a builder come from (the document reader of the storage layer).
    using Source = std::function<bool(const std::string& name, Scene& scene, std::string* error)>;
    static void set_document_source(Source source);
    using BuildListSource = std::function<std::vector<std::string>()>;
    static void set_build_list_source(BuildListSource source);

    void set_build_list(std::vector<std::string> names);
    const std::vector<std::string>& build_list();
    int build_index_of(const std::string& name);
    std::string name_at(int build_index);

    Scene* active() const { return active_.get(); }
    // The scene that new objects go into: the one being built during a load, else the active one.
    Scene* target() const { return building_ ? building_ : active_.get(); }
    // The scene of objects kept across loads.
    Scene* persistent() const { return persistent_.get(); }

    // Replaces the active scene at the end of this frame's late update (phase 7).
    AsyncOperation load(const std::string& name);
    AsyncOperation load(int build_index);
    // Replaces the active scene in a later frame; progress runs up to 0.9 until then.
    AsyncOperation load_async(const std::string& name);
    AsyncOperation load_async(int build_index);
    // Replaces the active scene at once (program start, tests). Returns false with an error text.
    bool load_now(const std::string& name, std::string* error = nullptr);
    // An empty active scene (tests and tools).
    Scene& create_empty(const std::string& name);

    // Raised with the old and the new active scene.
    Event<Scene*, Scene*> active_scene_changed;

    void process_due_loads();

private:
    struct Pending {
        std::string name;
        long long due_frame;
        std::shared_ptr<AsyncOperation::State> op;
    };
    AsyncOperation request(const std::string& name, long long due_frame);
    bool build(Scene& scene, std::string* error);

    Runtime& rt_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::string> build_list_;
    bool build_list_loaded_ = false;
};

namespace scenes {
AsyncOperation load(const std::string& name);
AsyncOperation load(int build_index);
AsyncOperation load_async(const std::string& name);
AsyncOperation load_async(int build_index);
Scene* active();
}  // namespace scenes

}  // namespace engine
