#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

// The tweens the game makes. Each returns the handle of a new tween that starts with the next frame;
// a null target gives an empty handle (every call on it is ignored).
namespace engine::tween {

// Fast: the shortest way round. FastBeyond360: through the Euler angles as given (720 spins twice).
// LocalAxisAdd: by the given angles about the object's own axes.
enum class RotateMode { Fast = 0, FastBeyond360 = 1, LocalAxisAdd = 2 };

// While a text tween runs, the characters not yet final show as random ones of this set.
enum class ScrambleMode { None = 0, All = 1, Uppercase = 2, Lowercase = 3, Numerals = 4, Custom = 5 };

// ---- transforms
Tween move(Transform* t, const Vec3& to, float duration, bool snapping = false);
Tween local_move(Transform* t, const Vec3& to, float duration, bool snapping = false);
Tween anchor_pos(ui::RectTransform* rt, const Vec2& to, float duration, bool snapping = false);
Tween rotate(Transform* t, const Vec3& euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween local_rotate(Transform* t, const Vec3& euler_to, float duration, RotateMode mode = RotateMode::Fast);
Tween scale(Transform* t, const Vec3& to, float duration);
Tween scale(Transform* t, float uniform_to, float duration);

// Shakes move the local value about where it was when the shake started and end there. strength is
// the largest offset per axis (degrees for rotations); vibrato the number of swings per second;
// randomness (0..180 degrees) how far each swing may turn from straight back; fade_out shrinks the
// swings towards the end. Directions come from engine::random.
Tween shake_position(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fade_out = true);
Tween shake_position(Transform* t, float duration, float strength = 1, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fade_out = true);
Tween shake_rotation(Transform* t, float duration, const Vec3& strength, int vibrato = 10,
                     float randomness = 90, bool fade_out = true);
Tween shake_rotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                     float randomness = 90, bool fade_out = true);
Tween shake_scale(Transform* t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90,
                  bool fade_out = true);
Tween shake_scale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                  bool fade_out = true);
// The same shake of a widget's anchored position (canvas units), which is what places it on the screen.
Tween shake_anchor_pos(ui::RectTransform* rt, float duration, float strength = 100, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fade_out = true);
// Punches swing out by the punch and back, each swing elasticity times the last (0..1), ending where
// they started.
Tween punch_position(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1,
                     bool snapping = false);
Tween punch_rotation(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punch_scale(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

// ---- widgets
Tween fade(ui::Graphic* g, float alpha_to, float duration);
Tween fade(ui::CanvasGroup* g, float alpha_to, float duration);
Tween color(ui::Graphic* g, const Color& to, float duration);
Tween fill_amount(ui::Image* image, float to, float duration);
Tween normalized_pos(ui::ScrollRect* s, const Vec2& to, float duration);
Tween horizontal_normalized_pos(ui::ScrollRect* s, float to, float duration);
Tween vertical_normalized_pos(ui::ScrollRect* s, float to, float duration);
// The text is written out from its start over the duration, character by character (markup counts as
// none when rich_text); what is not yet written shows the old text, or random characters when
// scrambling.
Tween text(ui::Text* t, const std::string& to, float duration, bool rich_text = true,
           ScrambleMode scramble = ScrambleMode::None, const std::string& scramble_chars = {});
// The text counts from one number to the other. With scramble_digits, every digit shows a random one
// until the end, where the final number stands. format turns the number into the text (decimal if none).
Tween number(ui::Text* t, long long from, long long to, float duration, bool scramble_digits = false,
             std::function<std::string(long long)> format = {});

// ---- values. Supported: float, double, int, Vec2, Vec3, Vec4, Color.
// From the getter's value to `end`, through the setter (link it to an object with set_target).
template <class T>
Tween to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
         T end, float duration);
// From one value to another, handed to the callback each frame.
template <class T>
Tween value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> on_value);
// Calls fn once after the delay (game time, or real time).
Tween delayed_call(float delay, std::function<void()> fn, bool real_time = false);

}  // namespace engine::tween
