/*
 * Builds tweens for transforms, widgets, texts and plain values by filling a TweenData with hooks
 * and handing it to detail::start. capture reads the starting state, apply writes the value for an
 * eased progress e, and increment and reset move the range on and back again. Values that blend go
 * through value_tween, shakes, punches and turns about the own axes follow a path of offsets, and
 * texts write their strings directly. The hooks of one tween share their state through a
 * shared_ptr and hold components as Ref, tested before use because the object may be gone by then.
 */
#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenData.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine::tween {
namespace {

constexpr double kEpsilon = 1e-6;

// ---- value arithmetic -------------------------------------------------------------------------------

template <class T>
T add(const T& a, const T& b) {
    return a + b;
}
Color add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T sub(const T& a, const T& b) {
    return a - b;
}
Color sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
// Rotations: adding turns about the rotation's own axes, and the difference is what turns start into end.
Quat add(const Quat& a, const Quat& by) {
    // The order matters: a * by applies the turn in a's own frame, and sub below is the
    // counterpart, so add(start, sub(end, start)) gives end again. Normalizing keeps rounding
    // errors from growing over many increments.
    return glm::normalize(a * by);
}
Quat sub(const Quat& end, const Quat& start) {
    return glm::inverse(start) * end;
}

template <class T>
T blend(const T& a, const T& b, float t) {
    // Not clamped, so an ease that overshoots carries the value past its end: 0 to 10 at t = 1.1
    // gives 11.
    return a + (b - a) * t;
}
double blend(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(t);
}
int blend(int a, int b, float t) {
    // Goes through double so that b - a cannot overflow an int, and rounds rather than truncating:
    // 3 to 8 at 0.5 is 5.5, which becomes 6.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
Color blend(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
// The short way round.
Quat blend(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

template <class T>
T snap(const T& v) {
    // An int is already rounded by blend, and rounding a Color or Quat component by component
    // would wreck the value, so these pass unchanged.
    if constexpr (std::is_floating_point_v<T>)
        return std::round(v);
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, Color> || std::is_same_v<T, Quat>)
        return v;
    else
        return glm::round(v);
}

double seconds(float duration) {
    // A negative, infinite or NaN duration becomes 0; the comparison alone would let infinity
    // through.
    return std::isfinite(duration) && duration > 0 ? duration : 0.0;
}

std::shared_ptr<detail::TweenData> make(const Object* target, float duration) {
    auto d = std::make_shared<detail::TweenData>();
    d->duration = seconds(duration);
    if (target) {
        d->target = const_cast<Object*>(target);
        d->has_target = true;
    }
    return d;
}

// ---- from the current value to an end value -------------------------------------------------------

template <class T>
struct Span {
    // given is the caller's value and never changes; start and end are the range in use now;
    // first_start and first_end keep the captured range for reset.
    T given{}, start{}, end{}, first_start{}, first_end{};
};

template <class T>
Tween value_tween(const Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    auto span = std::make_shared<Span<T>>();
    span->given = end;
    auto d = make(target, duration);
    // relative and from are read here and not at creation, because they are set on the tween after
    // it was started. With a current value of 2 and 5 given, a plain tween runs 2 to 5, a relative
    // one 2 to 7, and a relative one with from 7 to 2.
    d->capture = [span, get = std::move(get)](detail::TweenData& t) {
        T current = get();
        T given = t.relative ? add(current, span->given) : span->given;
        span->start = t.from ? given : current;
        span->end = t.from ? current : given;
        span->first_start = span->start;
        span->first_end = span->end;
    };
    d->apply = [span, set = std::move(set)](detail::TweenData& t, float e) {
        T v = blend(span->start, span->end, e);
        set(t.snapping ? snap(v) : v);
    };
    // The next range starts where the last ended and covers the same change: 0 to 10 becomes 10 to
    // 20, then 20 to 30.
    d->increment = [span](detail::TweenData&) {
        T change = sub(span->end, span->start);
        span->start = span->end;
        span->end = add(span->end, change);
    };
    d->reset = [span](detail::TweenData&) {
        span->start = span->first_start;
        span->end = span->first_end;
    };
    return detail::start(std::move(d));
}

// A component's value, through a getter and a setter that do nothing once it is gone.
template <class T, class C, class G, class S>
Tween member_tween(C* c, G get, S set, T end, float duration) {
    // A component lookup that found nothing ends up here, and the empty tween tells the caller so.
    // The lambdas hold a Ref and not the raw pointer, since the component may be destroyed while
    // the tween runs.
    if (!c) return {};
    Ref<C> r(c);
    return value_tween<T>(
        c, [r, get] { return r ? (r.get()->*get)() : T{}; },
        [r, set](T v) {
            if (r) (r.get()->*set)(v);
        },
        end, duration);
}

// ---- offsets along a path of points (shakes, punches, turns about the own axes) ---------------------

enum class Channel { Position, Rotation, Scale };

// points are offsets from the base, evenly spaced in progress. Each applied value is worked out
// from the captured base and not from the last value, so errors do not add up between updates.
struct OffsetPath {
    std::vector<Vec3> points;
    bool smooth = true;
    Vec3 base_position{0, 0, 0}, base_scale{1, 1, 1};
    Quat base_rotation{1, 0, 0, 0};
    Quat first_rotation{1, 0, 0, 0};
};

Vec3 offset_at(const OffsetPath& p, float e) {
    if (p.points.size() < 2) return {0, 0, 0};
    if (e == 1.0f) return p.points.back();  // exactly where it ends, not a rounding away
    auto n = static_cast<int>(p.points.size()) - 1;
    float s = e * static_cast<float>(n);
    // With 5 points there are 4 segments: e = 0.3 gives s = 1.2, so segment 1 at f = 0.2, eased
    // below to about 0.095. The clamp keeps i + 1 inside the vector when e leaves 0 to 1; f then
    // leaves that range too, and the end segment is extended in a straight line.
    int i = std::clamp(static_cast<int>(std::floor(s)), 0, n - 1);
    float f = s - static_cast<float>(i);
    // Half a cosine wave per segment: the motion slows to a stop at every point instead of turning
    // sharply.
    if (p.smooth && f >= 0 && f <= 1) f = 0.5f - 0.5f * std::cos(f * 3.14159265f);
    return blend(p.points[static_cast<std::size_t>(i)], p.points[static_cast<std::size_t>(i) + 1], f);
}

Tween offset_tween(Transform* tr, Channel channel, float duration, std::function<std::vector<Vec3>()> points,
                   bool smooth) {
    if (!tr) return {};
    Ref<Transform> r(tr);
    auto path = std::make_shared<OffsetPath>();
    path->smooth = smooth;
    auto d = make(tr, duration);
    d->ease = Ease::Linear;  // the path itself carries the motion
    // The points are made here and not at creation, so a shake draws its random directions
    // whenever capture runs, together with reading the base.
    d->capture = [path, r, points = std::move(points)](detail::TweenData&) {
        if (!r) return;
        path->base_position = r->local_position();
        path->base_rotation = path->first_rotation = r->local_rotation();
        path->base_scale = r->local_scale();
        path->points = points();
    };
    d->apply = [path, r, channel](detail::TweenData& t, float e) {
        if (!r) return;
        Vec3 o = offset_at(*path, e);
        switch (channel) {
            case Channel::Position: {
                Vec3 p = path->base_position + o;
                r->set_local_position(t.snapping ? glm::round(p) : p);
                break;
            }
            case Channel::Rotation:
                r->set_local_rotation(path->base_rotation * engine::euler(o));
                break;
            case Channel::Scale:
                r->set_local_scale(path->base_scale + o);
                break;
        }
    };
    // A path that ends away from its start needs that end as the next base: after one increment of
    // a 90 degree turn the base is 90 degrees further on. Shakes and punches end on a zero offset,
    // so for them the base stays put.
    if (channel == Channel::Rotation) {
        d->increment = [path](detail::TweenData&) {
            path->base_rotation = path->base_rotation * engine::euler(path->points.back());
        };
        d->reset = [path](detail::TweenData&) { path->base_rotation = path->first_rotation; };
    }
    return detail::start(std::move(d));
}

int swings(float duration, int vibrato) {
    // One path segment per swing: 0.5 seconds at a vibrato of 10 gives 5. The minimum of 2 leaves
    // at least one point between the fixed start and end.
    return std::max(2, static_cast<int>(std::lround(seconds(duration) * std::max(vibrato, 1))));
}

Vec3 random_unit() {
    // Picking z and the angle evenly spreads the directions evenly over the sphere, which picking
    // x, y and z separately would not. The max keeps a rounding error from reaching the square
    // root as a negative number.
    float z = random::range(-1.0f, 1.0f);
    float a = random::range(0.0f, 360.0f) * deg2rad;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Swings about the start: each one turns from straight back by up to `randomness` degrees, scaled per
// axis by the strength, shrinking to nothing with fade_out; the last point is the start itself.
std::vector<Vec3> shake_points(float duration, const Vec3& strength, int vibrato, float randomness,
                               bool fade_out) {
    int n = swings(duration, vibrato);
    std::vector<Vec3> pts(static_cast<std::size_t>(n) + 1, Vec3(0, 0, 0));
    Vec3 size = glm::abs(strength);
    Vec3 dir = random_unit();
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            // The cross product gives an axis at right angles to dir, but vanishes when the random
            // direction is nearly parallel to it. Then up serves, or right if dir is itself close
            // to vertical, because a near-zero axis cannot be normalized.
            Vec3 axis = glm::cross(dir, random_unit());
            if (glm::length(axis) < 1e-4f)
                axis = glm::cross(dir, std::abs(dir.y) < 0.9f ? vec3::up : vec3::right);
            float turn = random::range(-randomness, randomness);
            dir = engine::angle_axis(turn, glm::normalize(axis)) * -dir;
        }
        Vec3 v = dir * size;
        float len = glm::length(v);
        // Stretches the direction to the full strength on the axes in use: with a strength of (3,
        // 0, 0) the unit vector of v is (1, 0, 0) or (-1, 0, 0), so the swing is a full 3 however
        // small dir.x was. When v is too short to normalize, the strength itself stands in.
        Vec3 swing = len > 1e-6f ? glm::normalize(v) * size : strength;
        float fade = fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        pts[static_cast<std::size_t>(i)] = swing * fade;
    }
    return pts;
}

std::vector<Vec3> punch_points(float duration, const Vec3& punch, int vibrato, float elasticity) {
    int n = swings(duration, vibrato);
    std::vector<Vec3> pts(static_cast<std::size_t>(n) + 1, Vec3(0, 0, 0));
    float back = clamp01(elasticity);
    for (int i = 1; i < n; ++i) {
        // With n = 5 and an elasticity of 1 the factors are 1, -0.8, 0.6 and -0.4: out along the
        // punch, then back past the start, each time weaker. An elasticity of 0 turns the backward
        // swings into a return to the start.
        float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n);
        pts[static_cast<std::size_t>(i)] = punch * decay * (i % 2 == 1 ? 1.0f : -back);
    }
    return pts;
}

// ---- texts ------------------------------------------------------------------------------------------

// One shown character (a whole UTF-8 sequence) or, in rich text, one whole tag.
struct Unit {
    std::string text;
    bool visible;
};

std::vector<Unit> units(const std::string& s, bool rich) {
    std::vector<Unit> out;
    for (std::size_t i = 0; i < s.size();) {
        if (rich && s[i] == '<') {
            // A '<' with no '>' after it is no tag and falls through to be shown as an ordinary
            // character.
            std::size_t close = s.find('>', i);
            if (close != std::string::npos) {
                out.push_back({s.substr(i, close - i + 1), false});
                i = close + 1;
                continue;
            }
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so they join the byte before them;
        // a two-byte letter is one unit and is not cut in half.
        std::size_t len = 1;
        while (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) ++len;
        out.push_back({s.substr(i, len), true});
        i += len;
    }
    return out;
}

std::size_t visible_count(const std::vector<Unit>& u) {
    return static_cast<std::size_t>(
        std::count_if(u.begin(), u.end(), [](const Unit& x) { return x.visible; }));
}

// The units from the visible character `from` on, up to `count` visible ones (with the tags among them).
std::string slice(const std::vector<Unit>& u, std::size_t from, std::size_t count) {
    std::string out;
    std::size_t seen = 0, taken = 0;
    // Tags use up neither from nor count. They are copied once from visible characters have passed
    // and until count have been taken, so a tag right after the last taken character is left out.
    for (const auto& x : u) {
        if (x.visible) {
            if (seen++ < from) continue;
            if (taken == count) break;
            ++taken;
            out += x.text;
        } else if (seen >= from && taken < count) {
            out += x.text;
        }
    }
    return out;
}

std::string scramble_set(ScrambleMode mode, const std::string& custom) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", lower = "abcdefghijklmnopqrstuvwxyz",
                      digits = "0123456789";
    switch (mode) {
        case ScrambleMode::Uppercase:
            return upper;
        case ScrambleMode::Lowercase:
            return lower;
        case ScrambleMode::Numerals:
            return digits;
        case ScrambleMode::Custom:
            // An empty custom set falls back to letters and digits, because random_chars needs at
            // least one character to pick from.
            if (!custom.empty()) return custom;
            [[fallthrough]];
        default:
            return upper + lower + digits;
    }
}

std::string random_chars(const std::string& set, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += set[static_cast<std::size_t>(random::range(0, static_cast<int>(set.size())))];
    return out;
}

bool at_end(const detail::TweenData& t) {
    return t.position >= t.duration - kEpsilon;
}

}  // namespace

