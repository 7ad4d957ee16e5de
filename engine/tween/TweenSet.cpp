/*
 * Turns a component's list of tween descriptions into running tweens and steers them by id. make
 * picks the factory function for a description's type and applies the shared settings; live_ holds
 * the results, with live_[i] belonging to tweens[i], so both vectors must keep the same order. The
 * id calls other than kill and tween go through each, which makes a missing tween again by way of
 * live. The first enable makes what is missing, a later one restarts the autoplay entries, and
 * destroying the component kills them all.
 */
#include "engine/tween/TweenSet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::tween {

// The strings are the keys of the data and need not match the member names: loop_type goes by
// loopType. A member can be renamed freely, while renaming a key cuts off data written under the
// old one.
void TweenDescription::describe(Fields& f) {
    f("id", id);
    f("type", type);
    f("target", target);
    f("duration", duration);
    f("ease", ease);
    f("loops", loops);
    f("loopType", loop_type);
    f("delay", delay);
    f("realTime", real_time);
    f("autoplay", autoplay);
    f("relative", relative);
    f("from", from);
    f("snapping", snapping);
    f("endVector", end_vector);
    f("endFloat", end_float);
    f("endColor", end_color);
    f("endText", end_text);
    f("vibrato", vibrato);
    f("randomness", randomness);
    f("elasticity", elasticity);
    f("fadeOut", fade_out);
}

void TweenSet::describe(Fields& f) {
    f("tweens", tweens);
}

Tween TweenSet::make(const TweenDescription& d) {
    GameObject* go = d.target ? d.target.get() : game_object();
    Transform* tr = go->transform();
    Tween t;
    switch (d.type) {
        case TweenType::Move:
            t = move(tr, d.end_vector, d.duration, d.snapping);
            break;
        case TweenType::LocalMove:
            t = local_move(tr, d.end_vector, d.duration, d.snapping);
            break;
        case TweenType::Rotate:
            t = rotate(tr, d.end_vector, d.duration);
            break;
        case TweenType::LocalRotate:
            t = local_rotate(tr, d.end_vector, d.duration);
            break;
        case TweenType::Scale:
            t = scale(tr, d.end_vector, d.duration);
            break;
        case TweenType::Color:
            t = color(go->get_component<ui::Graphic>(), d.end_color, d.duration);
            break;
        case TweenType::Fade:
            if (auto* group = go->get_component<ui::CanvasGroup>())
                t = fade(group, d.end_float, d.duration);
            else
                t = fade(go->get_component<ui::Graphic>(), d.end_float, d.duration);
            break;
        case TweenType::FillAmount:
            t = fill_amount(go->get_component<ui::Image>(), d.end_float, d.duration);
            break;
        case TweenType::Text:
            t = text(go->get_component<ui::Text>(), d.end_text, d.duration);
            break;
        case TweenType::ShakePosition:
            t = shake_position(tr, d.duration, d.end_vector, d.vibrato, d.randomness, d.snapping, d.fade_out);
            break;
        case TweenType::ShakeRotation:
            t = shake_rotation(tr, d.duration, d.end_vector, d.vibrato, d.randomness, d.fade_out);
            break;
        case TweenType::ShakeScale:
            t = shake_scale(tr, d.duration, d.end_vector, d.vibrato, d.randomness, d.fade_out);
            break;
        case TweenType::PunchPosition:
            t = punch_position(tr, d.end_vector, d.duration, d.vibrato, d.elasticity, d.snapping);
            break;
        case TweenType::PunchRotation:
            t = punch_rotation(tr, d.end_vector, d.duration, d.vibrato, d.elasticity);
            break;
        case TweenType::PunchScale:
            t = punch_scale(tr, d.end_vector, d.duration, d.vibrato, d.elasticity);
            break;
        case TweenType::AnchorPos:
            t = anchor_pos(go->get_component<ui::RectTransform>(), Vec2(d.end_vector), d.duration,
                           d.snapping);
            break;
    }
    // The factories return an empty tween for a null component, such as a FillAmount on an object
    // without an Image. It goes back before any setting is applied, and its slot in live_ stays
    // inactive.
    if (!t) {
        log::warning("TweenSet on " + name() + ": tween \"" + d.id + "\" finds nothing to move on " +
                     go->name());
        return t;
    }
    // The description's ease replaces one the factory has chosen, such as the linear ease of a
    // shake. Auto kill is off because play and restart need the completed tween to still be there.
    t.set_ease(d.ease)
        .set_loops(d.loops, d.loop_type)
        .set_delay(d.delay)
        .set_update(d.real_time)
        .set_id(d.id)
        .set_auto_kill(false);
    if (d.relative) t.set_relative();
    if (d.from) t.from();
    if (!d.autoplay) t.pause();
    return t;
}

