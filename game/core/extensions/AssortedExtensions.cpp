/*
 * Stateless helpers for object activation, transforms, directions, angles and interpolation
 * curves. The object and transform helpers test their pointers before use. Among the curves, the
 * Vec2 overloads unpack into the float ones, TangentLerp rescales its tangents and hands over to
 * HermiteLerp, and curve_t supplies the shared parameter. The bias functions settle their end
 * cases in bias_shortcut before a logarithm or power is taken. What lasts between bias calls is
 * the exponent held in the caller's BiasLerpContext.
 */
#include "game/core/extensions/AssortedExtensions.hpp"

#include <cmath>

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/extensions/NumberExtensions.hpp"

namespace VantaTechnologyLibrary::Extensions {

namespace {
// Hands back a reference into v, so the same helper serves for reading and for assigning; v must
// outlive its use.
float& component(engine::Vec3& v, Axis axis) {
    switch (axis) {
        case Axis::x:
            return v.x;
        case Axis::y:
            return v.y;
        case Axis::z:
            break;
    }
    return v.z;
}

// Position of x between x0 and x1, which must differ: with 2 and 6, x = 3 gives 0.25 and x = 8
// gives 1.5.
float curve_t(float x0, float x1, float x) {
    return (x - x0) / (x1 - x0);
}

// Solves 0.5^e = bias, so the power curve passes through (0.5, bias); a bias of 0.25 gives 2.
// Needs bias above 0.
float exponent_of(float bias) {
    return -std::log(bias) / std::log(2.0f);
}

// The cases of the bias curve that need no exponent; false when the exponent is needed.
bool bias_shortcut(float x, float bias, float& out) {
    // The tests on x come before those on bias, so the ends stay fixed: x = 0 gives 0 even with
    // bias 1, and x = 1 gives 1 even with bias 0.
    if (x <= 0) return out = 0, true;
    if (x >= 1) return out = 1, true;
    if (bias <= 0) return out = 0, true;
    if (bias >= 1) return out = 1, true;
    if (bias == 0.5f) return out = x, true;
    return false;
}

// Runs the curve on |x| and puts the sign back. A bias above 0.5 is mirrored through the lower
// half: x = 0.5 with bias 0.75 evaluates curve(0.5, 0.25) = 0.25 and returns 0.75.
template <class Bias>
float biased(float x, float bias, Bias&& curve) {
    float a = std::fabs(x);
    float r = bias <= 0.5f ? curve(a, bias) : 1 - curve(1 - a, 1 - bias);
    return x < 0 ? -r : r;
}
}  // namespace

// Deactivates before activating, so passing the same object twice leaves it active.
void AssortedExtensions::ReplaceObjectWIthOther(engine::GameObject* _obj, engine::GameObject* obj) {
    SetActiveFalse(_obj);
    SetActiveTrue(obj);
}

void AssortedExtensions::SetActiveFalse(engine::GameObject* _obj) {
    if (_obj) _obj->set_active(false);
}

void AssortedExtensions::SetActiveTrue(engine::GameObject* _obj) {
    if (_obj) _obj->set_active(true);
}

void AssortedExtensions::ChangePositionOnOnlyOneAxis(engine::Transform* trans, float value, Axis axis) {
    if (!trans) return;
    engine::Vec3 p = trans->position();
    component(p, axis) = value;
    trans->set_position(p);
}

// position is a by-value copy, so overwriting its ignored component does not reach the caller.
void AssortedExtensions::ChangePositionOnAllAxisExcept(engine::Transform* trans, engine::Vec3 position,
                                                       Axis ignoreAxis) {
    if (!trans) return;
    engine::Vec3 current = trans->position();
    component(position, ignoreAxis) = component(current, ignoreAxis);
    trans->set_position(position);
}

void AssortedExtensions::TakeSamePositionAs(engine::Transform* trans, const engine::Transform* trans2) {
    if (trans && trans2) trans->set_position(trans2->position());
}

// Copies position and rotation but not scale. With isLocal the numbers are relative to each
// transform's own parent, so the two may end up at different world places.
void AssortedExtensions::CopyTransformValuesFrom(engine::Transform* trans, const engine::Transform* values,
                                                 bool isLocal) {
    if (!trans || !values) return;
    if (isLocal) {
        trans->set_local_position(values->local_position());
        trans->set_local_euler_angles(values->local_euler_angles());
    } else {
        trans->set_position(values->position());
        trans->set_euler_angles(values->euler_angles());
    }
}

// angle is the full width of the arc: 90 accepts targets less than 45 degrees off forward, at
// whatever distance.
bool AssortedExtensions::IsTargetTransformWithinForwardArc(const engine::Transform* trans,
                                                           const engine::Transform* target, float angle) {
    if (!trans || !target) return false;
    engine::Vec3 toTarget = target->position() - trans->position();
    return engine::angle_between(trans->forward(), toTarget) < angle / 2;
}

// Tests the x-z plane and ignores y. The comparisons are strict, so a point on the edge is
// outside.
bool AssortedExtensions::PointExistsInsideSquareBounds(engine::Vec3 center, float width, float height,
                                                       engine::Vec3 target) {
    return target.x > center.x - width / 2 && target.x < center.x + width / 2 &&
           target.z > center.z - height / 2 && target.z < center.z + height / 2;
}

// Unit direction in the x-z plane, measured from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1,
// 0, 0).
engine::Vec3 AssortedExtensions::DirFromAngle(float angleInDegrees) {
    float a = angleInDegrees * engine::deg2rad;
    return {std::sin(a), 0, std::cos(a)};
}

// Fills a single component, so the result is generally not of unit length; y uses the tangent,
// which grows without limit near 90 degrees.
engine::Vec3 AssortedExtensions::DirFromAngle(float angleInDegrees, Axis axis) {
    float a = angleInDegrees * engine::deg2rad;
    switch (axis) {
        case Axis::x:
            return {std::sin(a), 0, 0};
        case Axis::y:
            return {0, std::tan(a), 0};
        case Axis::z:
            break;
    }
    return {0, 0, std::cos(a)};
}

engine::Vec3 AssortedExtensions::LinePoint(engine::Vec3 first, engine::Vec3 second, float y, float z) {
    // A vertical or flat line would divide by zero; both count as a slope of one.
    float run = second.x - first.x;
    if (run == 0) run = 1;
    float m = (second.y - first.y) / run;
    if (m == 0) m = 1;
    // Taken from second, so the line still passes through that point when the slope was replaced.
    float b = second.y - m * second.x;
    return {(z - b) / m, y, z};
}

void AssortedExtensions::DrawCrossMark(engine::Vec3 pos, const engine::Transform* trans, engine::Color col,
                                       float length) {
    if (!trans) return;
    float half = length / 2;
    for (engine::Vec3 dir : {trans->forward(), trans->up(), trans->right()})
        engine::debug::draw_line(pos - dir * half, pos + dir * half, col);
}

// 270 becomes -90 and 540 becomes 180; fmod keeps the sign of its input, so negative remainders
// pass through unchanged.
float AssortedExtensions::ClampAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    return r > 180 ? r - 360 : r;
}

