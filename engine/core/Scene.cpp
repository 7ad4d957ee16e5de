/*
 * Builds, swaps and queues scenes, and looks up objects that belong to a scene. Load requests wait
 * in a pending list until process_due_loads takes the due ones and runs load_now on each,
 * reporting back through state shared with the caller's AsyncOperation. Content comes from a
 * registered builder or, without one, from the document source; both registries are program-wide,
 * while the build list and the active scene belong to one manager. A Scene holds no objects
 * itself: its roots are found by scanning the current runtime's objects for those pointing at it.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {
namespace {
// A function-local static is constructed on first call, so a builder registered during another
// file's static initialization finds the map ready.
std::map<std::string, SceneManager::Builder>& builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
SceneManager::Source& document_source() {
    static SceneManager::Source s;
    return s;
}
SceneManager::BuildListSource& build_list_source() {
    static SceneManager::BuildListSource s;
    return s;
}
}  // namespace

std::vector<GameObject*> Scene::root_game_objects() const {
    std::vector<GameObject*> out;
    // Gives an empty list when no runtime is current. The result is a separate vector, so callers
    // can destroy or wake roots while looping over it.
    if (auto* rt = Runtime::current_or_null())
        for (const auto& o : rt->objects())
            if (o->scene() == this && !o->transform()->parent() && o->alive()) out.push_back(o.get());
    return out;
}

SceneManager::SceneManager(Runtime& rt)
    : rt_(rt), active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::register_builder(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }
bool SceneManager::has_builder(const std::string& name) { return builders().count(name) > 0; }
void SceneManager::set_document_source(Source source) { document_source() = std::move(source); }
void SceneManager::set_build_list_source(BuildListSource source) { build_list_source() = std::move(source); }

void SceneManager::set_build_list(std::vector<std::string> names) {
    build_list_ = std::move(names);
    build_list_loaded_ = true;
}

const std::vector<std::string>& SceneManager::build_list() {
    if (!build_list_loaded_) {
        // Set before the source runs, so an empty list counts as loaded and the source is not
        // asked again.
        build_list_loaded_ = true;
        if (build_list_source()) build_list_ = build_list_source()();
    }
    return build_list_;
}

// A name listed twice yields its first position; an unlisted one yields -1, which is also the
// index a scene outside the build list carries.
int SceneManager::build_index_of(const std::string& name) {
    auto& list = build_list();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string SceneManager::name_at(int build_index) {
    auto& list = build_list();
    // An index out of range gives an empty name, which the index overloads of load turn into a
    // failed operation.
    return build_index >= 0 && build_index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(build_index)]
                                                                            : std::string();
}

AsyncOperation SceneManager::request(const std::string& name, long long due_frame) {
    auto op = std::make_shared<AsyncOperation::State>();
    pending_.push_back({name, due_frame, op});
    return AsyncOperation(op);
}

// The operation is returned already done, so a caller waiting on is_done does not hang on a load
// that was never queued.
static AsyncOperation failed_op(const std::string& error) {
    log::error(error);
    auto op = std::make_shared<AsyncOperation::State>();
    op->done = op->failed = true;
    op->error = error;
    return AsyncOperation(op);
}

AsyncOperation SceneManager::load(const std::string& name) { return request(name, rt_.time_state().frame_count); }

AsyncOperation SceneManager::load(int build_index) {
    std::string name = name_at(build_index);
    if (name.empty()) return failed_op("Scene with build index " + std::to_string(build_index) + " could not be loaded: it is not in the build list");
    return load(name);
}

AsyncOperation SceneManager::load_async(const std::string& name) {
    // Requested at frame 10, this is due at 11: a pass at frame 10 leaves it pending and lifts its
    // progress from 0.1 to 0.9, and a pass at frame 11 loads it.
    auto op = request(name, rt_.time_state().frame_count + 1);
    op.state()->progress = 0.1f;
    return op;
}

AsyncOperation SceneManager::load_async(int build_index) {
    std::string name = name_at(build_index);
    if (name.empty()) return failed_op("Scene with build index " + std::to_string(build_index) + " could not be loaded: it is not in the build list");
    return load_async(name);
}

Scene& SceneManager::create_empty(const std::string& name) {
    for (GameObject* root : active_->root_game_objects()) rt_.destroy_immediate(root);
    // Held until return so that handlers of active_scene_changed still get a valid old scene.
    auto old = std::move(active_);
    active_ = std::make_unique<Scene>(name, build_index_of(name));
    active_scene_changed.raise(old.get(), active_.get());
    return *active_;
}

bool SceneManager::build(Scene& scene, std::string* error) {
    auto it = builders().find(scene.name());
    if (it != builders().end()) {
        it->second(scene);
        return true;
    }
    if (document_source()) return document_source()(scene.name(), scene, error);
    if (error) *error = "no builder and no document source for scene '" + scene.name() + "'";
    return false;
}

bool SceneManager::load_now(const std::string& name, std::string* error) {
    auto next = std::make_unique<Scene>(name, build_index_of(name));
    std::string err;
    // Makes target() return the new scene, so objects the builder creates go there while the
    // active scene stays in place.
    building_ = next.get();
    rt_.begin_building();
    bool ok = false;
    try {
        ok = build(*next, &err);
    } catch (const std::exception& e) {
        err = e.what();
    }
    rt_.end_building();
    building_ = nullptr;
    if (!ok) {
        // Never start on a half-built scene: drop whatever was made.
        for (GameObject* root : next->root_game_objects()) rt_.destroy_immediate(root);
        std::string text = "Scene '" + name + "' could not be loaded: " + err;
        log::error(text);
        if (error) *error = text;
        return false;
    }
    // Old roots go only after the new build has succeeded, so a failed load leaves the active
    // scene as it was. Until here the objects of both scenes coexist.
    for (GameObject* root : active_->root_game_objects()) rt_.destroy_immediate(root);
    auto old = std::move(active_);
    active_ = std::move(next);
    log::info("Scene '" + name + "' loaded");
    for (GameObject* root : active_->root_game_objects())
        if (root->alive()) rt_.wake(root);
    active_scene_changed.raise(old.get(), active_.get());
    return true;
}

void SceneManager::process_due_loads() {
    long long frame = rt_.time_state().frame_count;
    std::vector<Pending> due;
    for (auto& p : pending_)
        if (p.due_frame <= frame) due.push_back(p);
    // Due entries leave the list before any load runs, because a load can call load() again and
    // append to pending_. Such a request waits for a later pass.
    std::erase_if(pending_, [frame](const Pending& p) { return p.due_frame <= frame; });
    for (auto& p : pending_) p.op->progress = std::max(p.op->progress, 0.9f);
    // Loads run in request order, so with two due and both successful, the second replaces the
    // first.
    for (auto& p : due) {
        std::string err;
        bool ok = load_now(p.name, &err);
        p.op->progress = 1.0f;
        p.op->failed = !ok;
        p.op->error = err;
        p.op->done = true;
    }
}

namespace scenes {
AsyncOperation load(const std::string& name) { return Runtime::current().scenes().load(name); }
AsyncOperation load(int build_index) { return Runtime::current().scenes().load(build_index); }
AsyncOperation load_async(const std::string& name) { return Runtime::current().scenes().load_async(name); }
AsyncOperation load_async(int build_index) { return Runtime::current().scenes().load_async(build_index); }
Scene* active() { return Runtime::current().scenes().active(); }
}  // namespace scenes

}  // namespace engine