// ---- transforms -------------------------------------------------------------------------------------

Tween move(Transform* t, const Vec3& to, float duration, bool snapping) {
    return member_tween<Vec3>(t, &Transform::position, &Transform::set_position, to, duration)
        .set_snapping(snapping);
}

Tween local_move(Transform* t, const Vec3& to, float duration, bool snapping) {
    return member_tween<Vec3>(t, &Transform::local_position, &Transform::set_local_position, to, duration)
        .set_snapping(snapping);
}

Tween anchor_pos(ui::RectTransform* rt, const Vec2& to, float duration, bool snapping) {
    return member_tween<Vec2>(rt, &ui::RectTransform::anchored_position,
                              &ui::RectTransform::set_anchored_position, to, duration)
        .set_snapping(snapping);
}

namespace {
Tween any_rotate(Transform* t, bool local, const Vec3& euler_to, float duration, RotateMode mode) {
    switch (mode) {
        case RotateMode::FastBeyond360:
            // Blends the Euler angles as plain numbers, so 0 to 720 makes two full turns, which a
            // quaternion could not tell from no turn at all.
            return local ? member_tween<Vec3>(t, &Transform::local_euler_angles,
                                              &Transform::set_local_euler_angles, euler_to, duration)
                         : member_tween<Vec3>(t, &Transform::euler_angles, &Transform::set_euler_angles,
                                              euler_to, duration);
        // The angles are an offset from the captured rotation: with two points and no smoothing it
        // is euler_to * e. offset_tween sets a linear ease, replaced here because this path has no
        // easing of its own.
        case RotateMode::LocalAxisAdd: {
            Tween tw = offset_tween(
                t, Channel::Rotation, duration,
                [euler_to] {
                    return std::vector<Vec3>{Vec3(0, 0, 0), euler_to};
                },
                false);
            return tw.set_ease(Ease::OutQuad);
        }
        case RotateMode::Fast:
            break;
    }
    // Here only the final orientation counts: from 0, a target of 350 degrees turns 10 degrees
    // backwards.
    Quat to = engine::euler(euler_to);
    return local ? member_tween<Quat>(t, &Transform::local_rotation, &Transform::set_local_rotation, to,
                                      duration)
                 : member_tween<Quat>(t, &Transform::rotation, &Transform::set_rotation, to, duration);
}
}  // namespace