float AssortedExtensions::ClampAngle360(float angle) {
    return FloatExtensions::rotationNormalizedDeg(angle);
}

// Adding 1 maps 0 to 0, and the sign is restored afterwards: 9 gives about 2.303 and -9 about
// -2.303.
float AssortedExtensions::Lin2Log(float val) {
    float r = std::log(std::fabs(val) + 1);
    return val < 0 ? -r : r;
}

// Shortens the vector to ln(length + 1) and keeps its direction. A zero vector fails the
// comparison, so there is no division by zero.
engine::Vec3 AssortedExtensions::Lin2Log(engine::Vec3 vector) {
    float length = engine::magnitude(vector);
    float limit = std::log(length + 1);
    return length > limit ? vector * (limit / length) : vector;
}

float AssortedExtensions::FastLerp(float from, float to, float t) {
    return (to - from) * t + from;
}

float AssortedExtensions::LinearLerp(float x0, float y0, float x1, float y1, float x) {
    return y0 + (y1 - y0) * curve_t(x0, x1, x);
}

float AssortedExtensions::LinearLerp(engine::Vec2 from, engine::Vec2 to, float x) {
    return LinearLerp(from.x, from.y, to.x, to.y, x);
}

// The two weights add up to 1 and the curve is flat at both ends; at t = 0.25 y1 weighs 0.15625.
float AssortedExtensions::CubicLerp(float x0, float y0, float x1, float y1, float x) {
    float t = curve_t(x0, x1, x);
    float t2 = t * t;
    float t3 = t2 * t;
    return y0 * (2 * t3 - 3 * t2 + 1) + y1 * (3 * t2 - 2 * t3);
}