Tween& TweenSet::live(std::size_t i) {
    // A tween killed from outside (or never made) is made again from its description.
    if (!live_[i].is_active()) {
        live_[i] = make(tweens[i]);
        // make leaves an autoplay tween running, so it is paused here and the caller's own
        // operation decides what happens next.
        live_[i].pause();
    }
    return live_[i];
}

void TweenSet::on_enable() {
    live_.resize(tweens.size());
    if (!made_) {
        made_ = true;
        // A call such as play before the first enable has already made its tween through live; the
        // check keeps that one rather than putting a second in its place.
        for (std::size_t i = 0; i < tweens.size(); ++i)
            if (!live_[i].is_active()) live_[i] = make(tweens[i]);
        return;
    }
    for (std::size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].autoplay) live(i).restart();
}

void TweenSet::on_disable() {
    for (auto& t : live_) t.pause();
}

void TweenSet::on_destroy() {
    kill_all();
}

// Resizing first lets the id calls work before the set was ever enabled. Several descriptions may
// share an id: with two entries named open, f runs on both and the result is 2.
template <class F>
std::size_t TweenSet::each(const std::string& id, F f) {
    live_.resize(tweens.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].id == id) {
            f(live(i));
            ++n;
        }
    return n;
}

std::size_t TweenSet::play(const std::string& id) {
    return each(id, [](Tween& t) {
        // A completed tween plays again from its start.
        if (t.is_complete())
            t.restart();
        else
            t.play();
    });
}
std::size_t TweenSet::pause(const std::string& id) {
    return each(id, [](Tween& t) { t.pause(); });
}
std::size_t TweenSet::restart(const std::string& id, bool include_delay) {
    return each(id, [include_delay](Tween& t) { t.restart(include_delay); });
}
std::size_t TweenSet::rewind(const std::string& id) {
    return each(id, [](Tween& t) { t.rewind(); });
}
std::size_t TweenSet::complete(const std::string& id) {
    return each(id, [](Tween& t) { t.complete(); });
}
std::size_t TweenSet::kill(const std::string& id) {
    std::size_t n = 0;
    // Reads live_ directly, since going through live would make a dead tween again just to kill
    // it. The second bound covers a set whose tweens have not been made yet.
    for (std::size_t i = 0; i < tweens.size() && i < live_.size(); ++i)
        if (tweens[i].id == id) {
            live_[i].kill();
            ++n;
        }
    return n;
}

void TweenSet::play_all() {
    for (const auto& d : tweens) play(d.id);
}
void TweenSet::pause_all() {
    for (auto& t : live_) t.pause();
}
void TweenSet::restart_all() {
    for (const auto& d : tweens) restart(d.id);
}
void TweenSet::kill_all() {
    for (auto& t : live_) t.kill();
}

Tween TweenSet::tween(const std::string& id) {
    // Unlike each, this makes nothing: a killed tween comes back as it is, and a set not yet sized
    // gives an empty one.
    for (std::size_t i = 0; i < tweens.size() && i < live_.size(); ++i)
        if (tweens[i].id == id) return live_[i];
    return {};
}

}  // namespace engine::tween

ENGINE_COMPONENT_NAMED(engine::tween::TweenSet, "TweenSet")