Tween rotate(Transform* t, const Vec3& euler_to, float duration, RotateMode mode) {
    return any_rotate(t, false, euler_to, duration, mode);
}

Tween local_rotate(Transform* t, const Vec3& euler_to, float duration, RotateMode mode) {
    return any_rotate(t, true, euler_to, duration, mode);
}

Tween scale(Transform* t, const Vec3& to, float duration) {
    return member_tween<Vec3>(t, &Transform::local_scale, &Transform::set_local_scale, to, duration);
}

Tween scale(Transform* t, float uniform_to, float duration) {
    return scale(t, Vec3(uniform_to), duration);
}

namespace {
Tween shake(Transform* t, Channel channel, float duration, const Vec3& strength, int vibrato,
            float randomness, bool fade_out) {
    return offset_tween(
        t, channel, duration, [=] { return shake_points(duration, strength, vibrato, randomness, fade_out); },
        true);
}
Tween punch(Transform* t, Channel channel, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return offset_tween(
        t, channel, duration, [=] { return punch_points(duration, punch, vibrato, elasticity); }, true);
}
}  // namespace

Tween shake_position(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                     bool snapping, bool fade_out) {
    return shake(t, Channel::Position, duration, strength, vibrato, randomness, fade_out)
        .set_snapping(snapping);
}
Tween shake_position(Transform* t, float duration, float strength, int vibrato, float randomness,
                     bool snapping, bool fade_out) {
    return shake_position(t, duration, Vec3(strength), vibrato, randomness, snapping, fade_out);
}
Tween shake_rotation(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                     bool fade_out) {
    return shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fade_out);
}
Tween shake_rotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                     bool fade_out) {
    return shake_rotation(t, duration, Vec3(strength), vibrato, randomness, fade_out);
}
Tween shake_scale(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness,
                  bool fade_out) {
    return shake(t, Channel::Scale, duration, strength, vibrato, randomness, fade_out);
}
Tween shake_scale(Transform* t, float duration, float strength, int vibrato, float randomness,
                  bool fade_out) {
    return shake_scale(t, duration, Vec3(strength), vibrato, randomness, fade_out);
}

