/*
 * Gives each object a unique id and a shared state, which the destructor marks dead for remaining
 * references.
 */
#include "engine/core/Object.hpp"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_next_id{1};
}

Object::Object() : state_(std::make_shared<ObjectState>()), id_(g_next_id++) { state_->object = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() {
    state_->alive = false;
    state_->object = nullptr;
}

}  // namespace engine