float AssortedExtensions::CubicLerp(engine::Vec2 from, engine::Vec2 to, float x) {
    return CubicLerp(from.x, from.y, to.x, to.y, x);
}

// The tangents are slopes per unit of t, not of x: a slope in x must be multiplied by (x1 - x0)
// first.
float AssortedExtensions::HermiteLerp(float x0, float y0, float x1, float y1, float outTangent,
                                      float inTangent, float x) {
    float t = curve_t(x0, x1, x);
    float t2 = t * t;
    float t3 = t2 * t;
    return y0 * (2 * t3 - 3 * t2 + 1) + y1 * (3 * t2 - 2 * t3) + outTangent * (t3 - 2 * t2 + t) +
           inTangent * (t3 - t2);
}

float AssortedExtensions::HermiteLerp(engine::Vec2 from, engine::Vec2 to, float outTangent, float inTangent,
                                      float x) {
    return HermiteLerp(from.x, from.y, to.x, to.y, outTangent, inTangent, x);
}

// Tangents are relative to the rise: a = b = 1/3 gives a straight line, and a = b = 0 gives the
// CubicLerp curve.
float AssortedExtensions::TangentLerp(float x0, float y0, float x1, float y1, float a, float b, float x) {
    float rise = 3 * (y1 - y0);
    return HermiteLerp(x0, y0, x1, y1, rise * a, rise * b, x);
}

float AssortedExtensions::TangentLerp(engine::Vec2 from, engine::Vec2 to, float a, float b, float x) {
    return TangentLerp(from.x, from.y, to.x, to.y, a, b, x);
}

float AssortedExtensions::BiasRaw(float x, float bias) {
    float out;
    if (bias_shortcut(x, bias, out)) return out;
    return std::pow(x, exponent_of(bias));
}

float AssortedExtensions::BiasWithContext(float x, float bias, BiasLerpContext& context) {
    float out;
    if (bias_shortcut(x, bias, out)) return out;
    // The initial lastBias of -1 cannot match here, because bias_shortcut has already dealt with
    // biases of 0 or less; the first call that gets this far therefore computes the exponent.
    if (bias != context.lastBias) {
        context.lastBias = bias;
        context.lastExponent = exponent_of(bias);
    }
    return std::pow(x, context.lastExponent);
}

float AssortedExtensions::BiasedLerp(float x, float bias) {
    return biased(x, bias, [](float a, float b) { return BiasRaw(a, b); });
}

// The context stores the bias after mirroring, so 0.25 and 0.75 share one cached exponent. It is
// written during the call, so concurrent callers need separate contexts.
float AssortedExtensions::BiasedLerp(float x, float bias, BiasLerpContext& context) {
    return biased(x, bias, [&context](float a, float b) { return BiasWithContext(a, b, context); });
}

}  // namespace VantaTechnologyLibrary::Extensions