Tween shake_anchor_pos(ui::RectTransform* rt, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fade_out) {
    if (!rt) return {};
    Ref<ui::RectTransform> r(rt);
    auto path = std::make_shared<OffsetPath>();
    auto d = make(rt, duration);
    d->ease = Ease::Linear;  // the path itself carries the motion
    // offset_tween writes the Transform's local position, while this reads and writes the anchored
    // position, so the hooks are built here. The strength has no z, so shake_points gives the
    // swings their full length within the plane.
    d->capture = [=](detail::TweenData&) {
        if (!r) return;
        Vec2 base = r->anchored_position();
        path->base_position = {base.x, base.y, 0};
        path->points = shake_points(duration, {strength, strength, 0}, vibrato, randomness, fade_out);
    };
    d->apply = [path, r](detail::TweenData& t, float e) {
        if (!r) return;
        Vec3 p = path->base_position + offset_at(*path, e);
        Vec2 v{p.x, p.y};
        r->set_anchored_position(t.snapping ? glm::round(v) : v);
    };
    return detail::start(std::move(d)).set_snapping(snapping);
}

Tween punch_position(Transform* t, const Vec3& punch_by, float duration, int vibrato, float elasticity,
                     bool snapping) {
    return punch(t, Channel::Position, punch_by, duration, vibrato, elasticity).set_snapping(snapping);
}
Tween punch_rotation(Transform* t, const Vec3& punch_by, float duration, int vibrato, float elasticity) {
    return punch(t, Channel::Rotation, punch_by, duration, vibrato, elasticity);
}
Tween punch_scale(Transform* t, const Vec3& punch_by, float duration, int vibrato, float elasticity) {
    return punch(t, Channel::Scale, punch_by, duration, vibrato, elasticity);
}

