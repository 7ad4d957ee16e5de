/*
 * Answers name and tag queries from the owning game object and hands routines and scheduled calls
 * to the current Runtime, passing the behaviour itself so they can be found again by owner.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Component::~Component() = default;

std::string Component::name() const { return owner_ ? owner_->name() : std::string(); }

const std::string& Component::tag() const {
    // The function returns a reference, so the ownerless case needs an empty string that outlives
    // the call.
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}

bool Component::compare_tag(const std::string& t) const { return owner_ && owner_->compare_tag(t); }

// typeid on the dereferenced pointer gives the most derived type, so a subclass gets its own name
// without overriding this.
const char* Component::type_name() const { return registry::name_of(typeid(*this)); }

Behaviour::~Behaviour() = default;

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Without a runtime or an owner only the flag changes.
    if (auto* rt = Runtime::current_or_null(); rt && game_object()) rt->behaviour_enabled_changed(this);
}

RoutineHandle Behaviour::start_routine(Routine routine) {
    return Runtime::current().start_routine(this, std::move(routine));
}

void Behaviour::stop_routine(const RoutineHandle& handle) { Runtime::current().stop_routine(handle.task()); }

void Behaviour::stop_all_routines() { Runtime::current().stop_routines_of(this); }

// The period of -1.0 marks a call that does not repeat.
void Behaviour::invoke(const std::string& name, double delay, std::function<void()> fn) {
    Runtime::current().schedule(this, name, delay, -1.0, std::move(fn));
}

void Behaviour::invoke_repeating(const std::string& name, double delay, double period, std::function<void()> fn) {
    Runtime::current().schedule(this, name, delay, period, std::move(fn));
}

// A null name selects every scheduled call of this behaviour.
void Behaviour::cancel_invoke() { Runtime::current().cancel_scheduled(this, nullptr); }

void Behaviour::cancel_invoke(const std::string& name) { Runtime::current().cancel_scheduled(this, &name); }

bool Behaviour::is_invoking(const std::string& name) const { return Runtime::current().is_scheduled(this, &name); }

bool Behaviour::is_invoking() const { return Runtime::current().is_scheduled(this, nullptr); }

}  // namespace engine