// ---- widgets ----------------------------------------------------------------------------------------

Tween fade(ui::Graphic* g, float alpha_to, float duration) {
    return member_tween<float>(g, &ui::Graphic::alpha, &ui::Graphic::set_alpha, alpha_to, duration);
}

Tween fade(ui::CanvasGroup* g, float alpha_to, float duration) {
    return member_tween<float>(g, &ui::CanvasGroup::alpha, &ui::CanvasGroup::set_alpha, alpha_to, duration);
}

Tween color(ui::Graphic* g, const Color& to, float duration) {
    if (!g) return {};
    Ref<ui::Graphic> r(g);
    return value_tween<Color>(
        g, [r] { return r ? r->color() : Color{}; },
        [r](Color c) {
            if (r) r->set_color(c);
        },
        to, duration);
}

Tween fill_amount(ui::Image* image, float to, float duration) {
    return member_tween<float>(image, &ui::Image::fill_amount, &ui::Image::set_fill_amount, to, duration);
}

Tween normalized_pos(ui::ScrollRect* s, const Vec2& to, float duration) {
    return member_tween<Vec2>(s, &ui::ScrollRect::normalized_position,
                              &ui::ScrollRect::set_normalized_position, to, duration);
}

Tween horizontal_normalized_pos(ui::ScrollRect* s, float to, float duration) {
    return member_tween<float>(s, &ui::ScrollRect::horizontal_normalized_position,
                               &ui::ScrollRect::set_horizontal_normalized_position, to, duration);
}

Tween vertical_normalized_pos(ui::ScrollRect* s, float to, float duration) {
    return member_tween<float>(s, &ui::ScrollRect::vertical_normalized_position,
                               &ui::ScrollRect::set_vertical_normalized_position, to, duration);
}

Tween text(ui::Text* t, const std::string& to, float duration, bool rich_text, ScrambleMode scramble,
           const std::string& scramble_chars) {
    if (!t) return {};
    Ref<ui::Text> r(t);
    struct Texts {
        std::vector<Unit> start, end;
        std::string end_text;
    };
    auto texts = std::make_shared<Texts>();
    auto d = make(t, duration);
    // With from the two texts swap places. The target is also kept whole, because a text put
    // together by slice may lack its last tags.
    d->capture = [texts, r, to, rich_text](detail::TweenData& tw) {
        std::string current = r ? r->text() : std::string();
        std::string from = tw.from ? to : current, target = tw.from ? current : to;
        texts->start = units(from, rich_text);
        texts->end = units(target, rich_text);
        texts->end_text = target;
    };
    std::string set = scramble == ScrambleMode::None ? std::string() : scramble_set(scramble, scramble_chars);
    d->apply = [texts, r, set](detail::TweenData& tw, float e) {
        if (!r) return;
        // Both tests are needed: at the end of its time the eased value can be elsewhere than 1,
        // and an overshooting ease can pass 1 before the time is up.
        if (at_end(tw) && e >= 1) return r->set_text(texts->end_text);
        std::size_t total = visible_count(texts->end);
        // The clamp absorbs eases that overshoot; without it total - shown could wrap round to a
        // huge unsigned count.
        auto shown = static_cast<std::size_t>(
            std::clamp(std::lround(e * static_cast<float>(total)), 0L, static_cast<long>(total)));
        std::string out = slice(texts->end, 0, shown);
        if (!set.empty()) {
            out += random_chars(set, total - shown);
        } else {
            // The old text gives way as the new one is written: its length moves towards the new one's.
            auto old_total = static_cast<float>(visible_count(texts->start));
            // Going from abcdef to XY at e = 0.5, shown is 1 and length is 4, so the text is X
            // followed by bcd, the old characters 1 to 3.
            auto length = static_cast<std::size_t>(
                std::max(0L, std::lround(lerp(old_total, static_cast<float>(total), e))));
            if (length > shown) out += slice(texts->start, shown, length - shown);
        }
        r->set_text(out);
    };
    return detail::start(std::move(d));
}

Tween number(ui::Text* t, long long from, long long to, float duration, bool scramble_digits,
             std::function<std::string(long long)> format) {
    if (!t) return {};
    Ref<ui::Text> r(t);
    auto d = make(t, duration);
    // There is no capture: both ends are given, and the from flag only swaps them. 0 to 1000 at e
    // = 0.25 shows 250.
    d->apply = [r, from, to, scramble_digits, format = std::move(format)](detail::TweenData& tw, float e) {
        if (!r) return;
        long long a = tw.from ? to : from, b = tw.from ? from : to;
        auto v =
            static_cast<long long>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
        std::string s = format ? format(v) : std::to_string(v);
        if (scramble_digits && !at_end(tw))
            for (char& c : s)
                if (c >= '0' && c <= '9') c = static_cast<char>('0' + random::range(0, 10));
        r->set_text(s);
    };
    return detail::start(std::move(d));
}

// ---- values -----------------------------------------------------------------------------------------

template <class T>
Tween to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
         T end, float duration) {
    // A missing getter or setter gives an empty tween instead of a call through an empty function
    // later. T is deduced from end alone, as type_identity keeps the callbacks out of the
    // deduction.
    if (!get || !set) return {};
    return value_tween<T>(nullptr, std::move(get), std::move(set), end, duration);
}

template <class T>
Tween value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> on_value) {
    if (!on_value) return {};
    return value_tween<T>(
        nullptr, [from] { return from; }, std::move(on_value), to, duration);
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here. A new type needs a line below, and add, sub, blend and snap must accept it.
#define ENGINE_TWEEN_VALUE_TYPE(T)                                                \
    template Tween to<T>(std::type_identity_t<std::function<T()>>,                \
                         std::type_identity_t<std::function<void(T)>>, T, float); \
    template Tween value<T>(T, T, float, std::type_identity_t<std::function<void(T)>>);
ENGINE_TWEEN_VALUE_TYPE(float)
ENGINE_TWEEN_VALUE_TYPE(double)
ENGINE_TWEEN_VALUE_TYPE(int)
ENGINE_TWEEN_VALUE_TYPE(Vec2)
ENGINE_TWEEN_VALUE_TYPE(Vec3)
ENGINE_TWEEN_VALUE_TYPE(Vec4)
ENGINE_TWEEN_VALUE_TYPE(Color)
#undef ENGINE_TWEEN_VALUE_TYPE

Tween delayed_call(float delay, std::function<void()> fn, bool real_time) {
    // A tween of zero length with nothing to apply: the delay does the waiting and completion
    // calls fn.
    auto d = make(nullptr, 0);
    Tween t = detail::start(std::move(d));
    return t.set_delay(delay).set_update(real_time).on_complete(std::move(fn));
}

}  // namespace engine::tween
